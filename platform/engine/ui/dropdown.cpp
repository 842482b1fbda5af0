/*
 * Keeps a chosen index into the options and mirrors it to a caption, an image and a list object
 * that is switched on and off. Both value setters meet in Set, which clamps, refreshes the display
 * and then notifies. RefreshShownValue indexes with value_ unchecked, so whatever changes the
 * options or the value must keep it in range first.
 */
#include "platform/engine/ui/dropdown.h"

#include <algorithm>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

bool FieldCodec<DropdownOption>::Read(FieldReader& r, const nlohmann::json& j,
                                      DropdownOption& out) {
  if (j.is_string()) {
    out = DropdownOption{j.get<std::string>(), {}};
    return true;
  }
  if (!j.is_object()) return r.Expected("a text or {\"text\", \"image\"}", j);
  // Read into a local, so a failure in either member leaves out unchanged.
  DropdownOption o;
  if (!r.ReadMember(j, "text", o.text) || !r.ReadMember(j, "image", o.image)) return false;
  out = std::move(o);
  return true;
}

void Dropdown::DescribeFields(FieldList<Dropdown>& f) {
  DescribeSelectableFields(f);
  f.Add("options", &Dropdown::options_)
      .Add("value", &Dropdown::value_)
      .Add("captionText", &Dropdown::caption_text_)
      .Add("captionImage", &Dropdown::caption_image_)
      .Add("list", &Dropdown::list_);
}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
  options_ = std::move(options);
  // Shrinking can move the value without an event: from index 4 to 2 when three options remain.
  value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int32_t>(options_.size()) - 1);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options_.push_back({t, {}});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  SetOptions({});
}

void Dropdown::SetValue(int32_t value) {
  Set(value, true);
}

void Dropdown::SetValueWithoutNotify(int32_t value) {
  Set(value, false);
}

void Dropdown::Set(int32_t value, bool notify) {
  const int32_t clamped =
      options_.empty() ? 0 : std::clamp(value, 0, static_cast<int32_t>(options_.size()) - 1);
  // Compared after clamping: with three options and value 2, a request for 9 also ends here and
  // raises nothing.
  if (clamped == value_) {
    RefreshShownValue();
    return;
  }
  value_ = clamped;
  RefreshShownValue();
  // Raised last, so handlers find the value and caption already updated.
  if (notify) on_value_changed_.Raise(value_);
}

void Dropdown::RefreshShownValue() {
  const DropdownOption* shown = options_.empty() ? nullptr : &options_[static_cast<size_t>(value_)];
  if (Label* caption = caption_text_.Get()) caption->SetText(shown ? shown->text : "");
  if (Image* image = caption_image_.Get()) {
    image->SetSprite(shown ? shown->image : Sprite{});
    // Disabled when the option has no picture, rather than left on with an empty sprite.
    image->SetEnabled(shown != nullptr && !shown->image.IsEmpty());
  }
  UiChanges::Touch(*this, UiChange::Look);
}

void Dropdown::Show() {
  if (expanded_ || !IsInteractable()) return;
  expanded_ = true;
  if (GameObject* list = list_.Get()) list->SetActive(true);
  UiChanges::Touch(*this, UiChange::Look);
}

void Dropdown::Hide() {
  if (!expanded_) return;
  expanded_ = false;
  if (GameObject* list = list_.Get()) list->SetActive(false);
  UiChanges::Touch(*this, UiChange::Look);
}

void Dropdown::Select(int32_t index) {
  // The value is set first, so handlers run while the list is still open; it then closes even if
  // the value stayed the same.
  SetValue(index);
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (expanded_) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::Awake() {
  // Template fields are written without SetValue, so the index may be out of range until here.
  if (!options_.empty()) {
    value_ = std::clamp(value_, 0, static_cast<int32_t>(options_.size()) - 1);
  } else {
    value_ = 0;
  }
  // Switched off directly because Hide returns early while expanded_ is false.
  if (GameObject* list = list_.Get()) list->SetActive(false);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // Clears expanded_ as well, which would otherwise make the next Show return at once.
  Hide();
  Selectable::OnDisable();
}

}  // namespace engine
