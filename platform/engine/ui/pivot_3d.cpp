/*
 * Arranges child objects on a circle and fakes depth with position, scale and sibling order.
 * LateUpdate compares the yaw and the item count with those of the last layout and calls Layout
 * when either differs. Layout gets each item's placement from Place, applies it to the item's
 * RectTransform and then reorders the children by depth.
 */
#include "platform/engine/ui/pivot_3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/sibling_order.h"
#include "platform/engine/ui/rect_transform.h"

namespace engine {

void Pivot3DItem::DescribeFields(FieldList<Pivot3DItem>& fields) {
  fields.Add("angle", &Pivot3DItem::angle);
}

void Pivot3D::DescribeFields(FieldList<Pivot3D>& fields) {
  fields.Add("radius", &Pivot3D::radius)
      .Add("focal", &Pivot3D::focal)
      .Add("lift", &Pivot3D::lift)
      .Add("itemScale", &Pivot3D::itemScale)
      .Add("yaw", &Pivot3D::yaw);
}

void Pivot3D::SetYaw(float value) {
  // A NaN yaw would never equal the remembered one, so the layout would run each frame with
  // unusable positions.
  if (std::isfinite(value)) yaw = value;
}

// With radius 400 and focal 1600, an item at 90 degrees has depth 400, scale 1600 / 2000 = 0.8, x
// = 320 and half the lift.
Pivot3DPlacement Pivot3D::Place(float angleDegrees, float radius, float focal, float lift) {
  const float radians = angleDegrees * 0.017453292f;
  Pivot3DPlacement p;
  const float z = radius * std::cos(radians);
  p.depth = radius - z;
  const float denominator = focal + p.depth;
  p.scale = denominator > 0.f ? focal / denominator : 1.f;
  p.x = radius * std::sin(radians) * p.scale;
  p.y = radius > 0.f ? lift * (p.depth / (2.f * radius)) : 0.f;
  return p;
}

void Pivot3D::LateUpdate() {
  size_t count = 0;
  const GameObject& self = GetGameObject();
  for (size_t i = 0; i < self.ChildCount(); ++i) {
    if (self.Child(i)->GetComponent<Pivot3DItem>()) ++count;
  }
  // Changes to radius, focal, lift, itemScale or an item's angle are not noticed here; call Layout
  // after them.
  if (yaw == laidYaw_ && count == laidCount_) return;
  Layout();
}

void Pivot3D::Layout() {
  GameObject& self = GetGameObject();
  struct Entry {
    GameObject* object;
    float depth;
  };
  // Items are collected first because reordering children while walking them by index would skip
  // or repeat some.
  std::vector<Entry> items;
  items.reserve(self.ChildCount());
  for (size_t i = 0; i < self.ChildCount(); ++i) {
    GameObject* child = self.Child(i);
    auto* item = child->GetComponent<Pivot3DItem>();
    auto* rect = child->GetComponent<RectTransform>();
    if (!item || !rect) continue;
    const Pivot3DPlacement p = Place(item->angle + yaw, radius, focal, lift);
    rect->SetAnchoredPosition({p.x, p.y});
    rect->SetLocalScale({p.scale * itemScale, p.scale * itemScale, 1.f});
    items.push_back({child, p.depth});
  }
  // Nearest first to the front of the list, each then pushed back by the next farther one.
  std::stable_sort(items.begin(), items.end(),
                   [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
  // Depths 0, 400 and 800 end up as 800, 400, 0 in the child order.
  for (const Entry& e : items) SetAsFirstSibling(*e.object);
  laidYaw_ = yaw;
  laidCount_ = items.size();
}

}  // namespace engine
