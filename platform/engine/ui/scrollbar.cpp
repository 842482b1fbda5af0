/*
 * Keeps value and size within 0..1 and places the handle by its horizontal anchors; the setters
 * and Awake all end in UpdateVisuals.
 */
#include "platform/engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/ui_types.h"

namespace engine {

namespace {
float Unit(float v) {
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void Scrollbar::DescribeFields(FieldList<Scrollbar>& f) {
  f.Add("value", &Scrollbar::value_)
      .Add("size", &Scrollbar::size_)
      .Add("handleRect", &Scrollbar::handle_rect_);
}

void Scrollbar::SetValue(float value) {
  const float clamped = Unit(value);
  const bool changed = clamped != value_;
  value_ = clamped;
  UpdateVisuals();
  if (changed) OnValueChanged.Raise(value_);
}

void Scrollbar::SetSize(float size) {
  size_ = Unit(size);
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
  handle_rect_ = rect;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  // Template fields are bound to the members and bypass the setters, so the range is enforced here
  // again.
  value_ = Unit(value_);
  size_ = Unit(size_);
  if (RectTransform* handle = handle_rect_.Get()) {
    // A value of 0.5 with size 0.2 puts the handle at 0.4..0.6, and 1 puts it at 0.8..1.
    const float start = value_ * (1.0f - size_);
    handle->SetAnchors({start, handle->AnchorMin().y}, {start + size_, handle->AnchorMax().y});
  }
  UiChanges::Touch(*this, UiChange::Look);
}

}  // namespace engine
