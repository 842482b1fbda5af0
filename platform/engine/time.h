// engine::Time: the current engine's frame clock, for game code.
//
// All values are those of the frame being run (set at step 1 of Engine::Tick); they read 0
// when no engine exists. Frame time (Elapsed, DeltaTime) stops while the application has no
// focus; RealtimeSinceStartup runs on.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  // Seconds of this frame, scaled by TimeScale.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  // The number of the frame being run: 1 during the first Tick, 0 before it.
  static int32_t FrameCount();
  static float TimeScale();
  // Negative scales are taken as 0.
  static void SetTimeScale(float scale);
  // Scaled seconds of frame time since start-up.
  static float Elapsed();
  static double ElapsedAsDouble();
  static float UnscaledElapsed();
  // Real seconds since start-up.
  static float RealtimeSinceStartup();
  static double RealtimeSinceStartupAsDouble();
};

}  // namespace engine
