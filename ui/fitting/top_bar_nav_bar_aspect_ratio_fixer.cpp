/*
 * Offsets two bar backgrounds once, converting the height of one letterbox bar from screen pixels
 * to canvas units.
 */
#include "ui/fitting/top_bar_nav_bar_aspect_ratio_fixer.h"

#include "platform/engine/device/application.h"

namespace zq {

void TopBarNavBarAspectRatioFixer::DescribeFields(
    engine::FieldList<TopBarNavBarAspectRatioFixer>& f) {
  f.Add("_topBarBackground", &TopBarNavBarAspectRatioFixer::_topBarBackground)
      .Add("_navBarBackground", &TopBarNavBarAspectRatioFixer::_navBarBackground)
      .Add("_canvasScaler", &TopBarNavBarAspectRatioFixer::_canvasScaler);
}

void TopBarNavBarAspectRatioFixer::Start() {
  const auto w = static_cast<float>(engine::Device::ScreenWidth());
  const auto h = static_cast<float>(engine::Device::ScreenHeight());
  // Both sizes are divisors below, so a zero has to stop here.
  if (!(w > 0.0f) || !(h > 0.0f) || !_canvasScaler) return;
  // Read once, so a later change of the reference height does not move the backgrounds.
  const float ry = _canvasScaler->ReferenceResolution().y;
  // A 1000 x 2000 screen gives (2000 - 1770) / 2 = 115 pixels; with a reference height of 1600 the
  // offsets become -92 and 92.
  const float b = (h - (h / w > MAX_ASPECT_RATIO ? w * MAX_ASPECT_RATIO : h)) * 0.5f;
  if (_topBarBackground) {
    const engine::Vector2 p = _topBarBackground->AnchoredPosition();
    _topBarBackground->SetAnchoredPosition({p.x, -b * ry / h});
  }
  if (_navBarBackground) {
    const engine::Vector2 p = _navBarBackground->AnchoredPosition();
    _navBarBackground->SetAnchoredPosition({p.x, b * ry / h});
  }
}

}  // namespace zq
