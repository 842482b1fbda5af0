// engine::Dropdown: a control that picks one of a list of options.
//
// The value is the index of the chosen option; the caption label (and image) show it. Tapping
// the dropdown opens its list (the list object is shown) and tapping again closes it; Select
// chooses an option and closes the list. SetValue raises OnValueChanged when the index changes
// (SetValueWithoutNotify does not); values are clamped to the options, and with no options the
// value is 0 and the caption empty.
//
// Template fields: the selectable's, "options" ([{"text", "image"}] or texts), "value",
// "captionText", "captionImage", "list" (the object shown while open).
#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/selectable.h"

namespace engine {

struct DropdownOption {
  std::string text;
  Sprite image;
  bool operator==(const DropdownOption&) const = default;
};

template <>
struct FieldCodec<DropdownOption> {
  static bool Read(FieldReader& r, const nlohmann::json& j, DropdownOption& out);
  static void Copy(const DropdownOption& from, DropdownOption& to, const FieldCopyContext&) {
    to = from;
  }
};

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  static void DescribeFields(FieldList<Dropdown>& fields);

  const std::vector<DropdownOption>& Options() const { return options_; }
  // Replaces the options; the value is clamped and the caption refreshed (no event).
  void SetOptions(std::vector<DropdownOption> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  int32_t Value() const { return value_; }
  void SetValue(int32_t value);
  void SetValueWithoutNotify(int32_t value);
  // Shows the caption of the current value.
  void RefreshShownValue();

  bool IsExpanded() const { return expanded_; }
  void Show();
  void Hide();
  // Chooses an option as a tap on its row would: sets the value, then closes the list.
  void Select(int32_t index);

  Label* CaptionText() const { return caption_text_.Get(); }
  void SetCaptionText(Label* label) { caption_text_ = label; }

  base::Event<void(int32_t)>& OnValueChanged() { return on_value_changed_; }

  void OnPointerClick(PointerEventData& event) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Set(int32_t value, bool notify);

  std::vector<DropdownOption> options_;
  int32_t value_ = 0;
  bool expanded_ = false;
  Ref<Label> caption_text_;
  Ref<Image> caption_image_;
  Ref<GameObject> list_;
  base::Event<void(int32_t)> on_value_changed_;
};

}  // namespace engine
