// engine::RectTransform: the rectangle of a UI object, placed relative to its parent's.
//
// Each UI object carries one. Its rectangle is set by anchors (two points of the parent's
// rectangle, in fractions of it), a size delta (what the rectangle adds to the distance between
// the anchors), a pivot (the point of its own rectangle, in fractions, that the anchored
// position places and that rotation and scale turn around) and the anchored position (the
// pivot's offset from the anchor reference point). With both anchors at one point, the size
// delta is simply the size.
//
//   parent rect P (relative to the parent's pivot), parent size S
//   size            = (anchorMax - anchorMin) * S + sizeDelta
//   anchor ref      = P.min + Lerp(anchorMin, anchorMax, pivot) * S
//   localPosition   = anchor ref + anchoredPosition      (x, y; z is kept as set)
//   rect            = (-pivot * size, size)               (relative to its own pivot)
//
// A point of this rectangle goes to the parent's space as localPosition + Rotate(scale * p)
// (rotation about z, in degrees, counter-clockwise); the chain up to the root canvas gives
// canvas units (see ui_types.h). An object without a rect transform between two others passes
// its parent's rectangle through unchanged. A root canvas drives its own rect transform to the
// canvas size.
//
//   auto* rt = go->AddComponent<engine::RectTransform>();
//   rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});   // top centre of the parent
//   rt->SetPivot({0.5f, 1.0f});
//   rt->SetSizeDelta({400, 120});
//   rt->SetAnchoredPosition({0, -40});
//   engine::Rect r = rt->WorldRect();              // in canvas units
//
// Template fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta",
// "localPositionZ", "localEulerAngles", "localScale".
#pragma once

#include <array>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

// The axis-aligned rectangle that holds four points (a rect transform's corners, in any space).
Rect BoundingRect(const std::array<Vector2, 4>& corners);

class Canvas;

class RectTransform : public Component {
 public:
  static void DescribeFields(FieldList<RectTransform>& fields);

  // The rect transform of the nearest ancestor that has one, or nullptr.
  RectTransform* ParentRect() const;

  Vector2 AnchorMin() const { return anchor_min_; }
  Vector2 AnchorMax() const { return anchor_max_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 AnchoredPosition() const { return anchored_position_; }
  void SetAnchoredPosition(Vector2 v);
  Vector2 SizeDelta() const { return size_delta_; }
  void SetSizeDelta(Vector2 v);
  // Sets the size along one axis (0 x, 1 y) from the anchors: the size delta that gives it.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle relative to this object's pivot, in its own (unscaled) units.
  Rect GetRect() const;
  Vector2 Size() const { return GetRect().Size(); }

  // Position of the pivot in the parent's space (relative to the parent's pivot).
  Vector3 LocalPosition() const;
  // Moves the pivot there: the anchored position changes, z is kept.
  void SetLocalPosition(Vector3 p);
  // Degrees about x, y, z; only z turns the rectangle on screen.
  Vector3 LocalEulerAngles() const { return euler_; }
  void SetLocalEulerAngles(Vector3 v);
  Vector3 LocalScale() const { return scale_; }
  void SetLocalScale(Vector3 v);

  // --- canvas space (units of the root canvas, origin bottom-left, y up)
  // The pivot's position.
  Vector3 WorldPosition() const;
  // Moves the pivot to this canvas point (x, y; z kept local).
  void SetWorldPosition(Vector3 p);
  // Corners bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> WorldCorners() const;
  // The axis-aligned bounds of the corners (the rectangle itself without rotation).
  Rect WorldRect() const;
  // Product of the scales up to the canvas, and sum of the z rotations.
  Vector2 LossyScale() const;
  float WorldRotation() const;

  // Canvas point to this rectangle's space (relative to the pivot), and back. A point cannot
  // be brought in under a zero scale: LocalPoint returns false then.
  bool WorldToLocal(Vector2 world, Vector2& local) const;
  Vector2 LocalToWorld(Vector2 local) const;
  // Whether the canvas point lies inside the rectangle (edges included).
  bool ContainsWorldPoint(Vector2 world) const;

  // The root canvas above (or on) this object, or nullptr.
  Canvas* RootCanvas() const;

  // Set by the root canvas and by layout groups (they drive children's rectangles).
  void DriveRect(Vector2 anchor_min, Vector2 anchor_max, Vector2 pivot, Vector2 anchored_position,
                 Vector2 size_delta);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;

 private:
  // Maps a point of this rectangle's space to the parent's space.
  Vector2 ToParent(Vector2 p) const;
  bool FromParent(Vector2 p, Vector2& out) const;
  Rect ParentRectOrEmpty() const;
  Vector2 AnchorReference() const;

  Vector2 anchor_min_{0.5f, 0.5f};
  Vector2 anchor_max_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchored_position_;
  Vector2 size_delta_{100.0f, 100.0f};
  float local_z_ = 0.0f;
  Vector3 euler_;
  Vector3 scale_{1.0f, 1.0f, 1.0f};

  // GetRect and WorldRect as last computed. Everything they come from (this object's and its
  // parents' fields, the hierarchy, the canvases, the screen) changes the UI version or the
  // screen size, so an answer stands while both do. A copy starts with nothing remembered.
  struct Remembered {
    Remembered() = default;
    Remembered(const Remembered&) {}
    Remembered& operator=(const Remembered&) {
      version = 0;
      return *this;
    }
    bool Holds(uint64_t v, int32_t w, int32_t h) const {
      return version == v && width == w && height == h;
    }
    uint64_t version = 0;
    int32_t width = 0;
    int32_t height = 0;
    Rect rect;
  };
  mutable Remembered local_rect_;
  mutable Remembered world_rect_;
};

// A new object under `parent` (or at the root of the active scene) with a rect transform
// stretched over the parent's rectangle; returns the rect transform.
RectTransform* CreateUiObject(std::string name, GameObject* parent = nullptr);

}  // namespace engine
