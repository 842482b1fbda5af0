// TopBarNavBarAspectRatioFixer: pushes the top bar's and the bottom navigation bar's backgrounds
// when the component first starts: with b the height of one letterbox bar in screen pixels (0
// on screens no taller than MAX_ASPECT_RATIO), ry the canvas's reference height and h the
// screen's height, the top background's anchored y becomes -b x ry / h and the navigation
// background's b x ry / h; both keep their anchored x.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"

namespace zq {

class TopBarNavBarAspectRatioFixer : public engine::Component {
 public:
  static constexpr float MAX_ASPECT_RATIO = 1.77f;

  static void DescribeFields(engine::FieldList<TopBarNavBarAspectRatioFixer>& f);

  engine::Ref<engine::RectTransform> _topBarBackground;
  engine::Ref<engine::RectTransform> _navBarBackground;
  engine::Ref<engine::Canvas> _canvasScaler;

 protected:
  void Start() override;
};

}  // namespace zq
