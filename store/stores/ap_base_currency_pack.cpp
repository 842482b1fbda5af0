#include "store/stores/ap_base_currency_pack.h"

#include <utility>

#include "frame/audio/i_audio.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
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
  if (purchaseButton && !listening_) {
    purchaseButton->AddListener(
        base::Callback<void()>::Bind(this, &AP_BaseCurrencyPack::OnPurchaseButton));
    listening_ = true;
  }
}

void AP_BaseCurrencyPack::SetImages(const ShopPackImages& images) {
  if (packIcon && !images.packIcon.name.empty()) packIcon->SetSprite(images.packIcon);
  if (costIcon && !images.costIcon.name.empty()) costIcon->SetSprite(images.costIcon);
}

void AP_BaseCurrencyPack::OnPurchaseButton() {
  if (!item_) return;
  if (auto audio = Containers::TryResolve<IAudio>()) audio->PlaySound(Sound::PayGems);
  OnPurchaseClicked.Raise(this);
}

void AP_BaseCurrencyPack::OnRecycled() {
  item_.reset();
  OnPurchaseClicked.Clear();
}

}  // namespace zq
