// engine::Slider: a bar between a minimum and a maximum that shows a value as a filled part.
//
// The value is kept within [minValue, maxValue] (NaN reads as the minimum); setting the range
// clamps the value again. The fill rectangle, when there is one, spans from the left of its
// parent to the normalized value (its right anchor). OnValueChanged is raised when the value
// changes (SetValueWithoutNotify does not raise). The bar is not draggable.
//
// Template fields: "minValue", "maxValue", "value", "wholeNumbers", "fillRect".
#pragma once

#include "base/event.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/rect_transform.h"

namespace engine {

class Slider : public Component {
 public:
  static void DescribeFields(FieldList<Slider>& fields);

  float MinValue() const { return min_value_; }
  float MaxValue() const { return max_value_; }
  float Value() const { return value_; }
  // (value - min) / (max - min); 0 for an empty range.
  float NormalizedValue() const;
  bool WholeNumbers() const { return whole_numbers_; }

  void SetMinValue(float value);
  void SetMaxValue(float value);
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  void SetWholeNumbers(bool value);
  void SetFillRect(RectTransform* rect);
  RectTransform* FillRect() const { return fill_rect_.Get(); }

  base::Event<void(float)> OnValueChanged;

 protected:
  void Awake() override { UpdateVisuals(); }

 private:
  float Clamped(float value) const;
  void Apply(float value, bool notify);
  void UpdateVisuals();

  float min_value_ = 0.0f;
  float max_value_ = 1.0f;
  float value_ = 0.0f;
  bool whole_numbers_ = false;
  Ref<RectTransform> fill_rect_;
};

}  // namespace engine
