// AP_BaseCurrencyPack: the view of one real-money pack made from the shop's pack templates
// ("ShopItem", "ShopItemOffer" of bundle "shop"): the pack's title (its id is the title's text
// key), what it gives and its price as the store shows it. SetInfo fills it from the item and
// keeps the item for the view's buy button.
//
//   AP_BaseCurrencyPack* view = helper.Create(item, parent);
//   view->Item()->Purchase();
//
// The purchase button, when the template has one, plays PayGems and raises OnPurchaseClicked with
// the card; whoever shows the card runs the purchase of the card's item (the shop screen, the
// ad-hoc popup). Going back to the pool forgets the item and every listener of that event.
//
// A template field left unset leaves that text out; the view never fails on a missing label.
#pragma once

#include <memory>
#include <string>

#include "base/event.h"
#include "frame/localization/e_game_languages.h"
#include "frame/pool/poolable_component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "store/stores/i_purchasable_store_item.h"
#include "ui/buttons/common_button.h"
#include "ui/libraries/shop_pack_library.h"

namespace zq {

class AP_BaseCurrencyPack : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<AP_BaseCurrencyPack>& f) {
    f.Add("title", &AP_BaseCurrencyPack::title)
        .Add("amount", &AP_BaseCurrencyPack::amount)
        .Add("price", &AP_BaseCurrencyPack::price)
        .Add("packIcon", &AP_BaseCurrencyPack::packIcon)
        .Add("costIcon", &AP_BaseCurrencyPack::costIcon)
        .Add("purchaseButton", &AP_BaseCurrencyPack::purchaseButton)
        .Add("offer", &AP_BaseCurrencyPack::offer);
  }

  void SetInfo(std::shared_ptr<IPurchasableStoreItem> item);
  const std::shared_ptr<IPurchasableStoreItem>& Item() const { return item_; }

  engine::Ref<engine::Label> title;
  engine::Ref<engine::Label> amount;
  engine::Ref<engine::Label> price;
  engine::Ref<engine::Image> packIcon;
  engine::Ref<engine::Image> costIcon;
  engine::Ref<CommonButton> purchaseButton;
  // The offer card's label: "+X extra" with the offer's added value (hidden for a plain pack).
  engine::Ref<engine::Label> offer;

  base::Event<void(AP_BaseCurrencyPack*)> OnPurchaseClicked;
  // The pack pictures to show (the shop's pack library); none leaves the template's.
  void SetImages(const ShopPackImages& images);

  void OnRecycled() override;

  // The offer's added value as the language writes numbers: 50, 0.5, or 0,5 where the decimal
  // separator is a comma.
  static std::string AddedValueText(float value, EGameLanguages language);

 private:
  void OnPurchaseButton();

  std::shared_ptr<IPurchasableStoreItem> item_;
  bool listening_ = false;
};

}  // namespace zq
