// ImageReferencer: the images of a card template that other screens reach (the unit level-up
// animation puts its material effect on them), listed in the template.
//
// Template field: "Images" (references to the template's images).
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"

namespace zq {

class ImageReferencer : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<ImageReferencer>& f) {
    f.Add("Images", &ImageReferencer::Images);
  }

  std::vector<engine::Ref<engine::Image>> Images;
};

}  // namespace zq
