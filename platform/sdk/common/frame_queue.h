// sdk::FrameQueue: callbacks that run on a later frame of the current engine.
//
// The SDK stand-ins answer through one of these, as a real SDK answers from its own thread on
// a later frame: a callback posted during frame N (or between frames N and N+1) runs in the
// early-systems step of frame N+1 at the soonest, never inside the call that posted it.
//
//   sdk::FrameQueue queue("ads");
//   queue.Post([this] { listener_->OnRewardedVideoLoaded(false); });       // next frame
//   queue.PostAfter(3.0, [this] { listener_->OnRewardedVideoFinished(); }); // 3 s of frame time
//
// Callbacks run in the order they became due, ties in posting order. Destroying the queue
// drops the callbacks not yet run (a callback may destroy its own queue: the rest are
// dropped). Times are the engine's unscaled frame time, so TestEngine drives them.
//
// Not for: game code (routines and frame callbacks are the game's tools). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sdk {

class FrameQueue {
 public:
  // `name` only labels the engine's early system ("sdk.<name>#<n>").
  explicit FrameQueue(std::string name);
  ~FrameQueue();
  FrameQueue(const FrameQueue&) = delete;
  FrameQueue& operator=(const FrameQueue&) = delete;

  // Runs `callback` on the next frame. Needs a current engine (a programming error otherwise).
  void Post(std::function<void()> callback);
  // Runs `callback` on the first frame after this one at which `seconds` of unscaled frame time
  // have passed since now (0 or less: the next frame).
  void PostAfter(double seconds, std::function<void()> callback);

  // Drops every callback not yet run.
  void Clear();
  // Callbacks posted and not yet run.
  size_t PendingCount() const;

 private:
  struct State;
  void EnsureRegistered();

  std::string name_;
  std::shared_ptr<State> state_;
};

}  // namespace sdk
