/*
 * Keeps a toggle's on state and, within a group, turns the others off. Clicks, setters and group
 * requests meet in Set, which checks the group's rule, stores the value, updates the graphic and
 * then raises events. A toggle is listed in its group only while enabled; OnEnable, OnDisable and
 * SetGroup keep that list. Group and toggle call each other, so the order of steps in Set matters.
 */
#include "platform/engine/ui/toggle.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

void ToggleGroup::DescribeFields(FieldList<ToggleGroup>& f) {
  f.Add("allowSwitchOff", &ToggleGroup::allow_switch_off_);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : toggles_) {
    if (Toggle* toggle = t.Get(); toggle != nullptr && toggle->IsOn()) out.push_back(toggle);
  }
  return out;
}

void ToggleGroup::SetAllTogglesOff() {
  const bool allow = allow_switch_off_;
  // Lifted for the loop, since Set would otherwise refuse to turn off the last toggle that is on.
  allow_switch_off_ = true;
  // Handlers raised by SetIsOn may add or remove toggles, so the loop walks a copy.
  const std::vector<Ref<Toggle>> toggles = toggles_;
  for (const auto& t : toggles) {
    if (Toggle* toggle = t.Get()) toggle->SetIsOn(false);
  }
  allow_switch_off_ = allow;
}

void ToggleGroup::Add(Toggle* toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return t == nullptr; });
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) {
    toggles_.emplace_back(toggle);
  }
}

void ToggleGroup::Remove(Toggle* toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return t == nullptr || t == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
  const std::vector<Ref<Toggle>> toggles = toggles_;
  for (const auto& t : toggles) {
    Toggle* toggle = t.Get();
    // Passing true raises the other toggle's event even when the one turned on was set without
    // notify.
    if (toggle != nullptr && toggle != on && toggle->IsOn()) toggle->Set(false, true);
  }
}

void Toggle::DescribeFields(FieldList<Toggle>& f) {
  DescribeSelectableFields(f);
  f.Add("isOn", &Toggle::is_on_).Add("graphic", &Toggle::graphic_).Add("group", &Toggle::group_);
}

void Toggle::SetIsOn(bool value) {
  Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
  if (value == is_on_) return;
  ToggleGroup* group = group_.Get();
  if (!value && group != nullptr && IsActiveAndEnabled() && !group->allow_switch_off_) {
    // The last toggle on in a group that must keep one on stays on.
    const auto on = group->ActiveToggles();
    if (on.size() == 1 && on[0] == this) return;
  }
  // Stored before the group is notified: if A is on and B turns on, A's Set(false) then finds two
  // active toggles and goes through; with B still off it would count one and refuse.
  is_on_ = value;
  ShowGraphic();
  UiChanges::Touch(*this, UiChange::Look);
  if (value && group != nullptr && IsActiveAndEnabled()) group->NotifyToggleOn(this);
  if (notify) on_value_changed_.Raise(value);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (ToggleGroup* old = group_.Get()) old->Remove(this);
  group_ = group;
  if (group != nullptr && IsActiveAndEnabled()) {
    group->Add(this);
    if (is_on_) group->NotifyToggleOn(this);
  }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(is_on_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  Set(!is_on_, true);
}

void Toggle::OnEnable() {
  if (ToggleGroup* group = group_.Get()) {
    // Listed first, so that this toggle is counted when Set decides whether another may turn off.
    group->Add(this);
    if (is_on_) group->NotifyToggleOn(this);
  }
  ShowGraphic();
  UiChanges::Touch(*this, UiChange::Look);
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = group_.Get()) group->Remove(this);
  Selectable::OnDisable();
}

}  // namespace engine
