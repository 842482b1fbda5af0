/*
 * Drives an Engine by hand on a fake clock, so that time moves only when a test asks. Step is the
 * single place that runs a frame, and the Run methods repeat it; the other methods move the clock
 * or raise focus changes without a frame.
 */
#include "platform/engine/test_engine.h"

#include <utility>

namespace engine {

TestEngine::TestEngine(float fixed_delta, UtcTimePoint utc_start)
    : TestEngine(std::make_unique<FakeClock>(utc_start), fixed_delta) {}

TestEngine::TestEngine(std::unique_ptr<FakeClock> clock, float fixed_delta)
    : Engine(std::move(clock)), fixed_delta_(fixed_delta) {
  // The engine owns the clock; this pointer only keeps its real type, which the constructor's
  // parameter guarantees.
  clock_ = static_cast<FakeClock*>(&Clock());
}

void TestEngine::Step() {
  // The clock moves first, so code run by the tick reads the time at the end of the step.
  clock_->Advance(fixed_delta_);
  Tick(fixed_delta_);
}

void TestEngine::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

bool TestEngine::RunUntil(const std::function<bool()>& done, double max_seconds) {
  double spent = 0.0;
  while (!done()) {
    // A small tolerance so that 60 frames of 1/60 f make one second.
    if (spent >= max_seconds - 1e-6) return false;
    Step();
    spent += fixed_delta_;
  }
  return true;
}

void TestEngine::RunFor(double seconds) {
  double spent = 0.0;
  // RunFor(0.04) at 1/60 s runs three frames, about 0.05 s, as two reach only 0.033.
  while (spent < seconds - 1e-6) {
    Step();
    spent += fixed_delta_;
  }
}

void TestEngine::SetUtcNow(UtcTimePoint now) {
  clock_->SetUtcNow(now);
}

void TestEngine::AdvanceClock(double seconds) {
  clock_->Advance(seconds);
}

void TestEngine::LoseFocus() {
  NotifyFocusLost();
}

void TestEngine::RegainFocus(double seconds_in_background) {
  // The time away is added first, so focus handlers can already measure it.
  clock_->Advance(seconds_in_background);
  NotifyFocusRegained();
}

}  // namespace engine
