/*
 * Works out where a UI tree lies on the screen and which layer it draws in. Scale, area and point
 * conversions start from the root canvas, found by climbing the hierarchy, so a nested canvas
 * answers as its root does. Setters report changes to UiChanges; DriveRootRect, run on enable and
 * in LateUpdate, uses that version, the screen size and the change marks to decide whether the
 * root rect must be set again.
 */
#include "platform/engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/change_marks.h"
#include "platform/engine/device/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/rect_transform.h"

namespace engine {

namespace {

// The nearest enabled canvas strictly above the object, or nullptr.
Canvas* CanvasAbove(const GameObject& go) {
  for (const GameObject* o = go.Parent(); o != nullptr; o = o->Parent()) {
    // Disabled canvases are passed over, so turning off a root makes the nearest canvases below it
    // roots.
    if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->Enabled()) return c;
  }
  return nullptr;
}

// A canvas that is a layer of its own (root or overriding) on the object, or nullptr.
Canvas* LayerCanvasOn(const GameObject& go) {
  Canvas* c = go.GetComponent<Canvas>();
  if (c == nullptr || !c->Enabled()) return nullptr;
  return c->IsRootCanvas() || c->OverrideSorting() ? c : nullptr;
}

void WalkFrom(GameObject& go, const Canvas::Visitor& visitor) {
  const bool descend = visitor.enter ? visitor.enter(go) : true;
  if (descend) {
    for (size_t i = 0; i < go.ChildCount(); ++i) {
      GameObject* child = go.Child(i);
      // The object's own flag is enough: Walk starts only on an object active in the hierarchy,
      // and inactive branches are cut at their top.
      if (!child->ActiveSelf()) continue;
      if (LayerCanvasOn(*child) != nullptr) continue;  // drawn as a layer of its own
      WalkFrom(*child, visitor);
    }
  }
  if (visitor.exit) visitor.exit(go);
}

}  // namespace

void Canvas::DescribeFields(FieldList<Canvas>& f) {
  // These bind straight to the fields, bypassing the setters' checks, which is why ScaleFactor
  // tests the resolution and the match again.
  f.Add("renderMode", &Canvas::render_mode_)
      .Add("sortingOrder", &Canvas::sorting_order_)
      .Add("overrideSorting", &Canvas::override_sorting_)
      .Add("referenceResolution", &Canvas::reference_resolution_)
      .Add("matchWidthOrHeight", &Canvas::match_)
      .Add("scaleWithScreenSize", &Canvas::scale_with_screen_)
      .Add("raycastable", &Canvas::raycastable_)
      .Add("worldCamera", &Canvas::world_camera_);
}

void Canvas::SetRenderMode(RenderMode mode) {
  // Placement is used for settings that can move or resize the root rect, which DriveRootRect
  // looks for; sorting and raycasting use Look.
  UiChanges::Set(render_mode_, mode, *this, UiChange::Placement);
}
void Canvas::SetSortingOrder(int32_t order) {
  UiChanges::Set(sorting_order_, order, *this, UiChange::Look);
}
void Canvas::SetOverrideSorting(bool value) {
  UiChanges::Set(override_sorting_, value, *this, UiChange::Look);
}
void Canvas::SetReferenceResolution(Vector2 size) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;  // a reference size must be positive
  UiChanges::Set(reference_resolution_, size, *this, UiChange::Placement);
}
void Canvas::SetMatchWidthOrHeight(float match) {
  UiChanges::Set(match_, std::clamp(std::isnan(match) ? 0.0f : match, 0.0f, 1.0f), *this,
                 UiChange::Placement);
}
void Canvas::SetScaleWithScreenSize(bool value) {
  UiChanges::Set(scale_with_screen_, value, *this, UiChange::Placement);
}
void Canvas::SetRaycastable(bool value) {
  UiChanges::Set(raycastable_, value, *this, UiChange::Look);
}
void Canvas::SetWorldCamera(Camera* camera) {
  if (world_camera_.Get() == camera) return;
  world_camera_ = camera;
  UiChanges::Touch(*this, UiChange::Placement);
}

bool Canvas::IsRootCanvas() const {
  return CanvasAbove(GetGameObject()) == nullptr;
}

// Climbs canvas by canvas. With root A, overriding B below it and plain C below B, C draws in B's
// layer. The topmost canvas counts as a root, so the climb ends there at the latest.
Canvas* Canvas::LayerCanvas() const {
  const Canvas* c = this;
  while (c != nullptr) {
    if (c->override_sorting_ || c->IsRootCanvas()) return const_cast<Canvas*>(c);
    c = CanvasAbove(c->GetGameObject());
  }
  return nullptr;
}

int32_t Canvas::EffectiveSortingOrder() const {
  const Canvas* layer = LayerCanvas();
  return layer != nullptr ? layer->sorting_order_ : sorting_order_;
}

namespace {
const Canvas& RootOf(const Canvas& c) {
  const Canvas* root = &c;
  while (Canvas* above = CanvasAbove(root->GetGameObject())) root = above;
  return *root;
}
}  // namespace

