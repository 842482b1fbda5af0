/*
 * Keeps images behind the letterboxed view in step with the screens' backgrounds by answering two
 * signals from the project's bus. The subscriptions are made on waking and dropped on destruction,
 * and a held bus pointer means that both exist. The scale signal sets a factor that placement
 * multiplies offsets by, so each update uses the factor held when it arrives, 1 before the first
 * one.
 */
#include "ui/fitting/ratio_background_listener.h"

#include <string>

#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "platform/engine/ui/canvas.h"

namespace zq {

void RatioBackgroundListener::DescribeFields(engine::FieldList<RatioBackgroundListener>& f) {
  f.Add("_rectTransform", &RatioBackgroundListener::_rectTransform)
      .Add("_images", &RatioBackgroundListener::_images);
}

void RatioBackgroundListener::Awake() {
  di::Container* project = Containers::Project();
  _signalBus = project ? project->TryResolve<di::SignalBus>() : nullptr;
  // Both signals must be declared, or neither is subscribed to.
  if (!_signalBus || !_signalBus->IsDeclared<ScaleRatioBackgroundSignal>() ||
      !_signalBus->IsDeclared<UpdateRatioBackgroundSignal>()) {
    LoggerUtil::LogError(LoggerTags::Navigation,
                         "The letterbox background hears no signals: no project bus declares them");
    _signalBus.reset();
    return;
  }
  scaleSubscription_ = _signalBus->Subscribe<ScaleRatioBackgroundSignal>(
      [this](const ScaleRatioBackgroundSignal& s) { ScaleParent(s); });
  updateSubscription_ = _signalBus->Subscribe<UpdateRatioBackgroundSignal>(
      [this](const UpdateRatioBackgroundSignal& s) { UpdateBackground(s); });
}

void RatioBackgroundListener::OnDestroy() {
  if (!_signalBus) return;
  // Both handlers capture `this`, so they have to leave the bus before the component goes.
  _signalBus->Unsubscribe(scaleSubscription_);
  _signalBus->Unsubscribe(updateSubscription_);
  _signalBus.reset();
}

void RatioBackgroundListener::ScaleParent(const ScaleRatioBackgroundSignal& signal) {
  _scale = signal.Scale.x;
  if (_rectTransform) _rectTransform->SetLocalScale(signal.Scale);
}

void RatioBackgroundListener::UpdateBackground(const UpdateRatioBackgroundSignal& signal) {
  if (signal.TargetImageId < 0 || static_cast<size_t>(signal.TargetImageId) >= _images.size()) {
    LoggerUtil::LogError(LoggerTags::Navigation, "No letterbox background copy {0} of {1}",
                         std::to_string(signal.TargetImageId), std::to_string(_images.size()));
    return;
  }
  engine::Image* image = _images[static_cast<size_t>(signal.TargetImageId)].Get();
  if (image == nullptr) return;
  // The reset runs first, so data carried by the same signal would be applied on top of the
  // cleared image.
  if (signal.Reset) {
    image->SetSprite({});
    image->SetMaterial(nullptr);
    image->SetColor(engine::Color::Clear());
  }
  if (signal.StaticData) {
    image->SetSprite(signal.StaticData->Sprite);
    image->SetMaterial(signal.StaticData->Material);
  }
  // A reset without data ends here and leaves the copy's placement alone.
  if (!signal.DynamicData) return;
  image->SetColor(signal.DynamicData->Color);
  engine::RectTransform* rt = image->GetRectTransform();
  if (rt == nullptr) return;
  const auto& data = signal.DynamicData->RectTransformData;
  engine::Vector2 centre;
  if (engine::Canvas* canvas = rt->RootCanvas()) centre = canvas->CanvasSize() * 0.5f;
  // With a scale of 0.885, an offset of 200 from the sender's centre becomes 177 from this
  // canvas's centre.
  rt->SetWorldPosition(
      {centre.x + data.Position.x * _scale, centre.y + data.Position.y * _scale, 0.0f});
  // The world position was written with z 0; now only the local z is replaced, keeping the x and y
  // which that placement produced.
  const engine::Vector3 local = rt->LocalPosition();
  rt->SetLocalPosition({local.x, local.y, data.LocalPositionZ});
  rt->SetLocalScale(data.LocalScale);
  rt->SetLocalEulerAngles(data.LocalRotation);
  rt->SetSizeDelta(data.SizeDelta);
}

}  // namespace zq
