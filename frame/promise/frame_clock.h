// FrameClock: the engine frame number as the promises see it. A multi-promise reports its
// aggregated progress at most once per frame and asks this clock which frame it is: the current
// engine's frame count (0 without an engine), unless a test installs a source of its own.
#pragma once

#include <cstdint>
#include <functional>

namespace zq {

class FrameClock {
 public:
  static int32_t FrameCount();
  // Installs the source of frame numbers; an empty function removes it.
  static void SetSource(std::function<int32_t()> source);
};

}  // namespace zq
