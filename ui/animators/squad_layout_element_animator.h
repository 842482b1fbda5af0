// SquadLayoutElementAnimator: tweens the height of a squad row (the minimum and preferred height
// of the layout element on the same object) towards a value, ignoring repeated requests for the
// value it is already heading to.
//
//   row->OnUpdate = [this](float h) { RefreshScroll(h); };
//   row->Animate(320.f, /*pInstant=*/false, /*speed=*/-1.f);   // over animationTime
//
// finalValue starts at 0, so a first non-instant request for 0 does nothing. Each request kills
// the running tween without completing it. Without a layout element the height reads 0 and
// nothing is written.
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace zq {

class SquadLayoutElementAnimator : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<SquadLayoutElementAnimator>& f);

  // speed: the duration in seconds, or animationTime when negative.
  void Animate(float pValue, bool pInstant, float speed);
  bool IsAnimating() const { return animationTween_.IsPlaying(); }

  std::function<void(float)> OnUpdate;
  std::function<void(float)> OnComplete;
  float animationTime = 0.4f;
  tween::Ease easeFunction = tween::Ease::Linear;
  float currentValue = 0.f;
  float finalValue = 0.f;

 protected:
  void Awake() override;

 private:
  float Read() const;
  void Write(float value);

  engine::Ref<engine::LayoutElement> layoutElement_;
  tween::Tween animationTween_;
};

}  // namespace zq
