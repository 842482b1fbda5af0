// ImageSizeSetter: tells its image's material where the sprite lies in its texture: when the
// component first wakes, the vector "_textureRect" is set to (x, y, width, height) in texels.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace zq {

class ImageSizeSetter : public engine::Component {
 public:
  static constexpr const char* kTextureRectProperty = "_textureRect";
  static void DescribeFields(engine::FieldList<ImageSizeSetter>&) {}

 protected:
  void Awake() override;
};

}  // namespace zq
