// P_SetNamePopup: asks a new player for a display name. The typed name (letters and digits, at
// most 25) is checked for its length first (3 at least) and then set on the backend through
// UC_UpdateDisplayName. Every failed attempt, local or from the backend, is counted in the
// preferences store under "_setUserNameFailedAttempts" (kept across restarts, back to 0 after a
// success) and reported to analytics. A taken name opens the error popup; any other backend
// error shows the error line. The popup closes only once a name is accepted and has no back-key
// button.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/label.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/toolkit_params.h"
#include "ui/widgets/input_field.h"

namespace zq {

class ZqError;

class P_SetNamePopup : public AUiPresenter<SetNamePopupParams> {
 public:
  static constexpr const char* SET_USERNAME_FAILED_ATTEMPTS_KEY = "_setUserNameFailedAttempts";
  static constexpr const char* MINIMUM = "minimum";
  static constexpr const char* MAXIMUM = "maximum";

  static void DescribeFields(engine::FieldList<P_SetNamePopup>& f) {
    f.Add("_button1", &P_SetNamePopup::_button1)
        .Add("_errorGo", &P_SetNamePopup::_errorGo)
        .Add("_errorText", &P_SetNamePopup::_errorText)
        .Add("_inputField", &P_SetNamePopup::_inputField);
  }

  CommonButton* defaultBackButton() override { return nullptr; }
  void Show(std::shared_ptr<SetNamePopupParams> parameters) override;
  void OnRecycled() override;

  int32_t FailedAttempts() const { return _setUserNameFailedAttempts; }

  engine::Ref<CommonButton> _button1;
  engine::Ref<engine::GameObject> _errorGo;
  engine::Ref<engine::Label> _errorText;
  engine::Ref<InputField> _inputField;

 private:
  void OnButton1Clicked();
  void OnSetNameSuccess(const std::string& name);
  void OnSetNameFail(const ZqError& error);
  void SendSetUserNameFailedTelemetryEvent(const std::string& name, const std::string& error);
  void ShowError(const std::string& text);
  void ShowNameNotAvailablePopupError();
  void SetButtonInteractable(bool interactable);

  int32_t _setUserNameFailedAttempts = 0;
  // Which showing a backend answer belongs to (an answer after a recycle is dropped).
  uint64_t showing_ = 0;
};

}  // namespace zq
