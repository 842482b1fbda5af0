/*
 * Shows numbers in labels in two ways: TextIncrementer runs its own integer tween and keeps the
 * handle to end it early, while TextCounterAnimator only supplies the getter and setter through
 * which its base class can animate a float.
 */
#include "ui/counters/text_incrementer.h"

#include <cmath>
#include <string>

#include "platform/tween/tween.h"

namespace zq {

void TextIncrementer::DescribeFields(engine::FieldList<TextIncrementer>& f) {
  f.Add("_textField", &TextIncrementer::_textField);
}

void TextIncrementer::IncrementTo(int32_t from, int32_t to, float duration,
                                  std::function<void()> onCompleteAnimation) {
  // Must come before _currentValue is set: completing the old count writes its end value there,
  // which would overwrite from.
  if (count_.IsActive()) count_.Kill(/*complete=*/true);
  _currentValue = from;
  engine::Ref<TextIncrementer> self = this;
  tween::Tween count = tween::ToInt([self] { return self ? self->_currentValue : 0; },
                                    [self](int32_t v) {
                                      if (!self) return;
                                      self->_currentValue = v;
                                      // Without a label the value still counts, so CurrentValue()
                                      // stays right.
                                      if (self->_textField) {
                                        self->_textField->SetText(std::to_string(v));
                                      }
                                    },
                                    to, duration);
  if (onCompleteAnimation) count.OnComplete(std::move(onCompleteAnimation));
  count_ = count;
}

void TextCounterAnimator::DescribeFields(engine::FieldList<TextCounterAnimator>& f) {
  DescribeAnimatorFields(f);
  f.Add("textField", &TextCounterAnimator::textField);
}

void TextCounterAnimator::SetValue(float pValue) {
  value = pValue;
  // nearbyint rounds halves to even in the default rounding mode.
  if (textField) {
    // The cast to an integer drops the decimals: 3.5 shows "4", where the float itself would print
    // as "3.500000".
    textField->SetText(std::to_string(static_cast<int64_t>(std::nearbyint(pValue))));
  }
}

AAnimatorHelper::Getter TextCounterAnimator::GetGetter() {
  return [this] { return value; };
}

// Goes through SetValue, so each animated step also updates the label. The function holds a bare
// this and must not outlive the component.
AAnimatorHelper::Setter TextCounterAnimator::GetSetter() {
  return [this](float v) { SetValue(v); };
}

}  // namespace zq
