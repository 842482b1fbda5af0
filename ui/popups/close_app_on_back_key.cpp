/*
 * Listens for the go-back signal as long as it exists and answers each one by opening the quit
 * popup. Both dependencies may be absent: the bus is checked once at construction, the show use
 * case at each press.
 */
#include "ui/popups/close_app_on_back_key.h"

#include "frame/logging/logger_util.h"
#include "ui/input/go_back_home_signal.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/uc_show_window.h"
#include "ui/popups/pop_ups.h"

namespace zq {

CloseAppOnBackKey::CloseAppOnBackKey(di::Container& sceneContainer)
    : container_(sceneContainer), bus_(sceneContainer.TryResolve<di::SignalBus>()) {
  if (!bus_) {
    LoggerUtil::LogError(LoggerTags::Navigation,
                         "No signal bus: the back key cannot close the app");
    return;
  }
  subscription_ = bus_->Subscribe<GoBackHomeSignal>([this] { OnGoBackHome(); });
}

CloseAppOnBackKey::~CloseAppOnBackKey() {
  // The handler captures this, so the subscription must not outlive the object.
  if (bus_) bus_->TryUnsubscribe(subscription_);
}

void CloseAppOnBackKey::OnGoBackHome() {
  auto showWindow = container_.TryResolve<IUC_ShowWindow>();
  if (!showWindow) {
    LoggerUtil::LogError(LoggerTags::Navigation, "No IUC_ShowWindow: the back key shows nothing");
    return;
  }
  showWindow->Show(PopUps::GetParamsToShowCloseAppPopup(&GeneralUtils::QuitApp));
}

}  // namespace zq
