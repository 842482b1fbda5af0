// CurrenciesPrefabsLibrary: where the template shown for each currency lives, by currency id:
// a bundle name and an asset name. Read from JSON
// ({"_prefabs": {"CR": {"bundle": "currencies", "asset": "CurrencyCR"}, ...}}).
//
// A missing id logs "Prefab not found for key <id>" and gives a path with both names null, which
// the asset loader refuses with its "Could not find" error.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "backend/assets/asset_bundle_path.h"

namespace zq {

class CurrenciesPrefabsLibrary {
 public:
  struct Entry {
    std::string bundle;
    std::string asset;
  };

  AssetBundlePath GetBundlePathByCurrencyId(const std::string& currencyId) const;

  static std::optional<CurrenciesPrefabsLibrary> FromJson(std::string_view text,
                                                          std::string* error);

  std::map<std::string, Entry> _prefabs;
};

}  // namespace zq
