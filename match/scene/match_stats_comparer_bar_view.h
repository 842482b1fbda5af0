// MatchStatsComparerBarView: the duel bar of the match HUD: a filled image whose fill is the
// player's share of the two compared values, tweened to each new share.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace zq {

class MatchStatsComparerBarView : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<MatchStatsComparerBarView>& f) {
    f.Add("_barFillImage", &MatchStatsComparerBarView::_barFillImage);
  }

  void Animate(float finalFillAmount);
  void SetAnimationTime(float time);
  void SetAnimationEase(tween::Ease ease) { _animationEase = ease; }
  float FinalFillAmount() const { return _finalFillAmount; }
  float AnimationTime() const { return _animationTime; }

  engine::Ref<engine::Image> _barFillImage;

 private:
  float _animationTime = 0.4f;
  tween::Ease _animationEase = tween::Ease::OutQuad;
  tween::Tween _tween;
  float _finalFillAmount = 0.5f;
};

}  // namespace zq
