/*
 * Computes UI rectangles and converts points between a rectangle's own space, its parent's space
 * and canvas space. Setters store fields through UiChanges, whose version tells GetRect and
 * WorldRect when a remembered result is out of date. Sizes are resolved on demand by asking
 * ParentRect, which recurses up to the root canvas or to an object without a parent rectangle.
 * Point conversions climb or descend the same chain with ToParent and FromParent, which must stay
 * exact inverses of each other. A root canvas ends the chain and takes its rectangle from the
 * canvas size, not from its own fields.
 */
#include "platform/engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/engine/device/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/ui_components.h"

namespace engine {

namespace {

// The UI element types register themselves once this file is linked in.
const bool kUiComponentsRegistered = (RegisterUiComponents(), true);

// Turns counter-clockwise: (1, 0) by 90 degrees gives (0, 1). Zero degrees returns the point
// unchanged, free of rounding.
Vector2 Rotate(Vector2 p, float degrees) {
  if (degrees == 0.0f) return p;
  const double rad = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  const auto c = static_cast<float>(std::cos(rad));
  const auto s = static_cast<float>(std::sin(rad));
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}

// The root canvas on this very object (not below another canvas), or nullptr.
Canvas* RootCanvasOn(const GameObject& go) {
  // A disabled or nested canvas does not count, so its rectangle is laid out from its anchors like
  // any other.
  Canvas* c = go.GetComponent<Canvas>();
  return c != nullptr && c->Enabled() && c->IsRootCanvas() ? c : nullptr;
}

}  // namespace

void RectTransform::DescribeFields(FieldList<RectTransform>& f) {
  (void)kUiComponentsRegistered;
  f.Add("anchorMin", &RectTransform::anchor_min_)
      .Add("anchorMax", &RectTransform::anchor_max_)
      .Add("pivot", &RectTransform::pivot_)
      .Add("anchoredPosition", &RectTransform::anchored_position_)
      .Add("sizeDelta", &RectTransform::size_delta_)
      .Add("localPositionZ", &RectTransform::local_z_)
      .Add("localEulerAngles", &RectTransform::euler_)
      .Add("localScale", &RectTransform::scale_);
}

RectTransform* RectTransform::ParentRect() const {
  // The chain ends at a root canvas even if objects with rectangles stand above it.
  if (RootCanvasOn(GetGameObject()) != nullptr) return nullptr;
  for (GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent()) {
    if (auto* rt = o->GetComponent<RectTransform>()) return rt;
  }
  return nullptr;
}

void RectTransform::SetAnchorMin(Vector2 v) {
  UiChanges::Set(anchor_min_, v, *this, UiChange::Placement);
}
void RectTransform::SetAnchorMax(Vector2 v) {
  UiChanges::Set(anchor_max_, v, *this, UiChange::Placement);
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  UiChanges::Set(anchor_min_, min, *this, UiChange::Placement);
  UiChanges::Set(anchor_max_, max, *this, UiChange::Placement);
}
void RectTransform::SetPivot(Vector2 v) {
  UiChanges::Set(pivot_, v, *this, UiChange::Placement);
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  UiChanges::Set(anchored_position_, v, *this, UiChange::Placement);
}
void RectTransform::SetSizeDelta(Vector2 v) {
  UiChanges::Set(size_delta_, v, *this, UiChange::Placement);
}
void RectTransform::SetLocalEulerAngles(Vector3 v) {
  UiChanges::Set(euler_, v, *this, UiChange::Placement);
}
void RectTransform::SetLocalScale(Vector3 v) {
  UiChanges::Set(scale_, v, *this, UiChange::Placement);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  // Solves the size formula of GetRect for the size delta. In a parent 800 wide with anchors at
  // 0.25 and 0.75, a width of 300 needs 300 - 400 = -100. The delta stays fixed afterwards, so a
  // stretched rectangle changes size again when its parent does.
  const Vector2 parent = ParentRectOrEmpty().Size();
  Vector2 delta = size_delta_;
  if (axis == 0) {
    delta.x = size - (anchor_max_.x - anchor_min_.x) * parent.x;
  } else {
    delta.y = size - (anchor_max_.y - anchor_min_.y) * parent.y;
  }
  SetSizeDelta(delta);
}

// Local z, rotation and scale are left as they are.
void RectTransform::DriveRect(Vector2 anchor_min, Vector2 anchor_max, Vector2 pivot,
                              Vector2 anchored_position, Vector2 size_delta) {
  UiChanges::Set(anchor_min_, anchor_min, *this, UiChange::Placement);
  UiChanges::Set(anchor_max_, anchor_max, *this, UiChange::Placement);
  UiChanges::Set(pivot_, pivot, *this, UiChange::Placement);
  UiChanges::Set(anchored_position_, anchored_position, *this, UiChange::Placement);
  UiChanges::Set(size_delta_, size_delta, *this, UiChange::Placement);
}

Rect RectTransform::ParentRectOrEmpty() const {
  RectTransform* parent = ParentRect();
  return parent != nullptr ? parent->GetRect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const {
  const Rect p = ParentRectOrEmpty();
  const Vector2 s = p.Size();
  const Vector2 a_min = p.Min() + Mul(anchor_min_, s);
  const Vector2 a_max = p.Min() + Mul(anchor_max_, s);
  // The pivot picks the point between the anchors. In a parent running from -400 to 400, anchors 0
  // and 1 with pivot 0.25 give -200; when both anchors coincide the pivot makes no difference.
  return {Lerp(a_min.x, a_max.x, pivot_.x), Lerp(a_min.y, a_max.y, pivot_.y)};
}

Rect RectTransform::GetRect() const {
  // The version is read before the work, so a change made during it leaves the stored answer out
  // of date instead of wrongly current.
  const uint64_t version = UiChanges::Version();
  const int32_t w = Device::ScreenWidth();
  const int32_t h = Device::ScreenHeight();
  if (local_rect_.Holds(version, w, h)) return local_rect_.rect;
  Rect rect;
  if (Canvas* root = RootCanvasOn(GetGameObject())) {
    const Vector2 size = root->CanvasSize();
    // The rectangle is centred on the origin whatever the pivot field says; LocalPosition adds the
    // same half size back.
    rect = {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
  } else {
    const Vector2 parent = ParentRectOrEmpty().Size();
    // In a parent 800 wide, anchors 0 and 1 with a size delta of -40 give a width of 760, and
    // pivot 0.5 puts the left edge at -380.
    const Vector2 size = Mul(anchor_max_ - anchor_min_, parent) + size_delta_;
    rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  }
  local_rect_.rect = rect;
  local_rect_.version = version;
  local_rect_.width = w;
  local_rect_.height = h;
  return rect;
}

Vector3 RectTransform::LocalPosition() const {
  if (Canvas* root = RootCanvasOn(GetGameObject())) {
    const Vector2 size = root->CanvasSize();
    // Half the canvas size puts the canvas's bottom-left corner at the canvas space origin: for a
    // width of 1920, -960 + 960 = 0.
    return {0.5f * size.x, 0.5f * size.y, 0.0f};
  }
  const Vector2 p = AnchorReference() + anchored_position_;
  return {p.x, p.y, local_z_};
}

void RectTransform::SetLocalPosition(Vector3 p) {
  UiChanges::Set(local_z_, p.z, *this, UiChange::Placement);
  // Inverts LocalPosition by taking the anchor reference off again. The anchors themselves do not
  // move.
  SetAnchoredPosition(p.XY() - AnchorReference());
}

Vector2 RectTransform::ToParent(Vector2 p) const {
  if (RootCanvasOn(GetGameObject()) != nullptr) return p + LocalPosition().XY();
  // The order is scale, rotate, then move. With scale 2 and a turn of 90 degrees, (10, 0) becomes
  // (0, 20) before the position is added.
  return LocalPosition().XY() + Rotate(Mul(p, scale_.XY()), euler_.z);
}

bool RectTransform::FromParent(Vector2 p, Vector2& out) const {
  if (RootCanvasOn(GetGameObject()) != nullptr) {
    out = p - LocalPosition().XY();
    return true;
  }
  // A zero scale flattens the rectangle, so no single source point exists; out is left untouched.
  if (scale_.x == 0.0f || scale_.y == 0.0f) return false;
  // Undoes ToParent backwards: take off the position, turn back, then divide by the scale. Another
  // order would give wrong points once rotation and uneven scale meet.
  const Vector2 d = Rotate(p - LocalPosition().XY(), -euler_.z);
  out = {d.x / scale_.x, d.y / scale_.y};
  return true;
}

Vector2 RectTransform::LocalToWorld(Vector2 local) const {
  Vector2 p = local;
  for (const RectTransform* rt = this; rt != nullptr; rt = rt->ParentRect()) p = rt->ToParent(p);
  return p;
}

// Through the outermost rect first, down to this one (without a list of the chain: scroll views
// ask this every time the UI changes).
bool RectTransform::WorldToLocal(Vector2 world, Vector2& local) const {
  // The outermost rectangle has no parent and so starts from the canvas point itself.
  Vector2 p = world;
  if (const RectTransform* parent = ParentRect()) {
    if (!parent->WorldToLocal(world, p)) return false;
  }
  if (!FromParent(p, p)) return false;
  // Written on success alone, so a caller's value survives a failed conversion.
  local = p;
  return true;
}

Vector3 RectTransform::WorldPosition() const {
  const Vector2 p = LocalToWorld({0.0f, 0.0f});
  return {p.x, p.y, local_z_};
}

void RectTransform::SetWorldPosition(Vector3 p) {
  // Without a parent rectangle, the canvas point already is the parent-space point.
  Vector2 target = p.XY();
  if (RectTransform* parent = ParentRect()) {
    // A zero scale above makes the target unreachable, and the object stays where it is.
    if (!parent->WorldToLocal(p.XY(), target)) return;
  }
  SetAnchoredPosition(target - AnchorReference());
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
  const Rect r = GetRect();
  return {LocalToWorld({r.xMin(), r.yMin()}), LocalToWorld({r.xMin(), r.yMax()}),
          LocalToWorld({r.xMax(), r.yMax()}), LocalToWorld({r.xMax(), r.yMin()})};
}

Rect RectTransform::WorldRect() const {
  const uint64_t version = UiChanges::Version();
  const int32_t w = Device::ScreenWidth();
  const int32_t h = Device::ScreenHeight();
  // Uses the same key as GetRect but its own store, since a hit saves converting four corners
  // through the whole chain.
  if (world_rect_.Holds(version, w, h)) return world_rect_.rect;
  world_rect_.rect = BoundingRect(WorldCorners());
  world_rect_.version = version;
  world_rect_.width = w;
  world_rect_.height = h;
  return world_rect_.rect;
}

Rect BoundingRect(const std::array<Vector2, 4>& corners) {
  // The extremes start inside out, so the first corner replaces all four. A square of side 2
  // turned by 45 degrees gives a box about 2.83 wide.
  float x0 = std::numeric_limits<float>::max();
  float y0 = x0;
  float x1 = -x0;
  float y1 = -x0;
  for (const Vector2& c : corners) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::LossyScale() const {
  Vector2 s{1.0f, 1.0f};
  for (const RectTransform* rt = this; rt != nullptr; rt = rt->ParentRect()) {
    // The root canvas is left out because ToParent ignores its scale too. The product is taken per
    // axis, without regard to rotations in between.
    if (RootCanvasOn(rt->GetGameObject()) == nullptr) s = Mul(s, rt->scale_.XY());
  }
  return s;
}

float RectTransform::WorldRotation() const {
  float z = 0.0f;
  for (const RectTransform* rt = this; rt != nullptr; rt = rt->ParentRect()) {
    // The sum is not wrapped: 270 under 180 gives 450.
    if (RootCanvasOn(rt->GetGameObject()) == nullptr) z += rt->euler_.z;
  }
  return z;
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
  Vector2 local;
  if (!WorldToLocal(world, local)) return false;
  // Testing in local space keeps the answer exact for rotated rectangles, where WorldRect would
  // also take in the empty corners.
  return GetRect().Contains(local);
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* found = nullptr;
  for (const GameObject* o = &GetGameObject(); o != nullptr; o = o->Parent()) {
    // The climb goes on after a match, so the outermost enabled canvas wins over nested ones.
    if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->Enabled()) found = c;
  }
  return found;
}

void RectTransform::OnEnable() {
  // Remembered rectangles depend on the hierarchy as well as on fields, so enabling, disabling and
  // reparenting must each report a change.
  UiChanges::Touch(*this, UiChange::Placement);
}
void RectTransform::OnDisable() {
  UiChanges::Touch(*this, UiChange::Placement);
}
void RectTransform::OnParentChanged() {
  UiChanges::Touch(*this, UiChange::Placement);
}

RectTransform* CreateUiObject(std::string name, GameObject* parent) {
  GameObject* go = CreateGameObject(std::move(name), parent);
  auto* rt = go->AddComponent<RectTransform>();
  // Anchors on opposite corners with a zero size delta take the parent's size; the field defaults
  // would give a 100 by 100 box at its centre.
  rt->DriveRect({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  return rt;
}

}  // namespace engine
