// engine::Toggle and engine::ToggleGroup: on/off controls, optionally one-of-many.
//
// Tapping an interactable toggle flips it; SetIsOn sets it and raises OnValueChanged when the
// value changes (SetIsOnWithoutNotify does not raise). The graphic (a check mark) is enabled
// while the toggle is on. In a group, turning one toggle on turns the group's other toggles
// off; unless the group allows switching off, tapping the toggle that is on leaves it on.
//
// Template fields: Toggle: the selectable's, "isOn", "graphic", "group"; ToggleGroup:
// "allowSwitchOff".
#pragma once

#include <vector>

#include "base/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/selectable.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  static void DescribeFields(FieldList<ToggleGroup>& fields);

  bool AllowSwitchOff() const { return allow_switch_off_; }
  void SetAllowSwitchOff(bool value) { allow_switch_off_ = value; }
  // Toggles of this group that are on (and alive).
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  // Turns every toggle of the group off (raising their events), whatever allowSwitchOff says.
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Add(Toggle* toggle);
  void Remove(Toggle* toggle);
  // Turns the others off after `on` turned on.
  void NotifyToggleOn(Toggle* on);

  bool allow_switch_off_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  static void DescribeFields(FieldList<Toggle>& fields);

  bool IsOn() const { return is_on_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* CheckGraphic() const { return graphic_.Get(); }
  void SetCheckGraphic(Graphic* graphic);

  base::Event<void(bool)>& OnValueChanged() { return on_value_changed_; }

  void OnPointerClick(PointerEventData& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowGraphic();

  bool is_on_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
  base::Event<void(bool)> on_value_changed_;
};

}  // namespace engine
