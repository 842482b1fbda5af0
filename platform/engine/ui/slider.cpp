/*
 * Keeps a value inside a range and shows it as the right anchor of a fill rectangle. The setters
 * of value, range and rounding go through Apply, which clamps, updates the fill and then raises
 * the event if asked.
 */
#include "platform/engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/ui_types.h"

namespace engine {

void Slider::DescribeFields(FieldList<Slider>& f) {
  f.Add("minValue", &Slider::min_value_)
      .Add("maxValue", &Slider::max_value_)
      .Add("value", &Slider::value_)
      .Add("wholeNumbers", &Slider::whole_numbers_)
      .Add("fillRect", &Slider::fill_rect_);
}

float Slider::NormalizedValue() const {
  const float range = max_value_ - min_value_;
  // The negated test also catches a NaN range.
  if (!(std::fabs(range) > 0.0f)) return 0.0f;
  // A reversed range works too: min 10, max 0 and value 2 give -8 / -10 = 0.8.
  return std::clamp((value_ - min_value_) / range, 0.0f, 1.0f);
}

float Slider::Clamped(float value) const {
  if (std::isnan(value)) value = min_value_;
  // std::clamp needs its low end no greater than its high end, so the two are sorted first.
  const float low = std::min(min_value_, max_value_);
  const float high = std::max(min_value_, max_value_);
  value = std::clamp(value, low, high);
  return whole_numbers_ ? std::round(value) : value;
}

void Slider::Apply(float value, bool notify) {
  const float clamped = Clamped(value);
  const bool changed = clamped != value_;
  value_ = clamped;
  UpdateVisuals();
  if (changed && notify) OnValueChanged.Raise(value_);
}

void Slider::SetMinValue(float value) {
  if (std::isnan(value)) return;
  min_value_ = value;
  // Clamps the value to the new range; listeners hear of it only if it moved.
  Apply(value_, true);
}

void Slider::SetMaxValue(float value) {
  if (std::isnan(value)) return;
  max_value_ = value;
  Apply(value_, true);
}

void Slider::SetValue(float value) {
  Apply(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
  Apply(value, false);
}

void Slider::SetWholeNumbers(bool value) {
  whole_numbers_ = value;
  Apply(value_, true);
}

void Slider::SetFillRect(RectTransform* rect) {
  fill_rect_ = rect;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  if (RectTransform* fill = fill_rect_.Get()) {
    fill->SetAnchors({0.0f, fill->AnchorMin().y}, {NormalizedValue(), fill->AnchorMax().y});
  }
  UiChanges::Touch(*this, UiChange::Look);
}

}  // namespace engine
