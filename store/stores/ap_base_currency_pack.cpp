#include "store/stores/ap_base_currency_pack.h"

#include <utility>

#include "frame/localization/i_localization_manager.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

namespace {

std::string Localized(const std::string& key) {
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(key);
}

}  // namespace

void AP_BaseCurrencyPack::SetInfo(std::shared_ptr<IPurchasableStoreItem> item) {
  item_ = std::move(item);
  if (!item_) return;
  if (title) title->SetText(Localized(item_->Id()));
  if (amount) amount->SetText(std::to_string(item_->Reward()));
  if (price) price->SetText(item_->CostText());
}

}  // namespace zq
