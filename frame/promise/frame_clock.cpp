/*
 * Answers frame-number queries from one process-wide function slot, falling back to the engine's
 * count while that slot is empty.
 */
#include "frame/promise/frame_clock.h"

#include <utility>

#include "platform/engine/time.h"

namespace zq {
namespace {

std::function<int32_t()>& Source() {
  static std::function<int32_t()> source;
  return source;
}

}  // namespace

int32_t FrameClock::FrameCount() {
  return Source() ? Source()() : engine::Time::FrameCount();
}

void FrameClock::SetSource(std::function<int32_t()> source) {
  Source() = std::move(source);
}

}  // namespace zq
