// GraphicsDarkener: darkens a card that cannot be chosen: SetColor(false) tints its images and
// labels with the dark colour, SetColor(true) gives them white back.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"

namespace zq {

class GraphicsDarkener : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<GraphicsDarkener>& f) {
    f.Add("_images", &GraphicsDarkener::_images)
        .Add("_texts", &GraphicsDarkener::_texts)
        .Add("_defaultDarkColor", &GraphicsDarkener::_defaultDarkColor);
  }

  void SetColor(bool isValid) {
    const engine::Color color = isValid ? engine::Color::White() : _defaultDarkColor;
    for (const engine::Ref<engine::Label>& ref : _texts) {
      if (engine::Label* text = ref.Get()) text->SetColor(color);
    }
    for (const engine::Ref<engine::Image>& ref : _images) {
      if (engine::Image* image = ref.Get()) image->SetColor(color);
    }
  }

  std::vector<engine::Ref<engine::Image>> _images;
  std::vector<engine::Ref<engine::Label>> _texts;
  engine::Color _defaultDarkColor{59.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f};
};

}  // namespace zq
