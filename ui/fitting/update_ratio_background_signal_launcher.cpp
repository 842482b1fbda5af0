/*
 * Describes a screen's background image as a signal so that a copy on another canvas can follow
 * it. Enabling fires the full description, the refresh at the end of a frame repeats only the part
 * that moves, and disabling fires a reset for the same target id. The copy is addressed by that id
 * alone, so two enabled launchers sharing one would overwrite each other.
 */
#include "ui/fitting/update_ratio_background_signal_launcher.h"

#include "platform/engine/ui/canvas.h"
#include "ui/fitting/letterboxing_services.h"

namespace zq {

void UpdateRatioBackgroundSignalLauncher::DescribeFields(
    engine::FieldList<UpdateRatioBackgroundSignalLauncher>& f) {
  using L = UpdateRatioBackgroundSignalLauncher;
  f.Add("_image", &L::_image)
      .Add("_toRefreshOnUpdate", &L::_toRefreshOnUpdate)
      .Add("_targetId", &L::_targetId)
      .Add("_overrideImageSizeDelta", &L::_overrideImageSizeDelta)
      .Add("_overridedImageSizeDelta", &L::_overridedImageSizeDelta)
      .Add("_canvasGroupAlphaMultiplier", &L::_canvasGroupAlphaMultiplier)
      .Add("_overrideImageRectTransformZ", &L::_overrideImageRectTransformZ)
      .Add("_overridedImageRectTransformZValue", &L::_overridedImageRectTransformZValue)
      .Add("_transformScaleMultiplier", &L::_transformScaleMultiplier);
}

UpdateRatioBackgroundSignal UpdateRatioBackgroundSignalLauncher::MakeSignal(
    bool dynamicOnly) const {
  UpdateRatioBackgroundSignal signal;
  signal.TargetImageId = _targetId;
  const engine::Image* image = _image.Get();
  // Without an image the signal carries neither data part, and the listener leaves the copy as it
  // is.
  if (image == nullptr) return signal;
  // A sprite or material changed while the launcher stays enabled is not sent until the next
  // enable.
  if (!dynamicOnly) signal.StaticData = {image->GetSprite(), image->GetMaterial()};

  UpdateRatioBackgroundSignal::DynamicImageData data;
  const float alpha = _canvasGroupAlphaMultiplier ? _canvasGroupAlphaMultiplier->Alpha() : 1.0f;
  const engine::Color color = image->GetColor();
  data.Color = color.WithAlpha(color.a * alpha);
  auto& placement = data.RectTransformData;
  if (const engine::RectTransform* rt = image->GetRectTransform()) {
    placement.Position = rt->WorldPosition();
    if (engine::Canvas* canvas = rt->RootCanvas()) {
      const engine::Vector2 centre = canvas->CanvasSize() * 0.5f;
      // On a 1080 x 1920 canvas the centre is (540, 960), so world (540, 1200) becomes (0, 240);
      // the listener adds its own canvas's centre.
      placement.Position = {placement.Position.x - centre.x, placement.Position.y - centre.y,
                            placement.Position.z};
    }
    const engine::Vector3 scale = rt->LocalScale();
    const engine::Vector3 by = _transformScaleMultiplier ? _transformScaleMultiplier->LocalScale()
                                                         : engine::Vector3::One();
    placement.LocalScale = {scale.x * by.x, scale.y * by.y, scale.z * by.z};
    placement.LocalRotation = rt->LocalEulerAngles();
    placement.SizeDelta = rt->SizeDelta();
  }
  // The image's own local z is not sent: without the override the copy gets 0.
  placement.LocalPositionZ =
      _overrideImageRectTransformZ ? _overridedImageRectTransformZValue : 0.0f;
  // Comes after the transform's size is read, which would otherwise replace the override.
  if (_overrideImageSizeDelta) placement.SizeDelta = _overridedImageSizeDelta;
  signal.DynamicData = data;
  return signal;
}

void UpdateRatioBackgroundSignalLauncher::OnEnable() {
  if (!LetterboxingServices::IsLetterboxingEnabled()) return;
  LetterboxingServices::Fire(MakeSignal(false));
  // Reached only with letterboxing on, so LateUpdate tests just this flag.
  refreshing_ = _toRefreshOnUpdate;
}

void UpdateRatioBackgroundSignalLauncher::LateUpdate() {
  if (refreshing_) LetterboxingServices::Fire(MakeSignal(true));
}

void UpdateRatioBackgroundSignalLauncher::OnDisable() {
  if (!LetterboxingServices::IsLetterboxingEnabled()) return;
  UpdateRatioBackgroundSignal reset;
  reset.TargetImageId = _targetId;
  reset.Reset = true;
  LetterboxingServices::Fire(reset);
  refreshing_ = false;
}

}  // namespace zq
