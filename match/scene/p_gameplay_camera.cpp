/*
 * Moves the match view along one axis between three field positions, and changes its size for the
 * introduction. Every move goes through transformAnimator, and without it no method moves the
 * view. The moves share that animator and each leaves its own ease behind, so each sets the ease
 * it needs before it starts. Setup supplies the parameters and snaps to the first area.
 */
#include "match/scene/p_gameplay_camera.h"

namespace zq {

void P_GameplayCamera::DescribeFields(engine::FieldList<P_GameplayCamera>& f) {
  f.Add("transformAnimator", &P_GameplayCamera::transformAnimator)
      .Add("cameraAnimator", &P_GameplayCamera::cameraAnimator)
      .Add("attackPosition", &P_GameplayCamera::attackPosition)
      .Add("midFieldPosition", &P_GameplayCamera::midFieldPosition)
      .Add("defensePosition", &P_GameplayCamera::defensePosition)
      .Add("introductionPosition", &P_GameplayCamera::introductionPosition)
      .Add("introductionSize", &P_GameplayCamera::introductionSize)
      .Add("gameplaySize", &P_GameplayCamera::gameplaySize);
}

// Falls back to shared defaults when Setup was given no parameters. The reference points into
// params_, so it should not be held across a later Setup.
const GameplayAnimationParams& P_GameplayCamera::Params() const {
  static const GameplayAnimationParams kDefaults;
  return params_ ? *params_ : kDefaults;
}

float P_GameplayCamera::AreaPosition(EFieldAreas area) const {
  switch (area) {
    case EFieldAreas::DEFENSE:
      return defensePosition;
    case EFieldAreas::MIDFIELD:
      return midFieldPosition;
    case EFieldAreas::ATTACK:
      return attackPosition;
  }
  // Reached for a value outside the three areas: the answer is where the camera already is, so
  // Setup with such a value leaves it in place.
  return transformAnimator ? transformAnimator->GetCurrentValue() : midFieldPosition;
}

void P_GameplayCamera::Setup(EFieldAreas area,
                             std::shared_ptr<const GameplayAnimationParams> params) {
  // Stored first, because the durations and eases below are read through Params().
  params_ = std::move(params);
  if (!transformAnimator) return;
  transformAnimator->Animate(AreaPosition(area), true);
  transformAnimator->SetAnimationTime(Params().cameraPositionDuration, false);
  transformAnimator->SetEaseFunction(Params().cameraPositionEase, true);
  if (cameraAnimator) cameraAnimator->Animate(gameplaySize, true);
}

void P_GameplayCamera::GotoFieldArea(EFieldAreas area, bool instant) {
  if (!transformAnimator) return;
  // Returns before touching the ease or duration, so an unknown area leaves the animator's
  // settings as they were.
  if (area != EFieldAreas::DEFENSE && area != EFieldAreas::MIDFIELD &&
      area != EFieldAreas::ATTACK) {
    return;
  }
  transformAnimator->SetEaseFunction(Params().cameraPositionEase, true);
  transformAnimator->SetAnimationTime(GetScaledAnimationDuration(Params().cameraPositionDuration),
                                      false);
  transformAnimator->Animate(AreaPosition(area), instant);
}

// Position and size get the same ease, duration and delay, so the pan and the zoom run in step and
// end at midfield with the gameplay size. The duration is used as configured, not divided by the
// game speed.
void P_GameplayCamera::PlayIntroduction() {
  const GameplayAnimationParams& p = Params();
  if (transformAnimator) {
    transformAnimator->SetEaseFunction(p.introCameraEase, true);
    transformAnimator->SetAnimationTime(p.introCameraDuration, false);
    transformAnimator->AnimateFrom(introductionPosition, midFieldPosition, p.introCameraDelay);
  }
  if (cameraAnimator) {
    cameraAnimator->SetEaseFunction(p.introCameraEase, true);
    cameraAnimator->SetAnimationTime(p.introCameraDuration, false);
    cameraAnimator->AnimateFrom(introductionSize, gameplaySize, p.introCameraDelay);
  }
}

void P_GameplayCamera::PlayEndOfTime() {
  if (!transformAnimator) return;
  transformAnimator->SetEaseFunction(Params().cameraPositionEase, true);
  // The duration is passed with this one call and is not scaled by the game speed, unlike the move
  // in GotoFieldArea.
  transformAnimator->AnimateWithDuration(midFieldPosition, Params().endMatchTimeCameraDuration, 0);
}

void P_GameplayCamera::SetGameSpeed(float scale) {
  gameSpeedScale_ = scale;
  if (transformAnimator) {
    transformAnimator->SetAnimationTime(Params().cameraPositionDuration / scale, true);
  }
}

// Leans halfway towards the next area, then returns to the starting one in a second step launched
// when the first completes. With defense at 0 and midfield at 100, a faint from defense goes to 50
// and back to 0. From attack the next area is attack itself, so the halfway point is the attack
// position.
void P_GameplayCamera::FaintAdvanceFieldArea(EFieldAreas area, EPlayerType owner) {
  if (!transformAnimator) return;
  originalFieldAreaForFaint_ = area;
  const EFieldAreas advance =
      area == EFieldAreas::DEFENSE ? EFieldAreas::MIDFIELD : EFieldAreas::ATTACK;
  const float halfway = (AreaPosition(area) + AreaPosition(advance)) * 0.5f;
  const GameplayAnimationParams& p = Params();
  transformAnimator->SetEaseFunction(p.cameraFaintStep1PositionEase, true);
  engine::Ref<P_GameplayCamera> self(this);
  transformAnimator->AnimateWithDuration(
      halfway, GetScaledAnimationDuration(p.cameraFaintStep1PositionDuration), 0, [self] {
        // The camera or its animator may be gone by the time the first step ends, so both are
        // tested again.
        if (!self || !self->transformAnimator) return;
        // Fetched again instead of capturing p, whose object could have been released by another
        // Setup in the meantime.
        const GameplayAnimationParams& q = self->Params();
        self->transformAnimator->SetEaseFunction(q.cameraFaintStep2PositionEase, true);
        self->transformAnimator->AnimateWithDuration(
            self->AreaPosition(self->originalFieldAreaForFaint_),
            self->GetScaledAnimationDuration(q.cameraFaintStep2PositionDuration), 0);
      });
}

}  // namespace zq
