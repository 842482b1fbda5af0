/*
 * Runs the match introduction as a chain of animator calls. Setup puts both names outside, makes
 * the VS mark transparent and gives the animators their times and eases, so it has to come before
 * PlayIntroduction. PlayIntroduction starts the names and the VS mark; the end of the VS scale
 * animation calls OnVSMiddleComplete, and the end of the next one calls OnVSFinalComplete, which
 * sends everything out. Without vsTransformAnimator the chain does not advance and the names stay
 * in.
 */
#include "match/scene/p_gameplay_introduction.h"

#include "frame/global/global_values.h"
#include "ui/manager/general_utils.h"

namespace zq {

void P_GameplayIntroduction::DescribeFields(engine::FieldList<P_GameplayIntroduction>& f) {
  f.Add("playerNameTextField", &P_GameplayIntroduction::playerNameTextField)
      .Add("playerTransformAnimator", &P_GameplayIntroduction::playerTransformAnimator)
      .Add("playerOutPosition", &P_GameplayIntroduction::playerOutPosition)
      .Add("playerInPosition", &P_GameplayIntroduction::playerInPosition)
      .Add("opponentNameTextField", &P_GameplayIntroduction::opponentNameTextField)
      .Add("opponentTransformAnimator", &P_GameplayIntroduction::opponentTransformAnimator)
      .Add("opponentOutPosition", &P_GameplayIntroduction::opponentOutPosition)
      .Add("opponentInPosition", &P_GameplayIntroduction::opponentInPosition)
      .Add("vsTransformAnimator", &P_GameplayIntroduction::vsTransformAnimator)
      .Add("vsCanvasAnimator", &P_GameplayIntroduction::vsCanvasAnimator)
      .Add("vsInitialScale", &P_GameplayIntroduction::vsInitialScale)
      .Add("vsMiddleScale", &P_GameplayIntroduction::vsMiddleScale)
      .Add("vsFinalScale", &P_GameplayIntroduction::vsFinalScale);
}

// Falls back to one shared default set when Setup was given no parameters, so callers can use the
// reference without a null check.
const GameplayAnimationParams& P_GameplayIntroduction::Params() const {
  static const GameplayAnimationParams kDefaults;
  return params_ ? *params_ : kDefaults;
}

void P_GameplayIntroduction::Setup(const std::string& playerName, const std::string& opponentName,
                                   std::shared_ptr<const GameplayAnimationParams> params) {
  // Stored before the Params() call below, which would otherwise still read the previous set.
  params_ = std::move(params);
  const int32_t limit = GlobalValues::Constants::MAX_NAME_LENGTH_ALLOWED_SHORT_VERSION;
  if (playerNameTextField)
    playerNameTextField->SetText(GeneralUtils::ClampUserName(playerName, limit));
  if (opponentNameTextField) {
    opponentNameTextField->SetText(GeneralUtils::ClampUserName(opponentName, limit));
  }
  const GameplayAnimationParams& p = Params();
  for (RectTransformAnimator* a :
       {playerTransformAnimator.Get(), opponentTransformAnimator.Get()}) {
    if (a == nullptr) continue;
    a->SetAnimationTime(p.introNameDuration, false);
    a->SetEaseFunction(p.introNameEase, true);
  }
  // Placed at once, so that the names are not seen at their inner positions before
  // PlayIntroduction.
  if (playerTransformAnimator) playerTransformAnimator->Animate(playerOutPosition, true);
  if (opponentTransformAnimator) opponentTransformAnimator->Animate(opponentOutPosition, true);
  if (vsTransformAnimator) {
    vsTransformAnimator->SetAnimationTime(p.introVsDuration, false);
    vsTransformAnimator->SetEaseFunction(p.introScaleVSEase, true);
  }
  if (vsCanvasAnimator) {
    vsCanvasAnimator->SetAnimationTime(p.introVsDuration, false);
    vsCanvasAnimator->SetEaseFunction(p.introAlphaVSEase, true);
    // Alpha 0 is what hides the VS mark until it plays; its scale is left alone here, since
    // PlayIntroduction starts it from vsInitialScale.
    vsCanvasAnimator->Animate(0.f, true);
  }
}

void P_GameplayIntroduction::PlayIntroduction() {
  const GameplayAnimationParams& p = Params();
  if (playerTransformAnimator) {
    playerTransformAnimator->AnimateFrom(playerOutPosition, playerInPosition, p.introNameDelay);
  }
  if (opponentTransformAnimator) {
    opponentTransformAnimator->AnimateFrom(opponentOutPosition, opponentInPosition,
                                           p.introNameDelay);
  }
  // The callback holds a Ref and tests it, because the component may be gone when the animation
  // ends.
  engine::Ref<P_GameplayIntroduction> self(this);
  if (vsTransformAnimator) {
    vsTransformAnimator->AnimateFrom(vsInitialScale, vsMiddleScale, p.introVSDelay, [self] {
      if (self) self->OnVSMiddleComplete();
    });
  }
  // Same delay and duration as the scale, so growth and fade run together. The callback sits on
  // the scale alone, so the next step starts once.
  if (vsCanvasAnimator) vsCanvasAnimator->AnimateFrom(0.f, 1.f, p.introVSDelay);
}

void P_GameplayIntroduction::OnVSMiddleComplete() {
  const GameplayAnimationParams& p = Params();
  engine::Ref<P_GameplayIntroduction> self(this);
  // Needs no null check: this method is reached through a callback of vsTransformAnimator itself.
  vsTransformAnimator->SetEaseFunction(p.introScaleVSEase, true);
  vsTransformAnimator->AnimateWithDuration(vsFinalScale, p.introOutroDuration, p.introOutroDelay,
                                           [self] {
                                             if (self) self->OnVSFinalComplete();
                                           });
}

// Reverses the entrance with one common duration and ease: with the default fields the player name
// goes from -260 to -1200, the VS scale from 1.2 to 0.2 and its alpha from 1 to 0. These times and
// eases stay on the animators, so playing the introduction again needs Setup first.
void P_GameplayIntroduction::OnVSFinalComplete() {
  const GameplayAnimationParams& p = Params();
  auto finish = [&p](AAnimatorHelper* a, float to) {
    if (a == nullptr) return;
    a->SetAnimationTime(p.introFinishDuration, false);
    a->SetEaseFunction(p.introFinishEase, true);
    a->Animate(to, false);
  };
  finish(playerTransformAnimator.Get(), playerOutPosition);
  finish(opponentTransformAnimator.Get(), opponentOutPosition);
  finish(vsTransformAnimator.Get(), vsInitialScale);
  finish(vsCanvasAnimator.Get(), 0.f);
}

}  // namespace zq
