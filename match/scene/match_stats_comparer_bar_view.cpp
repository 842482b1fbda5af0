/*
 * Moves the bar with a single tween, which each Animate call replaces.
 */
#include "match/scene/match_stats_comparer_bar_view.h"

namespace zq {

void MatchStatsComparerBarView::Animate(float finalFillAmount) {
  _finalFillAmount = finalFillAmount;
  _tween.Kill();
  engine::Image* image = _barFillImage.Get();
  if (image == nullptr) return;
  // The lambdas hold a Ref and test it, because the image may go while the tween runs.
  engine::Ref<engine::Image> target(image);
  _tween = tween::To([target] { return target ? target->FillAmount() : 0.f; },
                     [target](float v) {
                       if (target) target->SetFillAmount(v);
                     },
                     finalFillAmount, _animationTime);
  _tween.SetEase(_animationEase);
  LinkTween(_tween);
}

void MatchStatsComparerBarView::SetAnimationTime(float time) {
  _animationTime = time;
  // A running tween keeps its old duration, so it is restarted towards the same target.
  if (_tween.IsPlaying()) Animate(_finalFillAmount);
}

}  // namespace zq
