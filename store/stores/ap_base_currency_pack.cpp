/*
 * Fills a pooled card from one store item and turns a press of its button into an event that
 * carries the card. SetInfo can run again for each new item, while the button is wired up only on
 * the first run that finds one. Between recycling and the next SetInfo the card holds no item, and
 * presses are ignored.
 */
#include "store/stores/ap_base_currency_pack.h"

#include <utility>

#include "frame/audio/i_audio.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "ui/text/rich_text.h"

namespace zq {

namespace {

constexpr const char* kOfferLabel = "popup_adhoc_offer_shop_label";

// Without a localisation manager the key itself comes back, so the title shows the item's id.
std::string Localized(const std::string& key) {
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(key);
}

}  // namespace

// Only the separator is swapped and no digit grouping is added: 12.5 becomes 12,5 for de_DE.
std::string AP_BaseCurrencyPack::AddedValueText(float value, EGameLanguages language) {
  std::string text = ShortestFloatText(value);
  switch (language) {
    case EGameLanguages::es_ES:
    case EGameLanguages::it_IT:
    case EGameLanguages::fr_FR:
    case EGameLanguages::de_DE:
    case EGameLanguages::pt_BR:
    case EGameLanguages::ru_RU:
      for (char& c : text) {
        if (c == '.') c = ',';
      }
      break;
    default:
      break;
  }
  return text;
}

void AP_BaseCurrencyPack::SetInfo(std::shared_ptr<IPurchasableStoreItem> item) {
  item_ = std::move(item);
  // A null item leaves the previous texts on the card.
  if (!item_) return;
  if (title) title->SetText(Localized(item_->Id()));
  if (amount) amount->SetText(std::to_string(item_->Reward()));
  if (price) price->SetText(item_->CostText());
  if (offer) {
    // By default IsOffer is true only for an item with a configuration, which is what allows the
    // Config() call below.
    const bool isOffer = item_->IsOffer();
    offer->GetGameObject().SetActive(isOffer);
    // Without the localisation tables (tests) the template's own text stays.
    if (isOffer && UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) {
      auto texts = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
      const std::string value =
          AddedValueText(item_->Config().CustomData.Offer.AddedValue, texts->currentLanguage());
      offer->SetText(texts->GetText(kOfferLabel, {{"data", value}}));
    }
  }
  // OnRecycled leaves the listener and this flag alone; adding the listener again on reuse would
  // raise the event twice per press.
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
  // Keeps the handlers of the card's last user from being called for its next one.
  OnPurchaseClicked.Clear();
}

}  // namespace zq
