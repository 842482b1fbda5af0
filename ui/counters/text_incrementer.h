// TextIncrementer: a label counting an integer from one value to another over a duration with
// the tweening library's default ease, as plain digits; the callback runs when the count ends.
// A count started while one runs ends that one first.
//
// TextCounterAnimator: an animator (AAnimatorHelper) of a number shown in a label: the value is
// kept as a float and shown rounded to the nearest integer, halves to even (2.5 shows "2").
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "platform/tween/tween.h"
#include "ui/animators/a_animator_helper.h"

namespace zq {

class TextIncrementer : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<TextIncrementer>& f);

  void IncrementTo(int32_t from, int32_t to, float duration,
                   std::function<void()> onCompleteAnimation);

  engine::Label* TextField() const { return _textField.Get(); }
  int32_t CurrentValue() const { return _currentValue; }

  engine::Ref<engine::Label> _textField;

 private:
  int32_t _currentValue = 0;
  // The count under way: a new one ends it first (at its end value, its callback run), so two
  // never write the label in turn.
  tween::Tween count_;
};

class TextCounterAnimator : public AAnimatorHelper {
 public:
  static void DescribeFields(engine::FieldList<TextCounterAnimator>& f);

  float GetValue() const { return value; }
  void SetValue(float pValue);

  engine::Ref<engine::Label> textField;

 protected:
  Getter GetGetter() override;
  Setter GetSetter() override;

 private:
  float value = 0.0f;
};

}  // namespace zq
