// ImageMaterialSwapper: shows a selected card with another material: Prepare records the
// material of every image below the object (inactive ones too), Activate puts materialToApply
// on those drawn with the default UI shader, Deactivate gives the recorded materials back.
// Pooled cards call OnRecycled, after which Prepare is needed again.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/material.h"

namespace zq {

class ImageMaterialSwapper : public engine::Component {
 public:
  static constexpr const char* kDefaultShader = "UI/Default";
  static void DescribeFields(engine::FieldList<ImageMaterialSwapper>& f) {
    f.Add("materialToApply", &ImageMaterialSwapper::materialToApply);
  }

  void Prepare();
  void Activate();
  void Deactivate();
  void OnRecycled() { initialized = false; }
  bool Initialized() const { return initialized; }

  std::shared_ptr<engine::Material> materialToApply;

 private:
  bool initialized = false;
  std::vector<engine::Ref<engine::Image>> allImages;
  std::vector<std::shared_ptr<engine::Material>> allMaterials;
};

}  // namespace zq
