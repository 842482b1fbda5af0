/*
 * Reads the balance through a pooled getter, compares balance plus purchase with the configured
 * maximum and answers through at most one of three callbacks. The callbacks wait in members while
 * the read is pending, and each answer copies what it needs before it schedules the recycling.
 * This is a check only: no balance is changed and nothing is reserved for the purchase.
 */
#include "economy/currencies/uc_validate_purchase_currency_limit.h"

#include <cstdint>

#include "economy/currencies/uc_get_player_currency.h"
#include "frame/pool/object_pool.h"
#include "match/engine/balancing/formulas_manager.h"
#include "ui/manager/general_utils.h"

namespace zq {

void UC_ValidatePurchaseCurrencyLimit::ValidateCurrency(
    const std::string& currencyId, int32_t amountToPurchase, std::function<void()> onBehindLimit,
    std::function<void(const ZqError&)> onExceedLimit,
    std::function<void(const ZqError&)> onReadFailed) {
  onBehindLimit_ = std::move(onBehindLimit);
  onExceedLimit_ = std::move(onExceedLimit);
  onReadFailed_ = std::move(onReadFailed);
  auto self = Self<UC_ValidatePurchaseCurrencyLimit>();
  ObjectPool::Get<UC_GetPlayerCurrency>()
      ->GetCurrency(currencyId)
      .OnSuccess(
          [self, currencyId, amountToPurchase](const std::shared_ptr<PlayerDataCurrency>& balance) {
            // Copied to locals because OnRecycled empties the members.
            auto onBehind = self->onBehindLimit_;
            auto onExceed = self->onExceedLimit_;
            self->DelayedRecycle();
            // Tested only after the read, so when the balance is unreadable as well, the caller
            // gets onReadFailed and not onExceedLimit.
            if (amountToPurchase < 0) {
              if (onExceed) {
                onExceed(
                    ZqError(ZqErrorCode::SettingPlayerCurrenciesFailed,
                            "Amount to purchase is negative: " + std::to_string(amountToPurchase)));
              }
              return;
            }
            const int64_t maximum = FormulasManager::GetMaxCurrencyValue(currencyId);
            // Added in 64 bits, as two int32 values can overflow: 2147483647 + 1 becomes
            // 2147483648 here, which the INT32_MAX test then refuses.
            const int64_t wanted = static_cast<int64_t>(balance->amount) + amountToPurchase;
            // The maximum itself is allowed: with a maximum of 1000 and a balance of 900, buying
            // 100 passes and 101 is refused. A maximum of 0 or less lifts the cap but not the
            // INT32_MAX bound.
            if (wanted <= INT32_MAX && (maximum <= 0 || wanted <= maximum)) {
              if (onBehind) onBehind();
            } else if (onExceed) {
              onExceed(ZqError(ZqErrorCode::CurrencyLimitExceed, "", Server::EErrorCodes::UNKNOWN));
            }
          })
      .OnFail([self](const ZqError& error) {
        GeneralUtils::DefaultErrorLogger(error);
        auto onReadFailed = self->onReadFailed_;
        self->DelayedRecycle();
        if (onReadFailed) onReadFailed(error);
      });
}

void UC_ValidatePurchaseCurrencyLimit::OnRecycled() {
  onBehindLimit_ = nullptr;
  onExceedLimit_ = nullptr;
  onReadFailed_ = nullptr;
}

}  // namespace zq
