// engine::Canvas: the root of a UI tree, drawn and hit-tested as one layer.
//
// A canvas on an object with no canvas above it is a root canvas. In screen space it covers the
// screen: its scaler maps the screen (engine::Device::ScreenWidth/Height) onto the reference
// resolution (1080 x 1920 by default), matching width, height or a blend of them
// (matchWidthOrHeight 0 = width, 1 = height, in between on a logarithmic scale), and it drives
// its own rect transform to that size with its bottom-left corner at canvas point (0, 0).
// In camera mode with a camera set (SetWorldCamera), a root canvas covers the camera's viewport
// instead of the whole screen: the scaler still reads the screen's size, but the canvas size,
// the screen <-> canvas points and the drawing take the viewport (a letterboxed canvas leaves
// bars the renderer does not draw into). The world-space mode is placed like the overlay.
//
// Canvases are drawn back to front by sort order (ties: the one later in the hierarchy walk on
// top); a canvas below another canvas belongs to its parent's layer unless it overrides
// sorting, in which case it is a layer of its own with its own sort order.
//
// Walking for the renderer and the raycaster:
//
//   for (engine::Canvas* c : engine::Canvas::LayersInDrawOrder()) {
//     c->Walk({.enter = [&](GameObject& go) { Draw(go); return true; },
//              .exit = [&](GameObject& go) { PopClip(go); }});
//   }
//
// Template fields: "renderMode", "sortingOrder", "overrideSorting", "referenceResolution",
// "matchWidthOrHeight", "scaleWithScreenSize", "raycastable", "worldCamera".
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

class RectTransform;

enum class RenderMode : int32_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
constexpr int32_t JsonEnumCount(RenderMode) {
  return static_cast<int32_t>(RenderMode::WorldSpace) + 1;
}

class Canvas : public Component {
 public:
  static void DescribeFields(FieldList<Canvas>& fields);

  // What Walk calls for each object of the layer, parents before children, siblings in order.
  // enter returns false to skip the object's children (exit still runs for it).
  struct Visitor {
    std::function<bool(GameObject&)> enter;
    std::function<void(GameObject&)> exit;
  };

  RenderMode GetRenderMode() const { return render_mode_; }
  void SetRenderMode(RenderMode mode);
  int32_t SortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int32_t order);
  bool OverrideSorting() const { return override_sorting_; }
  void SetOverrideSorting(bool value);
  Vector2 ReferenceResolution() const { return reference_resolution_; }
  void SetReferenceResolution(Vector2 size);
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  // False: one canvas unit is one screen pixel (constant pixel size).
  bool ScaleWithScreenSize() const { return scale_with_screen_; }
  void SetScaleWithScreenSize(bool value);
  // Whether the event system hit-tests this canvas's layer at all.
  bool Raycastable() const { return raycastable_; }
  void SetRaycastable(bool value);
  // The camera a camera-mode canvas renders through (its render camera), or nullptr.
  Camera* WorldCamera() const { return world_camera_.Get(); }
  void SetWorldCamera(Camera* camera);

  bool IsRootCanvas() const;
  // The canvas whose layer this one draws in: itself when root or overriding, else the
  // nearest such canvas above.
  Canvas* LayerCanvas() const;
  // The sort order the layer is drawn with: its own when root or overriding, else its
  // layer's.
  int32_t EffectiveSortingOrder() const;

  // Screen pixels per canvas unit (the root canvas's).
  float ScaleFactor() const;
  // Size of the root canvas in canvas units.
  Vector2 CanvasSize() const;
  // The part of the screen the root canvas covers, in screen pixels with the origin top-left:
  // the whole screen, or its camera's viewport in camera mode.
  Rect ScreenArea() const;
  // Screen point (pixels, origin top-left, y down) to canvas units (origin bottom-left, y up),
  // and back.
  Vector2 ScreenToCanvasPoint(Vector2 screen) const;
  Vector2 CanvasToScreenPoint(Vector2 canvas) const;

  // Objects of this layer active in the hierarchy, this canvas's object first, depth first in
  // sibling order; sub-trees of overriding canvases (other layers) are left out.
  void Walk(const Visitor& visitor) const;

  // Every live layer canvas (root or overriding, active and enabled), back to front.
  static std::vector<Canvas*> LayersInDrawOrder();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnParentChanged() override;

 private:
  friend class RectTransform;
  // Sets the root canvas's rect transform to the canvas size. What that size comes from (the
  // screen, this canvas's settings, the hierarchy, a camera) changes the screen size or the UI
  // version, so a frame with neither changed skips it.
  void DriveRootRect();

  RenderMode render_mode_ = RenderMode::ScreenSpaceOverlay;
  int32_t sorting_order_ = 0;
  bool override_sorting_ = false;
  Vector2 reference_resolution_{1080.0f, 1920.0f};
  float match_ = 0.5f;
  bool scale_with_screen_ = true;
  bool raycastable_ = true;
  Ref<Camera> world_camera_;
  // What the root rect was last driven for: the screen size, the UI version looked at, and the
  // epoch of the change marks (0: not driven yet).
  int32_t driven_width_ = -1;
  int32_t driven_height_ = -1;
  uint64_t driven_version_ = 0;
  uint64_t driven_epoch_ = 0;
};

}  // namespace engine
