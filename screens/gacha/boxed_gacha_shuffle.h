// BoxedGachaShuffle: the animation the boxed gacha panel runs on all its card slots together.
// The cards pop in face up; Start turns them face down, flies them out in a fan, brings them
// together at the centre and back to their slots; Skip jumps straight to the end. Each phase
// waits for every card: a counter set to the number of cards, one step callback per card
// (replacing the previous phase's), and only the report that brings the counter to 0 moves on.
//
//   shuffle.Setup(cards, params, {.onPoppedIn = [&] { ShowTouchToStart(); },
//                                 .onShuffleOver = [&] { StartPicking(); }});
//   shuffle.PopIn();
//   shuffle.Start();   // the first touch
//   shuffle.Skip();    // a second touch while it runs
//
// The random delays and the fan draw from the shuffle's own generator, seeded at Setup: the same
// seed (the panel takes one from the box's cards) plays the same shuffle.
// Once the shuffle is over no card holds a step callback.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "screens/gacha/p_boxed_gacha_card_container.h"
#include "ui/libraries/boxed_gacha_animation_params.h"

namespace zq {

class BoxedGachaShuffle {
 public:
  enum class EPhase : int32_t {
    Idle,
    PoppingIn,
    WaitingForStart,
    Flipping,
    MovingOut,
    MovingBack,
    Over
  };

  struct Hooks {
    std::function<void()> onPoppedIn;
    // After the start: the skip becomes the continue button's action, MixUnits plays.
    std::function<void()> onStarted;
    // A skip: the continue button goes, MixUnits stops.
    std::function<void()> onSkipped;
    std::function<void()> onShuffleOver;
  };

  void Setup(std::vector<engine::Ref<P_BoxedGachaCardContainer>> cards,
             const BoxedGachaAnimationParams& params, Hooks hooks, uint32_t seed);
  // Uniform in [min, max], from the shuffle's generator.
  float Range(float min, float max);
  void PopIn();
  void Start();
  void Skip();
  // Drops every step callback and stops the cards (the panel is recycled).
  void Reset();

  EPhase Phase() const { return phase_; }
  int32_t AnimationCounter() const { return animationCounter_; }
  const std::vector<engine::Vector2>& RestingPositions() const { return resting_; }

 private:
  using Handler = void (BoxedGachaShuffle::*)();
  // Sets the counter and gives every card `handler` as its only step callback.
  void Arm(Handler handler);
  // One card's report: true for the one that brings the counter to 0.
  bool Report();
  void OnPoppedIn();
  void OnFlipped();
  void OnAtCentre();
  void OnBack();
  void Finish();

  std::vector<engine::Ref<P_BoxedGachaCardContainer>> cards_;
  std::vector<engine::Vector2> resting_;
  BoxedGachaAnimationParams params_;
  Hooks hooks_;
  EPhase phase_ = EPhase::Idle;
  int32_t animationCounter_ = 0;
  uint64_t run_ = 0;
  std::mt19937 random_;
};

}  // namespace zq
