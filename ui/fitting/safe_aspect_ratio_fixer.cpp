/*
 * Fits the UI to the screen once, in Start: a pure calculation turns the screen size into a
 * viewport and a factor, which are applied to the camera and the scaler. The letterboxing flag and
 * the scale signal are both read back from the camera's viewport, so they must come after it is
 * set.
 */
#include "ui/fitting/safe_aspect_ratio_fixer.h"

#include <algorithm>
#include <cmath>

#include "backend/game_state/ds_cache_device_info.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/device/application.h"
#include "platform/engine/game_object.h"
#include "ui/fitting/ratio_background_signals.h"

namespace zq {

void SafeAspectRatioFixer::DescribeFields(engine::FieldList<SafeAspectRatioFixer>&) {}

SafeAspectRatioFixer::Fit SafeAspectRatioFixer::FitScreen(float w, float h) {
  Fit fit;
  float vw = w;
  float vh = h;
  // The width test guards the division. For 1000 x 2000 the ratio is 2, which gives a 1000 x 1770
  // viewport starting at y 115 and a factor of 0.885; a screen within the limit keeps its full
  // size and factor 1.
  if (w > 0.0f && h / w > MAX_ASPECT_RATIO) {
    vw = w;
    vh = w * MAX_ASPECT_RATIO;
    fit.factor = MAX_ASPECT_RATIO / (h / w);
  }
  fit.viewport = {std::max(0.0f, w - vw) * 0.5f, std::max(0.0f, h - vh) * 0.5f, vw, vh};
  return fit;
}

void SafeAspectRatioFixer::Start() {
  engine::GameObject& go = GetGameObject();
  _canvas = go.GetComponent<engine::Canvas>();
  _camera = _canvas ? _canvas->WorldCamera() : nullptr;
  _canvasScaler = go.GetComponent<engine::Canvas>();
  if (_canvasScaler && _canvasScaler->ScaleWithScreenSize()) {
    _originalReferenceResolution = _canvasScaler->ReferenceResolution();
  }

  const auto w = static_cast<float>(engine::Device::ScreenWidth());
  const auto h = static_cast<float>(engine::Device::ScreenHeight());
  const Fit fit = FitScreen(w, h);
  if (_camera) _camera->SetPixelRect(fit.viewport);
  // A scaler that does not scale keeps a zero resolution, which the canvas refuses.
  if (_canvasScaler) {
    // Dividing by a factor below 1 raises the height: 1770 / 0.885 = 2000.
    _canvasScaler->SetReferenceResolution(
        {_originalReferenceResolution.x, _originalReferenceResolution.y / fit.factor});
  }

  if (_camera) {
    const float viewportHeight = _camera->Viewport().height;
    // A viewport height of 0.885 is 0.115 away from 1 and counts as letterboxed; 0.96 does not.
    UniqueInstanceLocator::GetClass<DS_Cache_DeviceInfo>()->SetScreenLetterboxingEnabled(
        std::fabs(SCREEN_RATIO_LETTERBOXING_LIMIT - viewportHeight) > SCREEN_RATIO_DELTA_TOLERANCE);
  }

  di::Container* project = Containers::Project();
  if (project == nullptr || !_camera) return;
  if (auto bus = project->TryResolve<di::SignalBus>()) {
    const float r = _camera->Viewport().height;
    bus->TryFire(ScaleRatioBackgroundSignal({r, r, r}));
  }
}

}  // namespace zq
