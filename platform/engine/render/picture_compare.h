// engine::render::ComparePictures: how two pictures differ, for golden-picture tests and the
// window's check against the renderer.
//
//   PictureDifference d = ComparePictures(expected, actual, 8);
//   EXPECT_TRUE(d.Same()) << d.Describe();
//
// Two pixels differ when one of their straight RGBA channels differs by more than `tolerance`
// (0..255). The result says how many pixels differ, the box around them, the largest channel
// difference and the first pixel where it is found, with both colours. Pictures of different
// sizes differ everywhere, and the description says so.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/render/picture.h"

namespace engine::render {

struct PictureDifference {
  bool sizesDiffer = false;
  int64_t pixelsOver = 0;  // pixels with a channel over the tolerance
  int tolerance = 0;
  // The box around the differing pixels (inclusive), when pixelsOver > 0.
  int minX = 0, minY = 0, maxX = -1, maxY = -1;
  // The largest channel difference, where it is first found and the two colours there.
  int largest = 0;
  int worstX = 0, worstY = 0;
  Pixel expected;
  Pixel actual;

  bool Same() const { return !sizesDiffer && pixelsOver == 0; }
  // One line for a test's failure message.
  std::string Describe() const;
};

PictureDifference ComparePictures(const Picture& expected, const Picture& actual, int tolerance);

}  // namespace engine::render