float Canvas::ScaleFactor() const {
  const Canvas& root = RootOf(*this);
  if (!root.scale_with_screen_) return 1.0f;
  const double sw = std::max(1, Device::ScreenWidth());
  const double sh = std::max(1, Device::ScreenHeight());
  const Vector2 ref = root.reference_resolution_;
  // A template may hold any reference size: one that is not a positive size scales nothing.
  if (!(ref.x > 0.0f) || !(ref.y > 0.0f) || !std::isfinite(ref.x) || !std::isfinite(ref.y)) {
    return 1.0f;
  }
  const double match = std::isnan(root.match_) ? 0.0 : std::clamp(root.match_, 0.0f, 1.0f);
  // Blending logarithms lets doubling and halving cancel out. For a 2160 x 960 screen and a 1080 x
  // 1920 reference, log_w is 1 and log_h is -1; match 0.5 gives 0, so the scale is 1, where a
  // plain average of 2 and 0.5 would give 1.25.
  const double log_w = std::log2(sw / ref.x);
  const double log_h = std::log2(sh / ref.y);
  const double log_scale = log_w + (log_h - log_w) * match;
  return static_cast<float>(std::exp2(log_scale));
}

Rect Canvas::ScreenArea() const {
  const Canvas& root = RootOf(*this);
  const auto sw = static_cast<float>(std::max(1, Device::ScreenWidth()));
  const auto sh = static_cast<float>(std::max(1, Device::ScreenHeight()));
  const Camera* camera = root.world_camera_.Get();
  if (root.render_mode_ != RenderMode::ScreenSpaceCamera || camera == nullptr) {
    return {0.0f, 0.0f, sw, sh};
  }
  // The camera measures from the bottom, this area from the top: on a screen 2400 high, a viewport
  // at y 300 with height 1900 starts at 2400 - 2200 = 200.
  const Rect px = camera->PixelRect();
  // An empty viewport still leaves a canvas of one pixel, as an empty screen does.
  return {px.x, sh - (px.y + px.height), std::max(1.0f, px.width), std::max(1.0f, px.height)};
}

Vector2 Canvas::CanvasSize() const {
  const float f = ScaleFactor();
  const Rect area = ScreenArea();
  return {area.width / f, area.height / f};
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screen) const {
  const float f = ScaleFactor();
  const Rect area = ScreenArea();
  // y is counted up from the area's bottom edge. With scale 2 and an area of 1000 x 2000 at (0,
  // 0), screen point (100, 1900) becomes (50, 50), and CanvasToScreenPoint reverses it.
  return {(screen.x - area.x) / f, (area.y + area.height - screen.y) / f};
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvas) const {
  const float f = ScaleFactor();
  const Rect area = ScreenArea();
  return {area.x + canvas.x * f, area.y + area.height - canvas.y * f};
}

void Canvas::Walk(const Visitor& visitor) const {
  GameObject& go = GetGameObject();
  if (!go.ActiveInHierarchy()) return;
  WalkFrom(go, visitor);
}

std::vector<Canvas*> Canvas::LayersInDrawOrder() {
  std::vector<Canvas*> layers;
  Engine* engine = Engine::Current();
  if (engine == nullptr) return layers;
  for (Canvas* c : engine->FindObjectsOfType<Canvas>()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->IsRootCanvas() || c->override_sorting_) layers.push_back(c);
  }
  // A stable sort keeps canvases of equal order in the sequence FindObjectsOfType gave.
  std::stable_sort(layers.begin(), layers.end(), [](const Canvas* a, const Canvas* b) {
    return a->sorting_order_ < b->sorting_order_;
  });
  return layers;
}

// The root rect follows the screen size, this canvas's settings and the hierarchy above it (a
// canvas there makes this one nested): while none of them changed, it is where it was driven.
void Canvas::DriveRootRect() {
  if (driven_width_ == Device::ScreenWidth() && driven_height_ == Device::ScreenHeight()) {
    // Cheapest test first: an unchanged version means no UI change at all. If it moved but no
    // placement mark concerns this object, the new version is stored so that the next frame can
    // leave here. Epoch 0 skips the mark test, so a canvas not yet driven goes on.
    if (driven_version_ == UiChanges::Version()) return;
    if (driven_epoch_ != 0 && !ChangeMarks::PlacementMarkedAfter(GetGameObject(), driven_epoch_)) {
      driven_version_ = UiChanges::Version();
      return;
    }
  }
  if (IsRootCanvas()) {
    auto* rt = GetGameObject().GetComponent<RectTransform>();
    if (rt == nullptr) rt = GetGameObject().AddComponent<RectTransform>();
    const Vector2 size = CanvasSize();
    // Half the size as the position puts the centre of a 1080 x 1920 canvas at (540, 960).
    rt->DriveRect({0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, size * 0.5f, size);
  }
  // Driving may touch the version: what it leaves is what the next frame compares with.
  driven_version_ = UiChanges::Version();
  driven_epoch_ = ChangeMarks::Close();
  driven_width_ = Device::ScreenWidth();
  driven_height_ = Device::ScreenHeight();
}

void Canvas::OnEnable() {
  // Forgets the last drive, since the hierarchy or settings may have changed while LateUpdate was
  // not running.
  driven_version_ = 0;
  driven_epoch_ = 0;
  DriveRootRect();
  // Canvases below may have been roots until now and must look at their place again.
  UiChanges::Touch(*this, UiChange::Placement);
}

void Canvas::OnDisable() {
  // The reverse of enabling: canvases below may become roots and then have to drive their own
  // rects.
  UiChanges::Touch(*this, UiChange::Placement);
}

void Canvas::LateUpdate() {
  DriveRootRect();
}

void Canvas::OnParentChanged() {
  // A new parent can turn a root into a nested canvas or the other way round.
  UiChanges::Touch(*this, UiChange::Placement);
}

}  // namespace engine
