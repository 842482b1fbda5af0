#pragma once

// Golden-picture checks of a drawn frame. The check writes this run's picture beside the test
// binary (ZQ_TEST_BINARY_DIR, else the temporary folder) as <golden stem>.actual.png, rewrites
// the golden picture itself when ZQ_UPDATE_GOLDEN is set, and compares the two: no pixel may
// differ by more than `shade` in a channel (text edges move by a shade between font library
// versions) and, when `faintPixelLimit` is given, at most that many pixels by more than 8.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/render/picture.h"
#include "platform/engine/render/picture_compare.h"

namespace engine::testing_render {

struct GoldenTolerance {
  int shade = 48;
  std::optional<int> faintPixelLimit = 200;
};

inline std::string TestOutputFolder() {
  const char* dir = std::getenv("ZQ_TEST_BINARY_DIR");
  return dir != nullptr ? dir : std::filesystem::temp_directory_path().string();
}

inline void ExpectMatchesGolden(const render::Picture& frame, const std::string& golden,
                                GoldenTolerance tolerance = {}) {
  const std::string actual =
      TestOutputFolder() + "/" + std::filesystem::path(golden).stem().string() + ".actual.png";
  ASSERT_TRUE(frame.WritePng(actual));
  if (std::getenv("ZQ_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(frame.WritePng(golden));
  }
  std::string error;
  std::optional<render::Picture> expected = render::Picture::ReadPng(golden, &error);
  ASSERT_TRUE(expected) << golden << ": " << error;
  render::PictureDifference d = render::ComparePictures(*expected, frame, tolerance.shade);
  EXPECT_TRUE(d.Same()) << golden << ": " << d.Describe() << " (this run's picture: " << actual
                        << ")";
  if (tolerance.faintPixelLimit) {
    EXPECT_LE(render::ComparePictures(*expected, frame, 8).pixelsOver, *tolerance.faintPixelLimit)
        << "see " << actual;
  }
}

// A box of a frame, in pixels: left and top inside, right and bottom outside.
struct PictureBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// As ExpectMatchesGolden, leaving the pixels of `ignored` out of the comparison: for a part of a
// screen that follows the calendar (the golden picture keeps it as drawn the day it was made).
inline void ExpectMatchesGoldenOutside(const render::Picture& frame, const std::string& golden,
                                       GoldenTolerance tolerance, PictureBox ignored) {
  const std::string actual =
      TestOutputFolder() + "/" + std::filesystem::path(golden).stem().string() + ".actual.png";
  ASSERT_TRUE(frame.WritePng(actual));
  if (std::getenv("ZQ_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(frame.WritePng(golden));
  }
  std::string error;
  std::optional<render::Picture> expected = render::Picture::ReadPng(golden, &error);
  ASSERT_TRUE(expected) << golden << ": " << error;
  ASSERT_EQ(expected->Width(), frame.Width()) << golden;
  ASSERT_EQ(expected->Height(), frame.Height()) << golden;
  int over = 0;
  int faint = 0;
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      if (ignored.Holds(x, y)) continue;
      const render::Pixel a = expected->At(x, y);
      const render::Pixel b = frame.At(x, y);
      const int d = std::max(
          {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      over += d > tolerance.shade ? 1 : 0;
      faint += d > 8 ? 1 : 0;
    }
  }
  EXPECT_EQ(over, 0) << golden << " (this run's picture: " << actual << ")";
  if (tolerance.faintPixelLimit) EXPECT_LE(faint, *tolerance.faintPixelLimit) << "see " << actual;
}

}  // namespace engine::testing_render
