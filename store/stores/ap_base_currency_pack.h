// AP_BaseCurrencyPack: the view of one real-money pack made from the shop's pack templates
// ("ShopItem", "ShopItemOffer" of bundle "shop"): the pack's title (its id is the title's text
// key), what it gives and its price as the store shows it. SetInfo fills it from the item and
// keeps the item for the view's buy button.
//
//   AP_BaseCurrencyPack* view = helper.Create(item, parent);
//   view->Item()->Purchase();
//
// A template field left unset leaves that text out; the view never fails on a missing label.
#pragma once

#include <memory>
#include <string>

#include "frame/pool/poolable_component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "store/stores/i_purchasable_store_item.h"

namespace zq {

class AP_BaseCurrencyPack : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<AP_BaseCurrencyPack>& f) {
    f.Add("title", &AP_BaseCurrencyPack::title)
        .Add("amount", &AP_BaseCurrencyPack::amount)
        .Add("price", &AP_BaseCurrencyPack::price);
  }

  void SetInfo(std::shared_ptr<IPurchasableStoreItem> item);
  const std::shared_ptr<IPurchasableStoreItem>& Item() const { return item_; }

  engine::Ref<engine::Label> title;
  engine::Ref<engine::Label> amount;
  engine::Ref<engine::Label> price;

  void OnRecycled() override { item_.reset(); }

 private:
  std::shared_ptr<IPurchasableStoreItem> item_;
};

}  // namespace zq
