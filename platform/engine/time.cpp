/*
 * Forwards each clock query to the engine that Engine::Current() returns, looked up anew on each
 * call, so nothing is cached here. Without an engine the queries give a fixed fallback, so callers
 * need no check of their own.
 */
#include "platform/engine/time.h"

#include "platform/engine/engine.h"

namespace engine {

float Time::DeltaTime() {
  const Engine* e = Engine::Current();
  return e != nullptr ? e->DeltaTime() : 0.0f;
}

float Time::UnscaledDeltaTime() {
  const Engine* e = Engine::Current();
  return e != nullptr ? e->UnscaledDeltaTime() : 0.0f;
}

int32_t Time::FrameCount() {
  const Engine* e = Engine::Current();
  return e != nullptr ? e->FrameCount() : 0;
}

// The fallback is 1, so code that multiplies by the scale keeps its normal speed without an
// engine.
float Time::TimeScale() {
  const Engine* e = Engine::Current();
  return e != nullptr ? e->TimeScale() : 1.0f;
}

// Without an engine the scale is dropped, not kept for one created later.
void Time::SetTimeScale(float scale) {
  if (Engine* e = Engine::Current()) e->SetTimeScale(scale);
}

// Narrowing costs precision in long sessions: from 131072 s on, neighbouring floats lie 1/64 s
// apart.
float Time::Elapsed() {
  return static_cast<float>(ElapsedAsDouble());
}

double Time::ElapsedAsDouble() {
  const Engine* e = Engine::Current();
  return e != nullptr ? e->ElapsedTime() : 0.0;
}

float Time::UnscaledElapsed() {
  const Engine* e = Engine::Current();
  return e != nullptr ? static_cast<float>(e->UnscaledElapsedTime()) : 0.0f;
}

float Time::RealtimeSinceStartup() {
  return static_cast<float>(RealtimeSinceStartupAsDouble());
}

double Time::RealtimeSinceStartupAsDouble() {
  const Engine* e = Engine::Current();
  return e != nullptr ? e->RealtimeSinceStartup() : 0.0;
}

}  // namespace engine
