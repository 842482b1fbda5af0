// InkableStatComparision: tints an image by how a stat compares with its earlier value (the
// StatComparisionColor library: normal when equal, better when higher, worse when lower).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "ui/libraries/stat_comparision_color.h"

namespace zq {

class InkableStatComparision : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<InkableStatComparision>& f) {
    f.Add("_image", &InkableStatComparision::_image);
  }

  void SetComparisionColor(int32_t statDifference) {
    engine::Image* image = _image.Get();
    if (image == nullptr) return;
    image->SetColor(_statComparisionColor
                        ? _statComparisionColor->GetComparisionColor(statDifference)
                        : engine::Color::White());
  }

  std::shared_ptr<const StatComparisionColor> _statComparisionColor;
  engine::Ref<engine::Image> _image;
};

}  // namespace zq
