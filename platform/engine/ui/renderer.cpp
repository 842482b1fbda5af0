/*
 * Maps the template key to the material member and takes over the caller's reference by moving it.
 */
#include "platform/engine/ui/renderer.h"

#include <utility>

namespace engine {

void Renderer::DescribeFields(FieldList<Renderer>& fields) {
  fields.Add("sharedMaterial", &Renderer::material_);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
}

}  // namespace engine
