/*
 * Maps currency ids to bundle and asset names, with its own JSON reading because the keys under
 * _prefabs are ids, not fixed field names. The first bad entry refuses the whole library.
 */
#include "ui/libraries/currencies_prefabs_library.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "ui/libraries/library_errors.h"

namespace zq {

AssetBundlePath CurrenciesPrefabsLibrary::GetBundlePathByCurrencyId(
    const std::string& currencyId) const {
  auto it = _prefabs.find(currencyId);
  if (it == _prefabs.end()) {
    ReportLibraryError("Prefab not found for key " + currencyId);
    return AssetBundlePath(nullptr, nullptr);
  }
  // Both names are newly allocated for each call, so the returned path does not point into the
  // map.
  return AssetBundlePath(std::make_shared<AssetBundleName>(it->second.bundle),
                         std::make_shared<AssetPrebafName>(it->second.asset));
}

std::optional<CurrenciesPrefabsLibrary> CurrenciesPrefabsLibrary::FromJson(std::string_view text,
                                                                           std::string* error) {
  // Lets each check fail in one statement; error may be null.
  auto fail = [error](std::string what) -> std::optional<CurrenciesPrefabsLibrary> {
    if (error) *error = std::move(what);
    return std::nullopt;
  };
  // With exceptions turned off, malformed text parses to a discarded value, which is not an object
  // and so fails the next check.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) return fail("expected a JSON object");
  CurrenciesPrefabsLibrary library;
  auto prefabs = root.find("_prefabs");
  // A missing _prefabs is accepted and gives an empty library.
  if (prefabs == root.end()) return library;
  if (!prefabs->is_object()) return fail("_prefabs: expected an object");
  for (auto it = prefabs->begin(); it != prefabs->end(); ++it) {
    const nlohmann::json& path = it.value();
    const std::string where = "_prefabs." + it.key();
    if (!path.is_object()) return fail(where + ": expected an object");
    Entry entry;
    // Both names are required. An entry CR without its asset is refused with "_prefabs.CR.asset:
    // expected a string".
    for (auto [key, member] : {std::pair{"bundle", &entry.bundle}, {"asset", &entry.asset}}) {
      auto value = path.find(key);
      if (value == path.end() || !value->is_string()) {
        return fail(where + "." + key + ": expected a string");
      }
      *member = value->get<std::string>();
    }
    library._prefabs.emplace(it.key(), std::move(entry));
  }
  return library;
}

}  // namespace zq
