// ShopPackLibrary: the pictures of each store pack (asset "ShopPackLibrary" of bundle
// "libraries"): its icon, the icon of what it holds and of what it costs, the rich-text sprite key
// of the currency it grants, and the panel's two textures. Get answers the entry of a pack id, or
// the default entry for an id it does not list.
//
//   const ShopPackImages& images = library.Get(pack.Id);
//
// StorePackItems: the pack icons by id (a configuration asset); GetById fails with
// "Not found icon for id <id>" for an id it does not list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/errors/zq_error.h"
#include "ui/libraries/library_fields.h"

namespace zq {

struct ShopPackImages {
  std::string id;
  std::string spriteTextKey;
  engine::Sprite packIcon;
  engine::Sprite contentIcon;
  engine::Sprite costIcon;
  engine::Sprite alpha;
  engine::Sprite normal;

  static void DescribeLibraryFields(LibraryFieldList<ShopPackImages>& f);
};

class ShopPackLibrary {
 public:
  static constexpr const char* kBundle = "libraries";
  static constexpr const char* kAsset = "ShopPackLibrary";

  const ShopPackImages& Get(std::string_view id) const;

  static std::optional<ShopPackLibrary> FromJson(std::string_view text, std::string* error) {
    return ReadLibraryJson<ShopPackLibrary>(text, error);
  }
  static void DescribeLibraryFields(LibraryFieldList<ShopPackLibrary>& f);

  ShopPackImages defaultShopPack;
  std::vector<ShopPackImages> shopPacks;
};

struct StorePackItem {
  std::string id;
  engine::Sprite packIcon;

  static void DescribeLibraryFields(LibraryFieldList<StorePackItem>& f);
};

class StorePackItems {
 public:
  // The entry of the id, or the error naming it.
  const StorePackItem* GetById(std::string_view id, ZqError* error = nullptr) const;

  static std::optional<StorePackItems> FromJson(std::string_view text, std::string* error) {
    return ReadLibraryJson<StorePackItems>(text, error);
  }
  static void DescribeLibraryFields(LibraryFieldList<StorePackItems>& f);

  std::vector<StorePackItem> _items;
};

}  // namespace zq
