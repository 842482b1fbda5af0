/*
 * Drives the ball through up to four separate animators, for x, y, scale and spin, which a flight
 * starts together and which run side by side. Setup has to come first, because it stores the
 * generator and the timing parameters the other methods read. The scale animator leads the rest:
 * its steps feed OnScaleUpdated, which places the trail and shadow, and it is handed the flight's
 * completion callback. Animators, trail, shadow and light are optional, and each is tested before
 * use.
 */
#include "match/scene/p_gameplay_ball.h"

#include <algorithm>
#include <cmath>

#include "frame/logging/logger_util.h"

namespace zq {

void P_GameplayBall::DescribeFields(engine::FieldList<P_GameplayBall>& f) {
  f.Add("posXAnimator", &P_GameplayBall::posXAnimator)
      .Add("posYAnimator", &P_GameplayBall::posYAnimator)
      .Add("scaleAnimator", &P_GameplayBall::scaleAnimator)
      .Add("rotationAnimator", &P_GameplayBall::rotationAnimator)
      .Add("trail", &P_GameplayBall::trail)
      .Add("shadowTransform", &P_GameplayBall::shadowTransform)
      .Add("lightTransform", &P_GameplayBall::lightTransform)
      .Add("maxBallScale", &P_GameplayBall::maxBallScale)
      .Add("maxShadowDistance", &P_GameplayBall::maxShadowDistance);
}

// The ball's own object must carry a RectTransform, since callers use the result without a null
// check.
engine::RectTransform* P_GameplayBall::Rect() const {
  return GetGameObject().GetComponent<engine::RectTransform>();
}

void P_GameplayBall::Setup(FieldPoint p, FGRandom* random,
                           std::shared_ptr<const GameplayAnimationParams> params) {
  // The generator is only borrowed, so it must outlive the ball's flights. GotoPosition
  // dereferences it unchecked on a move that is not instant.
  random_ = random;
  params_ = std::move(params);
  if (rotationAnimator)
    rotationAnimator->SetEaseFunction(GameplayAnimationParams::OrDefaults(params_).ballRotationEase,
                                      false);
  SetInitialPosition(p);
  SetGameSpeed(1);
  OnScaleUpdated(1);
}

void P_GameplayBall::SetInitialPosition(FieldPoint p) {
  if (posXAnimator) posXAnimator->Animate(p.x, true);
  if (posYAnimator) posYAnimator->Animate(p.y, true);
  // Set before OnScaleUpdated, which reads this position to place the shadow.
  Rect()->SetAnchoredPosition(p);
  OnScaleUpdated(Rect()->LocalScale().x);
}

void P_GameplayBall::GotoPosition(FieldPoint p, const std::vector<BallMovementCurves>& curves,
                                  bool instant, std::function<void()> done) {
  const GameplayAnimationParams& params = GameplayAnimationParams::OrDefaults(params_);
  if (instant) {
    SetInitialPosition(p);
    if (scaleAnimator) scaleAnimator->Animate(1.f, true);
    OnScaleUpdated(1);
    if (done) done();
    return;
  }
  const BallMovementCurves* flight = nullptr;
  if (curves.empty()) {
    LoggerUtil::LogWarning(LoggerTags::MatchSimulation,
                           "A ball flight without curves flies straight");
  } else {
    // Both axes and the scale come from the same drawn entry, so they stay matched. An empty list
    // skips this draw, leaving the spin as the flight's only one.
    flight = &curves[static_cast<size_t>(random_->NextInt(0, static_cast<int32_t>(curves.size())))];
  }
  // Installs a curve on every flight, the straight line included, because the animator would
  // otherwise keep the previous flight's curve. The curve is copied into the lambda so that it
  // does not depend on the caller's vector.
  auto useCurve = [](RectTransformAnimator* animator, const KeyframeCurve* curve) {
    if (animator == nullptr) return;
    if (curve != nullptr && !curve->Empty()) {
      KeyframeCurve copy = *curve;
      animator->SetAnimationCurve([copy](float t) { return copy.Evaluate(t); }, true);
    } else {
      animator->SetAnimationCurve([](float t) { return t; }, true);
    }
  };
  useCurve(posXAnimator.Get(), flight ? &flight->xMovement : nullptr);
  useCurve(posYAnimator.Get(), flight ? &flight->yMovement : nullptr);
  if (posXAnimator) {
    posXAnimator->SetAnimationTime(params.ballPositionDuration / gameSpeedScale_, false);
    posXAnimator->Animate(p.x, false);
  }
  if (posYAnimator) {
    posYAnimator->SetAnimationTime(params.ballPositionDuration / gameSpeedScale_, false);
    posYAnimator->Animate(p.y, false);
  }
  if (!posXAnimator || !posYAnimator) Rect()->SetAnchoredPosition(p);
  if (scaleAnimator) {
    // The scale curve rises from 1 to the top and comes back: the animator runs 1 -> max along
    // it, so a curve ending at 0 lands the ball at scale 1.
    if (flight != nullptr && !flight->scale.Empty()) {
      KeyframeCurve copy = flight->scale;
      scaleAnimator->SetAnimationCurve([copy](float t) { return copy.Evaluate(t); }, true);
    } else {
      // Triangle used without a scale curve: with maxBallScale 3, t = 0.25 gives 0.5 and scale 2,
      // t = 0.5 gives scale 3, and t = 1 is back at scale 1.
      scaleAnimator->SetAnimationCurve([](float t) { return t < 0.5f ? 2 * t : 2 - 2 * t; }, true);
    }
    scaleAnimator->SetAnimationTime(params.ballScaleDuration / gameSpeedScale_, false);
    // The step callback holds a Ref and tests it, so a step that arrives after the ball is gone
    // does nothing.
    engine::Ref<P_GameplayBall> self(this);
    scaleAnimator->AnimateFrom(1.f, maxBallScale, 0.f, done, [self](float v) {
      if (self) self->OnScaleUpdated(v);
    });
  } else if (done) {
    done();
  }
  // Drawn even without a rotation animator, so the generator advances equally either way and later
  // draws do not shift.
  const float spin = random_->NextFloat(-180, 180);
  if (rotationAnimator) {
    rotationAnimator->SetAnimationTime(params.ballRotationDuration / gameSpeedScale_, false);
    rotationAnimator->Animate(spin, false);
  }
}

// With maxBallScale 3 and maxShadowDistance 100, v = 1 puts the shadow under the ball at size 0.8,
// v = 2.5 puts it 150 away at size 1.0, and v = 3 puts it 200 away at size 1.2. The size changes
// only over the last unit of scale, because t is clamped to 1 below that.
void P_GameplayBall::OnScaleUpdated(float v) {
  if (trail) trail->SetLocalScale({v, 1, 1});
  if (!shadowTransform) return;
  const FieldPoint ball = Rect()->AnchoredPosition();
  FieldPoint away = lightTransform ? ball - lightTransform->AnchoredPosition() : FieldPoint{0, -1};
  const float length = away.Magnitude();
  // A ball exactly at the light has no direction, so the zero vector avoids a division by zero and
  // keeps the shadow under the ball.
  away = length > 0 ? away / length : FieldPoint{0, 0};
  shadowTransform->SetAnchoredPosition(ball + away * ((v - 1) * maxShadowDistance));
  const float t = std::clamp(maxBallScale - v, 0.f, 1.f);
  const float s = 1.2f + (0.8f - 1.2f) * t;
  shadowTransform->SetLocalScale({s, s, 1});
}

// Durations are divided by the scale, so 2 halves them. The scale is also kept, because each later
// flight sets its durations again from it.
void P_GameplayBall::SetGameSpeed(float scale) {
  gameSpeedScale_ = scale;
  const GameplayAnimationParams& params = GameplayAnimationParams::OrDefaults(params_);
  if (posXAnimator) posXAnimator->SetAnimationTime(params.ballPositionDuration / scale, true);
  if (posYAnimator) posYAnimator->SetAnimationTime(params.ballPositionDuration / scale, true);
  if (scaleAnimator) scaleAnimator->SetAnimationTime(params.ballScaleDuration / scale, true);
  if (rotationAnimator)
    rotationAnimator->SetAnimationTime(params.ballRotationDuration / scale, true);
}

void P_GameplayBall::SetTrailEnabled(bool enabled) {
  if (trail) trail->GetGameObject().SetActive(enabled);
}

bool P_GameplayBall::TrailEnabled() const {
  return trail && trail->GetGameObject().ActiveSelf();
}

FieldPoint P_GameplayBall::GetPosition() const {
  return Rect()->AnchoredPosition();
}

float P_GameplayBall::GetSize() const {
  return Rect()->Size().x * 0.5f;
}

}  // namespace zq
