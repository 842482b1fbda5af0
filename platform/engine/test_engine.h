// engine::TestEngine: an engine on a fake clock, for tests.
//
// Every frame lasts the fixed delta (1/60 s unless told otherwise) and moves the fake real-time
// clock and the fake UTC date by as much; nothing reads the wall clock. Focus changes are raised
// by the test, and the time spent without focus moves the fake clocks (not the frame time).
//
//   engine::TestEngine engine;
//   auto* go = engine.CreateGameObject("Timer");
//   go->AddComponent<Countdown>(2.0f);
//   ASSERT_TRUE(engine.RunUntil([&] { return done; }, 3.0));
//
// The UTC date starts at 2024-01-01T00:00:00Z (kDefaultUtcStart) unless SetUtcNow moves it.
#pragma once

#include <chrono>
#include <functional>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"

namespace engine {

class TestEngine : public Engine {
 public:
  static constexpr UtcTimePoint kDefaultUtcStart{std::chrono::milliseconds(1704067200000)};

  explicit TestEngine(float fixed_delta = 1.0f / 60.0f, UtcTimePoint utc_start = kDefaultUtcStart);

  float FixedDelta() const { return fixed_delta_; }
  void SetFixedDelta(float delta) { fixed_delta_ = delta; }

  // One frame of the fixed delta.
  void Step();
  void RunFrames(int frames);
  // Runs frames until `done` holds (checked before each frame) or `max_seconds` of frame time
  // (unscaled) have passed; returns whether `done` holds at the end.
  bool RunUntil(const std::function<bool()>& done, double max_seconds);
  // Runs frames for at least this much unscaled frame time.
  void RunFor(double seconds);

  // Moves the fake UTC date (real time since start-up does not jump).
  void SetUtcNow(UtcTimePoint now);
  // Moves both fake clocks without running a frame (time passing between frames).
  void AdvanceClock(double seconds);

  void LoseFocus();
  // Spends `seconds_in_background` without focus (on the fake clocks), then regains focus.
  void RegainFocus(double seconds_in_background);

 private:
  TestEngine(std::unique_ptr<FakeClock> clock, float fixed_delta);

  FakeClock* clock_;
  float fixed_delta_;
};

}  // namespace engine
