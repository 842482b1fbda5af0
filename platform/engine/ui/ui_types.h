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

#include "platform/engine/change_marks.h"
#include "platform/engine/fields.h"
#include "platform/engine/fwd.h"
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

// What a change to a UI element may alter, for the work that reads it (layout, scroll views):
// how it looks only (a colour, an alpha, a fill: no layout reads it), its content (what its
// ancestors' layouts measure: a text, a sprite, a layout setting, a component switched), or its
// placement (its rectangle, and with it its descendants').
enum class UiChange { Look, Content, Placement };

// The change counter of the whole UI tree. Every change a renderer could see (a field of a UI
// element, a rect transform, an element enabled, disabled, moved in the hierarchy or destroyed)
// moves it on, so a renderer that remembers the value it drew at can skip an idle frame:
//
//   if (engine::UiChanges::Version() == drawn_at_) return;  // nothing to draw
//   Draw(); drawn_at_ = engine::UiChanges::Version();
//
// A change made by an element names the element and what it may alter: besides moving the
// counter on, it marks the element's object (engine::ChangeMarks), so that layout work elsewhere
// in the tree can tell it was not concerned. A change naming no element concerns everything.
class UiChanges {
 public:
  static uint64_t Version() { return version_ + ChangeMarks::Reorders(); }
  // Called by code that changes something the UI shows, of no one element: every layout looks
  // again.
  static void Touch();
  // The same for a change of no one element that only alters how things look (a material's
  // property): no layout looks again.
  static void Touch(UiChange change);
  // Called by the UI elements themselves.
  static void Touch(const Component& element, UiChange change);
  // Sets a field a renderer shows, moving the counter on only when the value differs; true when
  // it did.
  template <class T>
  static bool Set(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    Touch();
    return true;
  }
  template <class T>
  static bool Set(T& field, T value, const Component& element, UiChange change) {
    if (field == value) return false;
    field = std::move(value);
    Touch(element, change);
    return true;
  }

 private:
  static inline uint64_t version_ = 1;
};

}  // namespace engine
