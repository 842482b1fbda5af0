/*
 * Turns the two purchase results into text keys and passes them to one helper, Show, which
 * localises them and fills a pooled one-button popup. Callers may queue work behind onClosed, so
 * the helper also runs it when there is no UI manager to show anything on.
 */
#include "store/iap/iap_popups.h"

#include <memory>
#include <string>
#include <utility>

#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"
#include "ui/popups/pop_ups.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {

// Takes text keys, not finished texts; the title key also identifies the popup in the log when it
// cannot be shown.
void Show(const std::string& titleKey, const std::string& descriptionKey,
          const std::string& buttonKey, std::function<void()> onClosed) {
  UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (!ui) {
    LoggerUtil::LogError(LoggerTags::Shop, "No UI manager to show {0} on", titleKey);
    if (onClosed) onClosed();
    return;
  }
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = PopUps::Localized(titleKey);
  params->Message = PopUps::Localized(descriptionKey);
  params->ButtonText = PopUps::Localized(buttonKey);
  // The button's own callback does nothing: onClosed hangs on the close callback alone, so
  // pressing the button does not run it a second time.
  params->ButtonCallback = GeneralUtils::EmptyMethod;
  // A missing onClosed is replaced by an empty method, so the popup is given a callable in either
  // case.
  params->ButtonCloseCallback = onClosed ? std::move(onClosed) : GeneralUtils::EmptyMethod;
  ui->Show(params);
}

}  // namespace

void IapPopups::ShowRealMoneyError(const ZqError& error, std::function<void()> onClosed) {
  LoggerUtil::LogError(LoggerTags::Shop, "Real-money purchase failed: {0}", error.ToString());
  // The exceeded currency limit has its own texts; the remaining codes share the general failure
  // texts, and the exact error goes only to the log.
  if (error.errorCode == ZqErrorCode::CurrencyLimitExceed) {
    Show("popup_purchase_exceded_limit_title", "popup_purchase_exceded_limit_description",
         "popup_purchase_exceded_limit_button", std::move(onClosed));
    return;
  }
  Show("shop_purchase_failure_title", "shop_purchase_failure_description", "common_button_ok",
       std::move(onClosed));
}

void IapPopups::ShowGenericSuccess(std::function<void()> onClosed) {
  Show("shop_purchase_success_title", "shop_purchase_success_description", "common_button_ok",
       std::move(onClosed));
}

}  // namespace zq
