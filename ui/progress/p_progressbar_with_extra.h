// P_ProgressbarWithExtra: a bar of two segments, the fill and an extra segment right after it,
// that animate to fractions of the bar (0 to 1).
//
//   bar->SetValuePercent(0.5f, false, [] { ... });       // timeToFillBar / 2 seconds
//   bar->SetExtraValuePercent(0.2f, false, nullptr);     // always timeToFillBar seconds
//
// A new request stops the segment's running animation (its callback is not called). A target
// of at most 0.01, or an instant request, is applied at once and its callback called at once.
// Each callback is called at most once. The fill's object is shown only while it is above 0.
//
// Template fields: "fill", "extraFill" (rectangles), "timeToFillBar" (seconds, default 2).
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/tween/tween.h"

namespace zq {

class P_ProgressbarWithExtra : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_ProgressbarWithExtra>& f) {
    f.Add("fill", &P_ProgressbarWithExtra::fill)
        .Add("extraFill", &P_ProgressbarWithExtra::extraFill)
        .Add("timeToFillBar", &P_ProgressbarWithExtra::timeToFillBar);
  }

  void SetValuePercent(float fill, bool instant, std::function<void()> onComplete = nullptr);
  void SetExtraValuePercent(float extra, bool instant, std::function<void()> onComplete = nullptr);
  // Both segments at their last targets at once; pending callbacks are dropped.
  void ForceFinalValues();
  void Reset();

  float FillFinalValue() const { return fillFinalValue; }
  float ExtraFillValue() const { return extraFillValue; }

  engine::Ref<engine::RectTransform> fill;
  engine::Ref<engine::RectTransform> extraFill;
  float timeToFillBar = 2.f;

 protected:
  void Awake() override { Reset(); }
  void OnDestroy() override;

 private:
  float FillRight() const;
  void SetFillValue(float v);
  void SetExtraFillValue(float v);

  tween::Tween fillTween;
  std::function<void()> onFillCompleteCallback;
  float fillValue = 0.f;
  float fillFinalValue = 0.f;
  tween::Tween extraFillTween;
  std::function<void()> onExtraFillCompleteCallback;
  float extraFillValue = 0.f;
  float extraFillFinalValue = 0.f;
};

}  // namespace zq
