// engine::Renderer: a scene object drawn outside the UI (a mesh, a sprite in the world) as a
// state holder: it keeps the material it is drawn with. Materials are shared as on graphics; an
// effect that wants values of its own puts a clone here.
//
// Template field: "sharedMaterial" (a material, as graphic.h's "material").
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ui/material.h"

namespace engine {

class Renderer : public Component {
 public:
  static void DescribeFields(FieldList<Renderer>& fields);

  // Null when the renderer has none.
  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);

 private:
  std::shared_ptr<Material> material_;
};

}  // namespace engine
