/*
 * Presents a catalog bundle and its store product as one item, and wraps the system's purchase in
 * a promise owned by the item. Purchase either refuses at once through refusal_ or forwards the
 * system's result to promise_, and ApplyBundle later confirms the purchase. The system is held
 * weakly, so an item can outlive it.
 */
#include "store/iap/iap_product.h"

#include <cstdlib>
#include <utility>

#include "store/stores/i_iap_system.h"

namespace zq {

IapProduct::IapProduct(Server::CatalogBundle bundle, sdk::purchases::Product product,
                       PlayFabStoreConfig config, std::weak_ptr<IIapSystem> system)
    : bundle_(std::move(bundle)),
      product_(std::move(product)),
      config_(std::move(config)),
      system_(std::move(system)) {}

// Only the bundle's first currency describes the item, here and in Reward; with none, the type is
// empty and the reward is 0.
std::string IapProduct::Type() const {
  const auto& currencies = bundle_.bundle.BundledVirtualCurrencies;
  return currencies.empty() ? std::string() : currencies.front().Key;
}

// Reads the leading number of the price text, so "4.99" gives 4.99; text without one gives 0, not
// an error.
float IapProduct::Cost() const {
  return std::strtof(product_.metadata.localizedPrice.c_str(), nullptr);
}

int32_t IapProduct::Reward() const {
  const auto& currencies = bundle_.bundle.BundledVirtualCurrencies;
  return currencies.empty() ? 0 : currencies.front().Value;
}

Promise<>& IapProduct::Purchase() {
  std::shared_ptr<IIapSystem> system = system_.lock();
  if (!system || system->IsBusy()) {
    // The running purchase keeps its busy flag; this refusal has a promise of its own.
    refusal_.Reset();
    refusal_.ReportFail(system ? ZqError(ZqErrorCode::PurchaseInProgress)
                               : ZqError(ZqErrorCode::InAppPurchaseError, "No purchase system"));
    return refusal_;
  }
  // Reset before the system is asked, since PurchaseItem can return a promise that has already
  // failed.
  promise_.Reset();
  // Numbers the purchases of this item. If the first one's answer arrives after the second has
  // begun, 1 no longer equals 2 and promise_ is left to the second.
  const uint64_t purchase = ++purchase_;
  // Expires together with the item. The handlers hold a plain this, so they test alive before
  // touching a member.
  std::weak_ptr<char> alive = alive_;
  std::weak_ptr<IIapSystem> weakSystem = system;
  system->PurchaseItem(Id())
      .OnSuccess([this, alive, weakSystem, purchase] {
        // The purchase is over whether or not this item still exists.
        if (auto s = weakSystem.lock()) s->SetIsBusy(false);
        if (!alive.lock() || purchase != purchase_) return;
        promise_.Fulfill();
      })
      .OnFail([this, alive, weakSystem, purchase](const ZqError& error) {
        if (auto s = weakSystem.lock()) s->SetIsBusy(false);
        if (!alive.lock() || purchase != purchase_) return;
        promise_.ReportFail(error);
      });
  return promise_;
}

// If the system is gone, nothing is confirmed.
void IapProduct::ApplyBundle() {
  if (auto system = system_.lock()) system->ConfirmPendingPurchase(*this);
}

}  // namespace zq
