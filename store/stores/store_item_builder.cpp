/*
 * A null pack gives no item; any other pack goes to VirtualStoreItem::Create, which checks it.
 */
#include "store/stores/store_item_builder.h"

#include "store/stores/virtual_store_item.h"

namespace zq {

std::shared_ptr<IPurchasableStoreItem> StoreItemBuilder::Build(
    const std::string&, const Server::ShopCurrencyPackData* item) {
  if (item == nullptr) return nullptr;
  return VirtualStoreItem::Create(*item);
}

}  // namespace zq
