/*
 * Carries a screen's darkening colour over the signal bus to an image behind the letterbox bars.
 * The launcher works out the colour and looks the bus up at each send, while the listener holds
 * its bus from waking to destruction and copies each colour as it comes. The image shows the last
 * colour received, whichever launcher sent it.
 */
#include "ui/fitting/tint_background.h"

#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "ui/fitting/letterboxing_services.h"

namespace zq {

void TintBackgroundListener::DescribeFields(engine::FieldList<TintBackgroundListener>& f) {
  f.Add("_backgroundImage", &TintBackgroundListener::_backgroundImage);
}

void TintBackgroundListener::Awake() {
  di::Container* project = Containers::Project();
  _signalBus = project ? project->TryResolve<di::SignalBus>() : nullptr;
  if (!_signalBus || !_signalBus->IsDeclared<TintBackgroundSignal>()) {
    LoggerUtil::LogError(LoggerTags::Navigation,
                         "The letterbox tint hears no signal: no project bus declares it");
    // With the bus dropped, OnDestroy has nothing to unsubscribe.
    _signalBus.reset();
    return;
  }
  subscription_ =
      _signalBus->Subscribe<TintBackgroundSignal>([this](const TintBackgroundSignal& s) {
        if (_backgroundImage) _backgroundImage->SetColor(s.Color);
      });
}

void TintBackgroundListener::OnDestroy() {
  if (_signalBus) _signalBus->Unsubscribe(subscription_);
  _signalBus.reset();
}

void TintBackgroundSignalLauncher::DescribeFields(
    engine::FieldList<TintBackgroundSignalLauncher>& f) {
  f.Add("_originalDarkener", &TintBackgroundSignalLauncher::_originalDarkener)
      .Add("_canvasGroup", &TintBackgroundSignalLauncher::_canvasGroup)
      .Add("_toRefreshColorOnUpdate", &TintBackgroundSignalLauncher::_toRefreshColorOnUpdate);
}

engine::Color TintBackgroundSignalLauncher::ColorToSend() const {
  engine::Color color = _originalDarkener ? _originalDarkener->GetColor() : engine::Color::Clear();
  // The product is taken per channel, so the zeros blacken the colour and only alpha survives:
  // overlay alpha 0.8 and group alpha 0.5 give 0.4.
  if (_canvasGroup) color = color * engine::Color(0.0f, 0.0f, 0.0f, _canvasGroup->Alpha());
  return color;
}

void TintBackgroundSignalLauncher::OnEnable() {
  if (!LetterboxingServices::IsLetterboxingEnabled()) return;
  if (!_toRefreshColorOnUpdate) {
    LetterboxingServices::Fire(TintBackgroundSignal(ColorToSend()));
    return;
  }
  // Nothing is sent here; LateUpdate sends the first colour, and it need not ask about
  // letterboxing because this line is reached only with it on.
  refreshing_ = true;
}

void TintBackgroundSignalLauncher::LateUpdate() {
  if (refreshing_) LetterboxingServices::Fire(TintBackgroundSignal(ColorToSend()));
}

void TintBackgroundSignalLauncher::OnDisable() {
  if (!LetterboxingServices::IsLetterboxingEnabled()) return;
  LetterboxingServices::Fire(TintBackgroundSignal(engine::Color::Clear()));
  refreshing_ = false;
}

}  // namespace zq
