/*
 * Places and animates one token. SetInfo binds it to a unit, a side, the generator and the field
 * numbers, and has to come before the methods that draw random values, since they use the
 * generator unchecked. MoveTo and MoveToEndOfTime both end in Move, which fixes the ball's target
 * before it starts the two axis animators. The position helpers only compute points and leave the
 * token where it is; the caller clamps and moves. Adding, dropping or reordering a draw changes
 * every later value from the shared generator.
 */
#include "match/scene/p_gameplay_unit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/cards/card_pictures.h"

namespace zq {

engine::RectTransform* P_GameplayUnit::Rect() const {
  return GetGameObject().GetComponent<engine::RectTransform>();
}

void P_GameplayUnit::SetInfo(std::shared_ptr<Unit> pUnit, EPlayerType pPlayerType,
                             FGRandom* pRandom, const GamePlayFieldNumbers* pFieldNumbers,
                             std::shared_ptr<const GameplayAnimationParams> pParams,
                             const GameplayUnitLibrary* pLibrary) {
  unit_ = std::move(pUnit);
  playerType_ = pPlayerType;
  random_ = pRandom;
  fieldNumber_ = pFieldNumbers;
  params_ = std::move(pParams);
  // Taken after params_ is replaced, so a reused token is set up with the new match's values.
  const GameplayAnimationParams& params = GameplayAnimationParams::OrDefaults(params_);
  if (frame && pLibrary != nullptr && unit_) {
    frame->SetSprite(pLibrary->GetSprite(unit_->metal, playerType_));
  }
  // Instant, so a token taken from the pool does not show a glow left from its last use fading
  // out.
  SetBallControl(false, true);
  if (posXAnimator) posXAnimator->SetEaseFunction(params.unitPositionEase, false);
  if (posYAnimator) posYAnimator->SetEaseFunction(params.unitPositionEase, false);
  if (ballControlGlow) ballControlGlow->SetEaseFunction(params.unitBallControllGlowEase, false);
  // Resets the speed of a reused token and, through params_, gives the animators their normal
  // durations.
  SetGameSpeed(1);
  if (portrait && unit_) CardPictures::ShowPortrait(portrait.Get(), unit_->photoID);
}

void P_GameplayUnit::SetBallControl(bool hasBall, bool instant) {
  glowOn_ = hasBall;
  if (ballControlGlow) ballControlGlow->Animate(hasBall ? 1.f : 0.f, instant);
}

// The scale divides the durations, so it must not be zero: a duration of 0.6 at scale 3 becomes
// 0.2. The call also puts back the normal position time after MoveToEndOfTime has changed it.
void P_GameplayUnit::SetGameSpeed(float scale) {
  gameSpeedScale_ = scale;
  const GameplayAnimationParams& params = GameplayAnimationParams::OrDefaults(params_);
  if (posXAnimator) posXAnimator->SetAnimationTime(params.unitPositionDuration / scale, true);
  if (posYAnimator) posYAnimator->SetAnimationTime(params.unitPositionDuration / scale, true);
  if (ballControlGlow) {
    ballControlGlow->SetAnimationTime(params.unitBallControllGlowDuration / scale, true);
  }
}

FieldPoint P_GameplayUnit::GetFootPosition() {
  const float pi = std::numbers::pi_v<float>;
  const float angle =
      playerType_ == EPlayerType::PLAYER ? random_->NextFloat(0, pi) : random_->NextFloat(pi, pi);
  const engine::Vector2 size = Rect()->Size();
  // A point on the ellipse that fits the token's rectangle, relative to its centre: for a size of
  // 80 by 80 an angle of pi/2 gives about {0, 40}.
  return {size.x * 0.5f * std::cos(angle), size.y * 0.5f * std::sin(angle)};
}

// Built on the target p and not on the present position, so a ball sent during the move meets the
// token where it will stop.
void P_GameplayUnit::DefineBallControllPosition(FieldPoint p) {
  BallControlPosition = p + GetFootPosition();
}

void P_GameplayUnit::Move(FieldPoint p, bool instant, bool useDelay, tween::Ease ease) {
  // Comes first because it draws from the generator: the foot draw precedes the delay draw, and it
  // happens for instant moves too.
  DefineBallControllPosition(p);
  if (instant) {
    if (posXAnimator) posXAnimator->Animate(p.x, true);
    if (posYAnimator) posYAnimator->Animate(p.y, true);
    // With an animator missing on either axis the rectangle is set directly, so the token still
    // reaches p.
    if (!posXAnimator || !posYAnimator) Rect()->SetAnchoredPosition(p);
    return;
  }
  // A random reaction time keeps tokens from starting in step. With a maximum of 0.3 and speed 3
  // it lies between 0 and 0.1. Without useDelay nothing is drawn.
  const float delay =
      useDelay ? random_->NextFloat(
                     0, GameplayAnimationParams::OrDefaults(params_).unitMaxReactionDuration /
                            gameSpeedScale_)
               : 0.f;
  if (posXAnimator) {
    posXAnimator->SetEaseFunction(ease, false);
    // The float argument selects the overload with a delay; the bool used above selects the
    // instant one.
    posXAnimator->Animate(p.x, delay);
  }
  if (posYAnimator) {
    posYAnimator->SetEaseFunction(ease, false);
    posYAnimator->Animate(p.y, delay);
  }
  if (!posXAnimator || !posYAnimator) Rect()->SetAnchoredPosition(p);
}

void P_GameplayUnit::MoveTo(FieldPoint p, bool instant, bool useDelay) {
  Move(p, instant, useDelay, GameplayAnimationParams::OrDefaults(params_).unitPositionEase);
}

// Uses its own duration, not divided by the speed scale. That duration stays on the animators
// until SetGameSpeed or the end of EnterField sets another.
void P_GameplayUnit::MoveToEndOfTime(FieldPoint p, bool instant, bool useDelay) {
  const GameplayAnimationParams& params = GameplayAnimationParams::OrDefaults(params_);
  if (posXAnimator) posXAnimator->SetAnimationTime(params.endMatchTimeUnitPositionDuration, false);
  if (posYAnimator) posYAnimator->SetAnimationTime(params.endMatchTimeUnitPositionDuration, false);
  Move(p, instant, useDelay, params.endMatchTimeUnitPositionEase);
}

void P_GameplayUnit::EnterField(float outsideX) {
  const GameplayAnimationParams& params = GameplayAnimationParams::OrDefaults(params_);
  // Drawn before the animator check, so a token without posXAnimator uses up the generator's value
  // just the same.
  const float delay = params.teamIntroDelay + random_->NextFloat(0, params.teamIntroDelayRange);
  if (!posXAnimator) return;
  // The present x is the destination, so the token must already stand in its place when this is
  // called. Only x is animated.
  const float x = Rect()->AnchoredPosition().x;
  posXAnimator->SetAnimationTime(params.teamIntroDuration, false);
  posXAnimator->SetEaseFunction(params.teamIntroEase, false);
  engine::Ref<P_GameplayUnit> self(this);
  // When the entrance ends, the normal duration and ease are put back, using the speed scale valid
  // at that moment rather than at the start.
  posXAnimator->AnimateFrom(outsideX, x, delay, [self] {
    if (!self) return;
    const GameplayAnimationParams& p = GameplayAnimationParams::OrDefaults(self->params_);
    self->posXAnimator->SetAnimationTime(p.unitPositionDuration / self->gameSpeedScale_, false);
    self->posXAnimator->SetEaseFunction(p.unitPositionEase, false);
  });
}

FieldPoint P_GameplayUnit::GetPosition() const {
  return Rect()->AnchoredPosition();
}

float P_GameplayUnit::GetSize() const {
  return Rect()->Size().x * 0.5f;
}

FieldPoint P_GameplayUnit::GetRandomPositionAround() {
  return GetRandomPositionAround(GetPosition());
}

// Draws x before y, each within moveInPlaceOffset: with 35 and p at {100, 0} the result lies
// between {65, -35} and {135, 35}. It may fall outside the field, since nothing is clamped here.
FieldPoint P_GameplayUnit::GetRandomPositionAround(FieldPoint p) {
  const float m = moveInPlaceOffset;
  const float x = random_->NextFloat(-m, m);
  const float y = random_->NextFloat(-m, m);
  return {p.x + x, p.y + y};
}

// One token height forward with up to 0.3 of a width sideways. Forward is +y for PLAYER and -y for
// the other side: a size of 80 by 80 and a draw of 0.1 give {8, 80} or {-8, -80}.
FieldPoint P_GameplayUnit::GetAdvanceOffset() {
  const float r = random_->NextFloat(-0.3f, 0.3f);
  const engine::Vector2 size = Rect()->Size();
  const FieldPoint offset{size.x * r, size.y};
  return playerType_ == EPlayerType::PLAYER ? offset : -offset;
}

FieldPoint P_GameplayUnit::GetAdvancePosition() {
  return GetPosition() + GetAdvanceOffset();
}

// FieldWidth and FieldHeight count as distances from the midfield point to each edge, and a whole
// token size is kept free inside them. With the middle at 0, a FieldWidth of 300 and a token 80
// wide, x stays within -220 and 220.
FieldPoint P_GameplayUnit::ClampInsideField(FieldPoint p) const {
  if (fieldNumber_ == nullptr) return p;
  const engine::Vector2 size = Rect()->Size();
  const FieldPoint mid = fieldNumber_->MidfieldPosition;
  const float w = size.x;
  const float h = size.y;
  // A field narrower than a token keeps it at the midfield line rather than inverting the range.
  auto clamp = [](float v, float lo, float hi) {
    // std::clamp is undefined when lo is above hi. A FieldWidth of 50 with a token of 80 gives lo
    // 30 and hi -30, so the result is 0.
    return lo > hi ? (lo + hi) * 0.5f : std::clamp(v, lo, hi);
  };
  return {clamp(p.x, mid.x - fieldNumber_->FieldWidth + w, mid.x + fieldNumber_->FieldWidth - w),
          clamp(p.y, mid.y - fieldNumber_->FieldHeight + h, mid.y + fieldNumber_->FieldHeight - h)};
}

FieldPoint P_GameplayUnit::ClampInsideSmallArea(FieldPoint p) const {
  if (fieldNumber_ == nullptr) return p;
  const bool player = playerType_ == EPlayerType::PLAYER;
  const FieldRect& a =
      player ? fieldNumber_->PlayerGoalSmallArea : fieldNumber_->OpponentGoalSmallArea;
  const float x = std::clamp(p.x, a.x, a.x + a.width);
  // The player's area extends upwards from a.y and the opponent's downwards: with a.y at 900 and a
  // height of 150 the opponent's range is 750 to 900.
  const float y =
      player ? std::clamp(p.y, a.y, a.y + a.height) : std::clamp(p.y, a.y - a.height, a.y);
  return {x, y};
}

std::string P_GameplayUnit::ToString() const {
  return std::string("Gameplay Unit :: PlayerType = ") + zq::ToString(playerType_) +
         " :: Unit = " + (unit_ ? unit_->ToString() : std::string("null"));
}

// Lets go of the unit and of the generator, which the token does not own, so a parked token keeps
// no pointer to a finished match. SetInfo must bind it again.
void P_GameplayUnit::OnRecycled() {
  unit_.reset();
  random_ = nullptr;
}

}  // namespace zq
