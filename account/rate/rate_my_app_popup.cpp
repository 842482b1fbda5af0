/*
 * Asks the player for a rating and acts on the answer. ShowRateMyAppIfDue decides whether the
 * popup may appear and runs the caller's show function; the popup then wires its two buttons. Yes
 * goes through the pooled UC_RateMyApp to the server and the store, and both answers send
 * telemetry before closing.
 */
#include "account/rate/rate_my_app_popup.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/content/ds_cache_content.h"
#include "backend/user/r_user_data.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "platform/engine/component_registry.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {

// With no dispatcher bound the answer goes unreported and the popup carries on as usual.
void SendAnalyticsEvent(RateMyAppTelemetryEvent::Rated rated) {
  if (auto telemetry = Containers::TryResolve<ITelemetryDispatcher>()) {
    telemetry->Dispatch(RateMyAppTelemetryEvent(rated));
  }
}

}  // namespace

void UC_RateMyApp::GoToRateMyApp() {
  DelayedRecycle();
  ObjectPool::Get<COM_CallMethodOnServer<Server::ServerResponse>>()
      ->Call(ServerMethods::UserRatedTheApp, nullptr, CallOptions::NoWaitingServerScreen)
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  GeneralUtils::GotoAppStore();
}

void RateMyAppPopUp::Show(std::shared_ptr<RateMyAppPopUpParams> rateMyAppPopUpParams) {
  AUiPresenter::Show(std::move(rateMyAppPopUpParams));
  using Cb = base::Callback<void()>;
  // The old listeners are removed first because the popup can be shown again; otherwise each Show
  // would add another and one click would run the handler several times.
  if (_yesButton) {
    _yesButton->RemoveListeners();
    _yesButton->AddListener(Cb::Bind(this, &RateMyAppPopUp::OnYesButtonClicked));
  }
  if (_noButton) {
    _noButton->RemoveListeners();
    _noButton->AddListener(Cb::Bind(this, &RateMyAppPopUp::OnNoButtonClicked));
  }
  AnimateOnDataLoaded();
}

// The listeners are bound to this popup, so they are taken off before it is used again.
void RateMyAppPopUp::OnRecycled() {
  AUiPresenter::OnRecycled();
  if (_yesButton) _yesButton->RemoveListeners();
  if (_noButton) _noButton->RemoveListeners();
}

void RateMyAppPopUp::OnYesButtonClicked() {
  // A click arriving while the popup isn't shown is dropped, so it makes no server call and sends
  // no event.
  if (!IsShown()) return;
  ObjectPool::Get<UC_RateMyApp>()->GoToRateMyApp();
  SendAnalyticsEvent(RateMyAppTelemetryEvent::Rated::Yes);
  Close();
}

void RateMyAppPopUp::OnNoButtonClicked() {
  if (!IsShown()) return;
  SendAnalyticsEvent(RateMyAppTelemetryEvent::Rated::No);
  Close();
}

// The checks run in order, and each early return leaves the flag set. With the flag set and one
// tutorial pending, the result is false and the next call tests again. Without a scene container
// or a tutorial query the first tutorial check is passed over, and a null pending list counts as
// empty.
bool ShowRateMyAppIfDue(const std::function<void()>& show) {
  auto user = ObjectPool::Get<R_UserData>();
  if (!user->GetShouldShowRateMyAppPopUp()) return false;
  // Not during the tutorial (a chapter playing or still to play): the request stays for the
  // next moment it is asked.
  if (di::Container* scene = Containers::Scene()) {
    if (auto tutorial = scene->TryResolve<ITutorialPlayingQuery>()) {
      if (tutorial->IsPlayingTutorialChapter()) return false;
    }
  }
  std::shared_ptr<Server::Tutorials> pending = ObjectPool::Get<R_Tutorials>()->PendingTutorials();
  if (pending && !pending->tutorials.empty()) return false;
  if (show) show();
  user->SetShouldShowRateMyAppPopUp(false);
  return true;
}

void RegisterRateMyAppComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  // The lookup makes repeated calls harmless: the component is registered once.
  if (registry.Find("RateMyAppPopUp") != nullptr) return;
  registry.Register<RateMyAppPopUp>("RateMyAppPopUp");
}

}  // namespace zq
