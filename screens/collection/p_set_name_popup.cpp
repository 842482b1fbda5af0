/*
 * Takes a typed name from the button press to the backend's answer. A press checks the length
 * locally, then disables the button and sends the request; the answer either closes the popup or
 * enables the button again and chooses how to show the error. A counter raised at each showing and
 * recycle ties an answer to the showing that asked for it. The number of failures is held in a
 * member and in the preferences, and the two are updated together.
 */
#include "screens/collection/p_set_name_popup.h"

#include "backend/user/uc_update_display_name.h"
#include "base/format.h"
#include "base/strings.h"
#include "frame/errors/zq_error.h"
#include "frame/global/global_values.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "platform/engine/prefs/preferences.h"
#include "screens/collection/collection_ui.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {

using Constants = GlobalValues::Constants;

}  // namespace

void P_SetNamePopup::Show(std::shared_ptr<SetNamePopupParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  // The first showing gets 1, a recycle makes it 2 and the next showing 3, so a late answer
  // carrying 1 no longer matches.
  ++showing_;
  _setUserNameFailedAttempts =
      engine::Preferences::Instance().GetInt(SET_USERNAME_FAILED_ATTEMPTS_KEY, 0);
  if (_button1) {
    // Old listeners go first, because a repeated Show on the same instance would otherwise make
    // one tap submit the name twice.
    _button1->RemoveListeners();
    _button1->AddListener(base::Callback<void()>::Bind(this, &P_SetNamePopup::OnButton1Clicked));
  }
  // A successful attempt closes the popup with the button still disabled, so a reused instance
  // depends on this line.
  SetButtonInteractable(true);
  if (_errorGo) _errorGo->SetActive(false);
  if (_inputField) {
    _inputField->alphanumeric = true;
    // The upper limit is left to the input field; the click handler tests just the minimum.
    _inputField->characterLimit = Constants::MAX_NAME_LENGTH_ALLOWED_LONG_VERSION;
  }
  AnimateOnDataLoaded();
}

void P_SetNamePopup::OnRecycled() {
  AUiPresenter::OnRecycled();
  if (_button1) _button1->RemoveListeners();
  ++showing_;
}

void P_SetNamePopup::OnButton1Clicked() {
  if (!IsShown()) return;
  const std::string name = _inputField ? _inputField->text() : std::string();
  // Counts code points, not bytes: "Ñu" takes 3 bytes in UTF-8 but counts as 2, so it fails a
  // minimum of 3.
  const auto length = static_cast<int32_t>(base::CodePointCount(name));
  if (length < Constants::MIN_NAME_LENGTH_ALLOWED) {
    // The reported text is the condition that did not hold, with its values filled in: a name of 2
    // characters gives "pName.Length (2)" on the left side.
    SendSetUserNameFailedTelemetryEvent(
        name, base::Format("pName.Length ({0}) >= GlobalValues.Constants.MIN_NAME_LENGTH_ALLOWED "
                           "({1})",
                           length, Constants::MIN_NAME_LENGTH_ALLOWED));
    ShowError(collection::Text(
        "home_popup_setName_invalid",
        {{MINIMUM, std::to_string(Constants::MIN_NAME_LENGTH_ALLOWED)},
         {MAXIMUM, std::to_string(Constants::MAX_NAME_LENGTH_ALLOWED_LONG_VERSION)}}));
    return;
  }
  // Disabled while the request runs, so a second tap can't send the name again.
  SetButtonInteractable(false);
  if (_errorGo) _errorGo->SetActive(false);
  engine::Ref<P_SetNamePopup> self(this);
  const uint64_t showing = showing_;
  ObjectPool::Get<UC_UpdateDisplayName>()
      ->UpdateDisplayName(name)
      .OnSuccess([self, showing](const std::string& accepted) {
        if (self && self->showing_ == showing) self->OnSetNameSuccess(accepted);
      })
      .OnFail([self, showing, name](const ZqError& error) {
        // An answer for an earlier showing is dropped before it can count as a failure or touch
        // the new showing's button.
        if (!self || self->showing_ != showing) return;
        self->SetButtonInteractable(true);
        self->SendSetUserNameFailedTelemetryEvent(name, error.ToString());
        self->OnSetNameFail(error);
      });
}

void P_SetNamePopup::OnSetNameSuccess(const std::string& name) {
  collection::Dispatch(SetUserNameSuccessTelemetryEvent(name));
  engine::Preferences& prefs = engine::Preferences::Instance();
  prefs.SetInt(SET_USERNAME_FAILED_ATTEMPTS_KEY, 0);
  prefs.Save();
  _setUserNameFailedAttempts = 0;
  // The callback receives the name the backend returned, not the text in the field, and runs
  // before the popup closes.
  if (auto callback = Params()->OnDisplayNameUpdated) callback(name);
  Close();
}

void P_SetNamePopup::OnSetNameFail(const ZqError& error) {
  if (error.errorCode == ZqErrorCode::NameNotAvailable) {
    ShowNameNotAvailablePopupError();
  } else {
    ShowError(collection::Text("home_popup_setName_error"));
  }
}

void P_SetNamePopup::SendSetUserNameFailedTelemetryEvent(const std::string& name,
                                                         const std::string& error) {
  // Raised before the event is built, so the first failure after a success is reported as attempt
  // 1.
  ++_setUserNameFailedAttempts;
  engine::Preferences& prefs = engine::Preferences::Instance();
  prefs.SetInt(SET_USERNAME_FAILED_ATTEMPTS_KEY, _setUserNameFailedAttempts);
  prefs.Save();
  collection::Dispatch(SetUserNameFailedTelemetryEvent(name, _setUserNameFailedAttempts, error));
}

void P_SetNamePopup::ShowError(const std::string& text) {
  collection::SetText(_errorText, text);
  if (_errorGo) _errorGo->SetActive(true);
}

void P_SetNamePopup::ShowNameNotAvailablePopupError() {
  UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (ui == nullptr) return;
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->SendToErrorContainer();
  params->Title = collection::Text("error_popup_title");
  params->Message = collection::Text("already_exists_user_with_this_name_text");
  params->ButtonText = collection::Text("common_button_ok");
  // Both callbacks do nothing: dismissing the error leaves this popup open, with its button
  // enabled, for another name.
  params->ButtonCallback = [] {};
  params->ButtonCloseCallback = [] {};
  ui->ShowErrorPopUp(params);
}

void P_SetNamePopup::SetButtonInteractable(bool interactable) {
  if (_button1) _button1->SetIsInteractable(interactable);
}

}  // namespace zq
