// UpdateRatioBackgroundSignalLauncher: beside a screen's background image. While letterboxing is
// on (IGetDeviceLetterboxing, read at every enable and disable), enabling it sends the image's
// sprite, material, colour and placement to the background copy `_targetId`
// (UpdateRatioBackgroundSignal), and, with `_toRefreshOnUpdate`, the colour and placement again
// at the end of every frame (for backgrounds that move); disabling it clears that copy. With
// letterboxing off it sends nothing.
//
// The colour's alpha is multiplied by `_canvasGroupAlphaMultiplier`'s alpha, the scale by
// `_transformScaleMultiplier`'s local scale; `_overrideImageSizeDelta` and
// `_overrideImageRectTransformZ` replace the size and the local z sent.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/fitting/ratio_background_signals.h"

namespace zq {

class UpdateRatioBackgroundSignalLauncher : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<UpdateRatioBackgroundSignalLauncher>& f);

  // The update this launcher sends now: full, or colour and placement only.
  UpdateRatioBackgroundSignal MakeSignal(bool dynamicOnly) const;

  engine::Ref<engine::Image> _image;
  bool _toRefreshOnUpdate = false;
  int32_t _targetId = 0;
  bool _overrideImageSizeDelta = false;
  engine::Vector2 _overridedImageSizeDelta;
  engine::Ref<engine::CanvasGroup> _canvasGroupAlphaMultiplier;
  bool _overrideImageRectTransformZ = false;
  float _overridedImageRectTransformZValue = 0.0f;
  engine::Ref<engine::RectTransform> _transformScaleMultiplier;

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // Stands for the per-frame subscription: set from enable to disable.
  bool refreshing_ = false;
};

}  // namespace zq
