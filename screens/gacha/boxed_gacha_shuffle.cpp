/*
 * Runs the card shuffle as a chain of animation steps: pop in, wait for Start, flip, move out,
 * move back, over. Each step arms a shared counter and a handler on the cards, then starts their
 * animations; the last card to report moves the chain on. Setup must come first, and Skip cuts
 * from any step after Start straight to the final positions. Hooks tell the owner when the cards
 * are in, started, skipped and done.
 */
#include "screens/gacha/boxed_gacha_shuffle.h"

#include <utility>

#include "platform/engine/game_object.h"

namespace zq {

void BoxedGachaShuffle::Setup(std::vector<engine::Ref<P_BoxedGachaCardContainer>> cards,
                              const BoxedGachaAnimationParams& params, Hooks hooks, uint32_t seed) {
  // Must run before the cards are replaced, since it detaches the callbacks that the previous
  // cards hold to this object.
  Reset();
  random_.seed(seed);
  cards_ = std::move(cards);
  for (auto& card : cards_) {
    if (card) card->SetRandom([this](float min, float max) { return Range(min, max); });
  }
  params_ = params;
  hooks_ = std::move(hooks);
  resting_.clear();
  // Null cards get a placeholder so that resting_ keeps the same indexes as cards_.
  for (auto& card : cards_) {
    resting_.push_back(card ? card->GetCurrentPosition() : engine::Vector2{});
  }
}

float BoxedGachaShuffle::Range(float min, float max) {
  const uint32_t bits = static_cast<uint32_t>(random_());
  // Scales a 32-bit draw to 0..1 with both ends reachable: 0 gives min, 4294967295 gives max. The
  // same seed and order of calls repeat the same delays.
  const float unit = static_cast<float>(bits) / 4294967295.0f;
  return min + (max - min) * unit;
}

void BoxedGachaShuffle::Reset() {
  // A new run number makes handlers armed earlier return at once, even if stopping an animation
  // still reports a completion.
  ++run_;
  for (auto& card : cards_) {
    if (!card) continue;
    card->SetOnAnimationStepComplete(nullptr);
    card->SetRandom(nullptr);
    card->StopAnimations();
  }
  phase_ = EPhase::Idle;
  animationCounter_ = 0;
}

// Call this before starting a step's animations, so that no completion is missed. It replaces the
// handler and count of the previous step.
void BoxedGachaShuffle::Arm(Handler handler) {
  animationCounter_ = static_cast<int32_t>(cards_.size());
  const uint64_t run = run_;
  for (auto& card : cards_) {
    if (!card) continue;
    card->SetOnAnimationStepComplete([this, handler, run] {
      if (run_ != run) return;
      (this->*handler)();
    });
  }
}

// True only for the report that brings the counter from 1 to 0; with five cards, the fifth.
// Further reports are ignored.
bool BoxedGachaShuffle::Report() {
  if (animationCounter_ <= 0) return false;
  return --animationCounter_ == 0;
}

void BoxedGachaShuffle::PopIn() {
  phase_ = EPhase::PoppingIn;
  Arm(&BoxedGachaShuffle::OnPoppedIn);
  for (auto& card : cards_) {
    if (!card) continue;
    card->PopIn(params_.delayToStart + Range(0.f, params_.popInDelay));
    card->SetButtonEnabled(false);
  }
  // With no cards nobody would report, so the step completes directly; the handler then skips
  // Report, which returns false at a zero count.
  if (cards_.empty()) OnPoppedIn();
}

void BoxedGachaShuffle::OnPoppedIn() {
  if (!cards_.empty() && !Report()) return;
  for (auto& card : cards_) {
    if (card) card->SetOnAnimationStepComplete(nullptr);
  }
  phase_ = EPhase::WaitingForStart;
  if (hooks_.onPoppedIn) hooks_.onPoppedIn();
}

void BoxedGachaShuffle::Start() {
  if (phase_ != EPhase::WaitingForStart) return;
  phase_ = EPhase::Flipping;
  // Positions are taken again now that the cards have popped in; these are the places they return
  // to after the shuffle.
  resting_.clear();
  for (auto& card : cards_) {
    resting_.push_back(card ? card->GetCurrentPosition() : engine::Vector2{});
  }
  Arm(&BoxedGachaShuffle::OnFlipped);
  for (auto& card : cards_) {
    if (card) card->RotateShowBackground(Range(0.f, params_.flipDelay));
  }
  if (hooks_.onStarted) hooks_.onStarted();
  if (cards_.empty()) Finish();
}

void BoxedGachaShuffle::OnFlipped() {
  if (!Report()) return;
  phase_ = EPhase::MovingOut;
  Arm(&BoxedGachaShuffle::OnAtCentre);
  for (size_t i = 0; i < cards_.size(); ++i) {
    P_BoxedGachaCardContainer* card = cards_[i].Get();
    if (!card) continue;
    card->RemoveUnit();
    // Cards leave one after another: with a delay of 0.1, card 0 starts at 0 and card 3 at 0.3.
    card->MoveOut(params_.moveOutDelay * static_cast<float>(i), static_cast<int32_t>(i));
  }
}

void BoxedGachaShuffle::OnAtCentre() {
  if (!Report()) return;
  phase_ = EPhase::MovingBack;
  Arm(&BoxedGachaShuffle::OnBack);
  const int32_t n = static_cast<int32_t>(cards_.size());
  for (size_t i = 0; i < cards_.size(); ++i) {
    P_BoxedGachaCardContainer* card = cards_[i].Get();
    if (!card) continue;
    // The card drawn on top (the last sibling) returns first.
    const int32_t stacking = card->GetGameObject().SiblingIndex();
    // With five cards, sibling index 4 waits 0 delays and index 0 waits 4. The target comes from
    // the card's own index, not its stacking.
    card->MoveBackToPosition(resting_[i],
                             params_.moveBackDelay * static_cast<float>(n - 1 - stacking));
  }
}

void BoxedGachaShuffle::OnBack() {
  if (!Report()) return;
  Finish();
}

void BoxedGachaShuffle::Skip() {
  if (phase_ != EPhase::Flipping && phase_ != EPhase::MovingOut && phase_ != EPhase::MovingBack) {
    return;
  }
  if (hooks_.onSkipped) hooks_.onSkipped();
  phase_ = EPhase::MovingBack;
  // Rearming drops the interrupted step's count: if two of five cards had flipped, the counter
  // goes from 3 back to 5 and the cards now report to OnBack.
  Arm(&BoxedGachaShuffle::OnBack);
  for (size_t i = 0; i < cards_.size(); ++i) {
    P_BoxedGachaCardContainer* card = cards_[i].Get();
    if (!card) continue;
    // Repeated here because a skip during the flip comes before OnFlipped has removed the units.
    card->RemoveUnit();
    card->MoveToFinalPosition(resting_[i]);
  }
}

void BoxedGachaShuffle::Finish() {
  phase_ = EPhase::Over;
  for (auto& card : cards_) {
    if (card) card->SetOnAnimationStepComplete(nullptr);
  }
  // Called last, with the phase already set and the cards detached, so a hook that calls Setup
  // again finds nothing left to overwrite its new state.
  if (hooks_.onShuffleOver) hooks_.onShuffleOver();
}

}  // namespace zq
