/*
 * Finds shop pack graphics by id in two libraries that treat a miss differently: one falls back to
 * its default pack, the other returns null and describes the error. Both hand out entries of their
 * own members, so a result must not outlive the library or a change to its list.
 */
#include "ui/libraries/shop_pack_library.h"

namespace zq {

void ShopPackImages::DescribeLibraryFields(LibraryFieldList<ShopPackImages>& f) {
  f.Add("id", &ShopPackImages::id)
      .Add("spriteTextKey", &ShopPackImages::spriteTextKey)
      .Add("packIcon", &ShopPackImages::packIcon)
      .Add("contentIcon", &ShopPackImages::contentIcon)
      .Add("costIcon", &ShopPackImages::costIcon)
      .Add("alpha", &ShopPackImages::alpha)
      .Add("normal", &ShopPackImages::normal);
}

void ShopPackLibrary::DescribeLibraryFields(LibraryFieldList<ShopPackLibrary>& f) {
  f.Add("defaultShopPack", &ShopPackLibrary::defaultShopPack)
      .Add("shopPacks", &ShopPackLibrary::shopPacks);
}

const ShopPackImages& ShopPackLibrary::Get(std::string_view id) const {
  for (const ShopPackImages& images : shopPacks) {
    if (images.id == id) return images;
  }
  // The caller can get an entry whose id differs from the one asked for.
  return defaultShopPack;
}

void StorePackItem::DescribeLibraryFields(LibraryFieldList<StorePackItem>& f) {
  f.Add("id", &StorePackItem::id).Add("packIcon", &StorePackItem::packIcon);
}

void StorePackItems::DescribeLibraryFields(LibraryFieldList<StorePackItems>& f) {
  f.Add("_items", &StorePackItems::_items);
}

// `error` may be null, and it is left untouched when the item is found.
const StorePackItem* StorePackItems::GetById(std::string_view id, ZqError* error) const {
  for (const StorePackItem& item : _items) {
    if (item.id == id) return &item;
  }
  if (error) *error = ZqError(ZqErrorCode::KeyNotFound, "Not found icon for id " + std::string(id));
  return nullptr;
}

}  // namespace zq
