// Value types shared by the UI elements: rectangles, edge offsets, the UI change counter.
//
// Coordinates: canvas units have their origin at the canvas's bottom-left corner, x to the
// right and y up; a screen-space canvas is 1080 x 1920 units at the reference resolution.
// Screen points are device pixels with the origin at the top-left corner and y down (what a
// window's mouse reports); engine::Canvas converts between the two.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/fields.h"
#include "platform/engine/math.h"

namespace engine {

// An axis-aligned rectangle: x, y is its minimum (bottom-left) corner.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Left, bottom, right and top amounts (nine-slice borders of a sprite).
struct Border {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;

  constexpr bool IsZero() const {
    return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f;
  }
  constexpr bool operator==(const Border&) const = default;
};

// Left, right, top and bottom padding of a layout group, in units.
struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  constexpr bool operator==(const Padding&) const = default;
};

// Where text sits in its rectangle, and where a layout group packs its children.
enum class TextAnchor : int32_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Horizontal fraction (0 left, 0.5 centre, 1 right) and vertical fraction (0 bottom, 1 top).
constexpr Vector2 AnchorFractions(TextAnchor a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

// Templates refuse values of the UI's enums outside their members (a bundle cannot hand the
// renderer a value no switch knows): each declares its member count for base::json.
constexpr int32_t JsonEnumCount(TextAnchor) {
  return static_cast<int32_t>(TextAnchor::LowerRight) + 1;
}

// The change counter of the whole UI tree. Every change a renderer could see (a field of a UI
// element, a rect transform, an element enabled, disabled, moved in the hierarchy or destroyed)
// moves it on, so a renderer that remembers the value it drew at can skip an idle frame:
//
//   if (engine::UiChanges::Version() == drawn_at_) return;  // nothing to draw
//   Draw(); drawn_at_ = engine::UiChanges::Version();
class UiChanges {
 public:
  static uint64_t Version() { return version_; }
  // Called by the UI elements themselves, and by code that changes something they show.
  static void Touch() { ++version_; }
  // Sets a field a renderer shows, moving the counter on only when the value differs; true when
  // it did.
  template <class T>
  static bool Set(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    Touch();
    return true;
  }

 private:
  static inline uint64_t version_ = 1;
};

}  // namespace engine
