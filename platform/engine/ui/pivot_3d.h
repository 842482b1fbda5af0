// engine::Pivot3D: a 3-D pivot for flat UI objects, drawn in simple perspective. Its children
// that carry a Pivot3DItem stand on a circle of `radius` round the pivot's up axis, at the item's
// angle plus the pivot's yaw (degrees; 0 faces the viewer). Each frame the yaw or the set of
// items changed, every item is placed (x = radius × sin), scaled by its depth
// (focal ÷ (focal + radius − z), z = radius × cos) and lifted by `lift` × its depth share, and
// the items are ordered by depth so that the nearest is drawn last.
//
//   pivot->SetYaw(pivot->Yaw() + 3.f);            // the wheel turns; items move next frame
//   float world = pivot->Yaw() + item->angle;     // an item's own yaw
//
// `itemScale` multiplies every item's depth scale (cards made for a larger screen fit the circle).
//
// Template fields: Pivot3D "radius", "focal", "lift", "itemScale", "yaw"; Pivot3DItem "angle".
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"

namespace engine {

class Pivot3DItem : public Component {
 public:
  static void DescribeFields(FieldList<Pivot3DItem>& fields);
  float angle = 0.f;
};

// Where an item at `angleDegrees` (already turned by the yaw) stands.
struct Pivot3DPlacement {
  float x = 0.f;
  float y = 0.f;
  float scale = 1.f;
  float depth = 0.f;  // 0 nearest, 2 × radius farthest
};

class Pivot3D : public Component {
 public:
  static void DescribeFields(FieldList<Pivot3D>& fields);

  float Yaw() const { return yaw; }
  void SetYaw(float value);
  // Places the items now (also done each frame something changed).
  void Layout();
  static Pivot3DPlacement Place(float angleDegrees, float radius, float focal, float lift);

  float radius = 400.f;
  float focal = 1600.f;
  float lift = 0.f;
  float itemScale = 1.f;
  float yaw = 0.f;

 protected:
  void LateUpdate() override;

 private:
  float laidYaw_ = 1e30f;
  size_t laidCount_ = 0;
};

}  // namespace engine
