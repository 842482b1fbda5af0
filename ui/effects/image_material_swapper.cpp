/*
 * Records the images below this object with their materials in Prepare, which must run before
 * Activate so that Deactivate can put the originals back.
 */
#include "ui/effects/image_material_swapper.h"

#include "platform/engine/game_object.h"

namespace zq {

void ImageMaterialSwapper::Prepare() {
  // The two lists are parallel: entry i of allMaterials belongs to entry i of allImages.
  allImages.clear();
  allMaterials.clear();
  for (engine::Image* image : GetGameObject().GetComponentsInChildren<engine::Image>(true)) {
    allImages.emplace_back(image);
    allMaterials.push_back(image->GetMaterial());
  }
  initialized = true;
}

void ImageMaterialSwapper::Activate() {
  if (!initialized) return;
  for (const engine::Ref<engine::Image>& ref : allImages) {
    engine::Image* image = ref.Get();
    if (image == nullptr) continue;
    // No material is the default one.
    const std::shared_ptr<engine::Material>& current = image->GetMaterial();
    // Images with a special shader keep their own material.
    if (!current || current->Shader() == kDefaultShader) image->SetMaterial(materialToApply);
  }
}

void ImageMaterialSwapper::Deactivate() {
  if (!initialized) return;
  for (size_t i = 0; i < allImages.size(); ++i) {
    // A recorded null is restored as null, which means the default material.
    if (engine::Image* image = allImages[i].Get()) image->SetMaterial(allMaterials[i]);
  }
}

}  // namespace zq
