// The rate-the-app popup ("ui"/"RateMyAppPopup"): at moments the server picks (an end-match reply
// sets the user data's flag), the game asks the player to rate it in the platform's store.
//
// - RateMyAppPopUp: Yes tells the server the player rated the game (UC_RateMyApp) and opens the
//   store page; No, and the device back key, only close. Both raise one RateMyAppTelemetryEvent.
// - UC_RateMyApp::GoToRateMyApp: "UserRatedTheApp" (no request fields, no waiting screen; a
//   failure goes to the fatal error handler), then the store page, without waiting for the reply.
// - ShowRateMyAppIfDue: shows the popup when the user data asks for it and clears the flag, so
//   one end-match reply shows it once; during the tutorial (a chapter playing, or chapters still
//   pending) it shows nothing and keeps the flag.
//
//   ShowRateMyAppIfDue([ui] { ui->Show(ObjectPool::Get<RateMyAppPopUpParams>()); });
#pragma once

#include <functional>

#include "frame/pool/poolable_class.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class RateMyAppPopUpParams final : public AUiPresenterParams {
 public:
  RateMyAppPopUpParams() : AUiPresenterParams("ui", "RateMyAppPopup", ELayers::GENERIC_POPUP) {}

 protected:
  void ResetParams() override {}
};

class UC_RateMyApp final : public PoolableClass {
 public:
  void GoToRateMyApp();

 private:
  void OnRecycled() override {}
};

class RateMyAppPopUp : public AUiPresenter<RateMyAppPopUpParams> {
 public:
  static void DescribeFields(engine::FieldList<RateMyAppPopUp>& f) {
    f.Add("_yesButton", &RateMyAppPopUp::_yesButton).Add("_noButton", &RateMyAppPopUp::_noButton);
  }

  CommonButton* defaultBackButton() override { return _noButton.Get(); }
  void Show(std::shared_ptr<RateMyAppPopUpParams> rateMyAppPopUpParams) override;
  void OnRecycled() override;

  void OnYesButtonClicked();
  void OnNoButtonClicked();

  engine::Ref<CommonButton> _yesButton;
  engine::Ref<CommonButton> _noButton;
};

// Runs `show` when the user data says the popup is due, and clears the flag. True when shown.
bool ShowRateMyAppIfDue(const std::function<void()>& show);

void RegisterRateMyAppComponents();

}  // namespace zq
