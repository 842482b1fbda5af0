/*
 * Turns the ball's owner and area into one stat per side, reads both values from the line-ups and
 * drives the counters, icons and duel bar with them. Setup comes first, as it stores the line-ups,
 * animation parameters and icon library and puts the counters at 0. SetGameSpeed then rescales the
 * durations, and SetFieldAreaValues runs for each play. Widgets that are not set are skipped, so
 * the values are still computed without them.
 */
#include "match/scene/p_match_stats.h"

#include <algorithm>
#include <stdexcept>

namespace zq {

void P_MatchStats::DescribeFields(engine::FieldList<P_MatchStats>& f) {
  f.Add("playerStatAnimator", &P_MatchStats::playerStatAnimator)
      .Add("opponentStatAnimator", &P_MatchStats::opponentStatAnimator)
      .Add("playerStatRectAnimator", &P_MatchStats::playerStatRectAnimator)
      .Add("opponentStatRectAnimator", &P_MatchStats::opponentStatRectAnimator)
      .Add("playerStatCanvasAnimator", &P_MatchStats::playerStatCanvasAnimator)
      .Add("opponentStatCanvasAnimator", &P_MatchStats::opponentStatCanvasAnimator)
      .Add("playerStatIcon", &P_MatchStats::playerStatIcon)
      .Add("opponentStatIcon", &P_MatchStats::opponentStatIcon)
      .Add("_statsBarView", &P_MatchStats::_statsBarView);
}

// Falls back to one shared default set, so Setup and SetGameSpeed also work when no parameters
// were given. The reference points into params_ when that is set, so it must not outlive a change
// of params_.
const GameplayAnimationParams& P_MatchStats::Params() const {
  static const GameplayAnimationParams kDefaults;
  return params_ ? *params_ : kDefaults;
}

BallPossessionInfo P_MatchStats::GetBallPossessionInfo(EPlayerType ballOwner,
                                                       EFieldAreas ballLocation) {
  using A = EFieldAreas;
  using S = EStatType;
  // The holder's side and the other side of each area, as the simulation rolls them.
  auto pair = [](A holderArea, S holderStat, A otherArea, S otherStat, bool playerHolds) {
    TeamPossessionInfo holder{holderArea, holderStat};
    TeamPossessionInfo other{otherArea, otherStat};
    // The result is ordered player first, not holder first, so the two halves swap places when the
    // opponent has the ball.
    return playerHolds ? BallPossessionInfo{holder, other} : BallPossessionInfo{other, holder};
  };
  // Checked before the table, because the bool below would take any other value for the opponent.
  if (ballOwner != EPlayerType::PLAYER && ballOwner != EPlayerType::OPPONENT) {
    throw std::out_of_range("ballOwner");
  }
  const bool player = ballOwner == EPlayerType::PLAYER;
  switch (ballLocation) {
    // Each side's area is named from its own point of view: a holder in DEFENSE meets the other
    // side's ATTACK area, and the midfield meets itself. With the opponent holding here, the
    // result is player ATTACK area with DEFENSE stat, opponent DEFENSE area with PASS stat.
    case A::DEFENSE:
      return pair(A::DEFENSE, S::PASS, A::ATTACK, S::DEFENSE, player);
    case A::MIDFIELD:
      return pair(A::MIDFIELD, S::PASS, A::MIDFIELD, S::DEFENSE, player);
    case A::ATTACK:
      return pair(A::ATTACK, S::ATTACK, A::DEFENSE, S::DEFENSE, player);
  }
  // Reached only by a value outside the three cases, since each of them returns.
  throw std::out_of_range("ballLocation");
}

float P_MatchStats::BarShare(float p, float o) {
  // Avoids dividing 0 by 0. Otherwise 60 against 40 gives 0.6; the clamp matters when a value is
  // negative, as -10 against 30 would give -0.5 and becomes 0.
  if (p + o == 0) return 0.5f;
  return std::clamp(p / (p + o), 0.f, 1.f);
}

void P_MatchStats::Setup(std::shared_ptr<LineUp> playerLineUp,
                         std::shared_ptr<LineUp> opponentLineUp, EFieldAreas initialArea,
                         std::shared_ptr<const GameplayAnimationParams> params,
                         const UnitStatIconLibrary* icons) {
  // The line-ups and parameters are shared, but icons stays a plain pointer, so the caller must
  // keep the library alive for as long as plays are shown.
  playerLineUp_ = std::move(playerLineUp);
  opponentLineUp_ = std::move(opponentLineUp);
  params_ = std::move(params);
  icons_ = icons;
  const GameplayAnimationParams& p = Params();
  for (TextCounterAnimator* counter : {playerStatAnimator.Get(), opponentStatAnimator.Get()}) {
    if (counter == nullptr) continue;
    counter->SetEaseFunction(p.statCounterEase, true);
    counter->Animate(0.f, true);
  }
  // The animators are of two types, so each is cast to the common base to fit in one list.
  for (AAnimatorHelper* a : {static_cast<AAnimatorHelper*>(playerStatRectAnimator.Get()),
                             static_cast<AAnimatorHelper*>(opponentStatRectAnimator.Get()),
                             static_cast<AAnimatorHelper*>(playerStatCanvasAnimator.Get()),
                             static_cast<AAnimatorHelper*>(opponentStatCanvasAnimator.Get())}) {
    if (a != nullptr) a->SetEaseFunction(p.statIconEase, true);
  }
  if (_statsBarView) _statsBarView->SetAnimationEase(p.statBarEase);
  // Sets the durations for normal speed; a scale set before Setup is replaced here and has to be
  // set again afterwards.
  SetGameSpeed(1);
}

void P_MatchStats::SetGameSpeed(float scale) {
  gameSpeedScale_ = scale;
  // Durations are always derived from the parameters and not from the previous setting, so calls
  // do not add up: scale 2 and then 4 gives a quarter of the base time, not an eighth.
  const GameplayAnimationParams& p = Params();
  for (TextCounterAnimator* counter : {playerStatAnimator.Get(), opponentStatAnimator.Get()}) {
    if (counter != nullptr) counter->SetAnimationTime(p.statCounterDuration / scale, true);
  }
  for (AAnimatorHelper* a : {static_cast<AAnimatorHelper*>(playerStatRectAnimator.Get()),
                             static_cast<AAnimatorHelper*>(opponentStatRectAnimator.Get()),
                             static_cast<AAnimatorHelper*>(playerStatCanvasAnimator.Get()),
                             static_cast<AAnimatorHelper*>(opponentStatCanvasAnimator.Get())}) {
    if (a != nullptr) a->SetAnimationTime(p.statIconDuration / scale, true);
  }
  if (_statsBarView) _statsBarView->SetAnimationTime(p.statBarDuration / scale);
}

void P_MatchStats::AnimateIcon(engine::Image* icon, RectTransformAnimator* rect,
                               CanvasGroupAnimator* alpha, EStatType stat) {
  if (icon == nullptr || icons_ == nullptr) return;
  engine::Sprite sprite = icons_->GetStatIcon(stat);
  // An unchanged icon stays still. When the player holds the ball and moves from DEFENSE to
  // MIDFIELD, the stats remain PASS and DEFENSE, so only the numbers and the bar move.
  if (icon->GetSprite() == sprite) return;
  if (rect != nullptr) rect->AnimateFrom(-80.f, -105.f, 0.f);
  if (alpha != nullptr) alpha->AnimateFrom(0.f, 1.f, 0.f);
  icon->SetSprite(sprite);
}

void P_MatchStats::SetFieldAreaValues(EPlayerType ballOwner, EFieldAreas fieldArea) {
  const BallPossessionInfo info = GetBallPossessionInfo(ballOwner, fieldArea);
  // A missing line-up counts as 0, which gives the other side the whole bar if its value is
  // positive.
  const float p = playerLineUp_ ? playerLineUp_->GetFieldAreaValue(info.PlayerInfo.FieldArea,
                                                                   info.PlayerInfo.StatType)
                                : 0.f;
  const float o = opponentLineUp_ ? opponentLineUp_->GetFieldAreaValue(info.OpponentInfo.FieldArea,
                                                                       info.OpponentInfo.StatType)
                                  : 0.f;
  lastValues_ = {p, o};
  if (_statsBarView) _statsBarView->Animate(BarShare(p, o));
  if (playerStatAnimator) playerStatAnimator->Animate(p, false);
  if (opponentStatAnimator) opponentStatAnimator->Animate(o, false);
  AnimateIcon(playerStatIcon.Get(), playerStatRectAnimator.Get(), playerStatCanvasAnimator.Get(),
              info.PlayerInfo.StatType);
  AnimateIcon(opponentStatIcon.Get(), opponentStatRectAnimator.Get(),
              opponentStatCanvasAnimator.Get(), info.OpponentInfo.StatType);
}

}  // namespace zq
