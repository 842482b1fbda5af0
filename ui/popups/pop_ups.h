// PopUps: the recurring generic popups, built from their localization keys.
//
//   auto params = PopUps::GetParamsToShowGoToShopPopup("gems_title", "gems_description",
//                                                      goToShop, onClose);
//   ui->Show(params);                     // the caller shows it
//   PopUps::ShowVideoFailedPopup();       // shown at once on the registered UI manager
//
// Texts go through the registered localization manager (the key itself without one). The
// go-to-shop popup's cancel button runs an empty action, so both buttons close the popup and then
// run the close callback. GetParamsToShowCloseAppPopup is the leave-the-game question the Home
// scene asks when the back key finds nothing open.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/presenters/generic_popup_params.h"

namespace zq {

class PopUps {
 public:
  static std::shared_ptr<Generic2ButtonsPopupParams> GetParamsToShowGoToShopPopup(
      const std::string& pTitleKey, const std::string& pDescriptionKey,
      std::function<void()> pGoToShopCallback, std::function<void()> pOnCloseCallback);
  static void ShowVideoFailedPopup();
  static void ShowVideoAdNoAvailableButRewardGiven(std::function<void()> onCloseCallback);
  // Button 1 leaves the game (pQuitCallback); button 2, the close button and the back key only
  // close the popup.
  static std::shared_ptr<Generic2ButtonsPopupParams> GetParamsToShowCloseAppPopup(
      std::function<void()> pQuitCallback);

  // The text of a key in the current language.
  static std::string Localized(const std::string& key);

 private:
  static void Show(const std::shared_ptr<Generic1ButtonPopupParams>& params);
};

}  // namespace zq
