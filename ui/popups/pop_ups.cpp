/*
 * Builds the parameters of recurring generic popups from localization keys. Each builder takes a
 * pooled object, sets its texts and callbacks, and either returns it for the caller to show or
 * passes it to the private Show, which needs a UIManager in the scene. A button that should only
 * close gets an empty action, because the popups hide a button whose callback is unset.
 */
#include "ui/popups/pop_ups.h"

#include "frame/localization/i_localization_manager.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {

std::string PopUps::Localized(const std::string& key) {
  // Without this check the texts would depend on a registered manager; with none, a popup displays
  // common_button_ok literally.
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(key);
}

void PopUps::Show(const std::shared_ptr<Generic1ButtonPopupParams>& params) {
  UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (!ui) {
    LoggerUtil::LogError(LoggerTags::Navigation, "No UI manager to show {0} on", params->Title);
    // The popup will not open, so the parameters are recycled here, after the log line has read
    // their Title. Their callbacks are not called here.
    params->ForceRecycle();
    return;
  }
  ui->Show(params);
}

std::shared_ptr<Generic2ButtonsPopupParams> PopUps::GetParamsToShowGoToShopPopup(
    const std::string& pTitleKey, const std::string& pDescriptionKey,
    std::function<void()> pGoToShopCallback, std::function<void()> pOnCloseCallback) {
  auto params = ObjectPool::Get<Generic2ButtonsPopupParams>();
  params->Title = Localized(pTitleKey);
  params->Message = Localized(pDescriptionKey);
  params->Button1Text = Localized("go_to_shop_button");
  params->Button1Callback = std::move(pGoToShopCallback);
  params->Button2Text = Localized("common_button_cancel");
  params->Button2Callback = GeneralUtils::EmptyMethod;
  // Runs on every path through the popup's Close: a click on the shop button calls
  // pGoToShopCallback first, then this.
  params->ButtonCloseCallback = std::move(pOnCloseCallback);
  return params;
}

void PopUps::ShowVideoFailedPopup() {
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = Localized("error_popup_title");
  params->Message = Localized("error_popup_videoFailed_description");
  params->ButtonText = Localized("common_button_ok");
  params->ButtonCallback = GeneralUtils::EmptyMethod;
  params->ButtonCloseCallback = GeneralUtils::EmptyMethod;
  Show(params);
}

void PopUps::ShowVideoAdNoAvailableButRewardGiven(std::function<void()> onCloseCallback) {
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = Localized("error_popup_video_no_available_title");
  params->Message = Localized("error_popup_video_no_available_description");
  params->ButtonText = Localized("error_popup_video_no_available_button");
  params->ButtonCallback = GeneralUtils::EmptyMethod;
  // An empty onCloseCallback hides the close button, while the main button still closes the popup.
  params->ButtonCloseCallback = std::move(onCloseCallback);
  Show(params);
}

std::shared_ptr<Generic2ButtonsPopupParams> PopUps::GetParamsToShowCloseAppPopup(
    std::function<void()> pQuitCallback) {
  auto params = ObjectPool::Get<Generic2ButtonsPopupParams>();
  params->Title = Localized("popup_close_app_title");
  params->Message = Localized("popup_close_app_description");
  // Button 1 is the one that quits, though its key ends in continue; pair texts with callbacks by
  // button number.
  params->Button1Text = Localized("popup_close_app_button_continue");
  params->Button1Callback = std::move(pQuitCallback);
  params->Button2Text = Localized("popup_close_app_button_back");
  params->Button2Callback = GeneralUtils::EmptyMethod;
  params->ButtonCloseCallback = GeneralUtils::EmptyMethod;
  return params;
}

}  // namespace zq
