/*
 * Compares two pictures pixel by pixel, row by row, and gathers the count, the bounding box and
 * the worst pixel in a single pass. A size mismatch ends the comparison before any pixel is read,
 * and Describe checks for it first because the box and colours then hold only their defaults.
 */
#include "platform/engine/render/picture_compare.h"

#include <algorithm>
#include <cstdlib>

namespace engine::render {

namespace {
std::string PixelText(Pixel p) {
  // to_string takes the channels as ints, so they print as numbers and not as characters.
  return "rgba(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) +
         "," + std::to_string(p.a) + ")";
}
}  // namespace

PictureDifference ComparePictures(const Picture& expected, const Picture& actual, int tolerance) {
  PictureDifference d;
  d.tolerance = tolerance;
  // Two empty pictures get past this check and, with no pixels to visit, they match.
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height() ||
      expected.Valid() != actual.Valid()) {
    d.sizesDiffer = true;
    // Takes the larger of each side: 10x20 against 15x5 counts 15 * 20 = 300.
    d.pixelsOver = static_cast<int64_t>(std::max(expected.Width(), actual.Width())) *
                   std::max(expected.Height(), actual.Height());
    return d;
  }
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      Pixel e = expected.At(x, y);
      Pixel a = actual.At(x, y);
      int diff = std::max(
          {std::abs(e.r - a.r), std::abs(e.g - a.g), std::abs(e.b - a.b), std::abs(e.a - a.a)});
      // The strict comparison keeps the first of equal maxima, and testing before the tolerance
      // lets a match report its largest difference too.
      if (diff > d.largest) {
        d.largest = diff;
        d.worstX = x;
        d.worstY = y;
        d.expected = e;
        d.actual = a;
      }
      if (diff <= tolerance) continue;
      // The first pixel over the tolerance seeds the box, so the count must not rise until after
      // this test.
      if (d.pixelsOver == 0) {
        d.minX = d.maxX = x;
        d.minY = d.maxY = y;
      } else {
        d.minX = std::min(d.minX, x);
        d.maxX = std::max(d.maxX, x);
        d.minY = std::min(d.minY, y);
        d.maxY = std::max(d.maxY, y);
      }
      ++d.pixelsOver;
    }
  }
  return d;
}

std::string PictureDifference::Describe() const {
  if (sizesDiffer) return "the pictures differ in size";
  if (pixelsOver == 0) {
    return "the pictures match (largest channel difference " + std::to_string(largest) +
           ", tolerance " + std::to_string(tolerance) + ")";
  }
  return std::to_string(pixelsOver) + " pixels differ by more than " + std::to_string(tolerance) +
         " in the box (" + std::to_string(minX) + "," + std::to_string(minY) + ")-(" +
         std::to_string(maxX) + "," + std::to_string(maxY) + "); the largest difference, " +
         std::to_string(largest) + ", is first at (" + std::to_string(worstX) + "," +
         std::to_string(worstY) + "): expected " + PixelText(expected) + ", got " +
         PixelText(actual);
}

}  // namespace engine::render
