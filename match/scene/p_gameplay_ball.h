// P_GameplayBall: the ball of the match field. A flight picks one of the play's curve sets (one
// draw), flies along its x and y curves while it grows to maxBallScale and back, and spins to a
// random angle (one more draw); its shadow moves away from the light as it rises. An instant
// move takes no draw.
//
//   ball->GotoPosition(target, asset.ballCurves, /*instant=*/false, [] { ... });
#pragma once

#include <functional>
#include <vector>

#include "match/engine/random/fg_random.h"
#include "match/scene/field_types.h"
#include "match/scene/gameplay_animation_params.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/animators/rect_transform_animator.h"

namespace zq {

class P_GameplayBall : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_GameplayBall>& f);

  void Setup(FieldPoint p, FGRandom* random,
             std::shared_ptr<const GameplayAnimationParams> params = nullptr);
  void SetInitialPosition(FieldPoint p);
  // An empty curve list flies in a straight line (a warning is logged once per call).
  void GotoPosition(FieldPoint p, const std::vector<BallMovementCurves>& curves, bool instant,
                    std::function<void()> done = nullptr);
  void SetGameSpeed(float scale);
  void SetTrailEnabled(bool enabled);
  FieldPoint GetPosition() const;
  // Half the ball's width.
  float GetSize() const;
  float gameSpeedScale() const { return gameSpeedScale_; }
  bool TrailEnabled() const;

  engine::Ref<RectTransformAnimator> posXAnimator;
  engine::Ref<RectTransformAnimator> posYAnimator;
  engine::Ref<RectTransformAnimator> scaleAnimator;
  engine::Ref<RectTransformAnimator> rotationAnimator;
  engine::Ref<engine::RectTransform> trail;
  engine::Ref<engine::RectTransform> shadowTransform;
  engine::Ref<engine::RectTransform> lightTransform;
  float maxBallScale = 3;
  float maxShadowDistance = 100;

  // The scale step: trail width, shadow place and size (public for the views' tests).
  void OnScaleUpdated(float v);

 private:
  engine::RectTransform* Rect() const;

  FGRandom* random_ = nullptr;
  std::shared_ptr<const GameplayAnimationParams> params_;
  float gameSpeedScale_ = 1;
};

}  // namespace zq
