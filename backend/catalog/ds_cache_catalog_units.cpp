/*
 * Stores catalog cards by id and files a bronze album entry for an id seen for the first time.
 * SetUnitBase links the two stores: it tells a new id from a known one and calls AddUnitToAlbum
 * just for the new one.
 */
#include "backend/catalog/ds_cache_catalog_units.h"

#include <utility>

namespace zq {

void DS_Cache_CatalogUnits::AddUnitToAlbum(const std::shared_ptr<UnitBase>& unit) {
  if (!unit) return;
  _albumUnits.AddUnitToAlbum(unit->year, unit->club,
                             std::make_shared<AlbumUnit>(unit, Rarity::BRONZE));
}

ZqError DS_Cache_CatalogUnits::SetUnitBase(const std::string& id, std::shared_ptr<UnitBase> unit) {
  if (!unit) return ZqError(ZqErrorCode::SettingUnitCatalogFailed, "Unit is null.");
  if (id.empty()) return ZqError(ZqErrorCode::SettingUnitCatalogFailed, "Must have a valid id.");
  // One lookup: a card already held is replaced and keeps its album entry.
  auto [slot, added] = units.try_emplace(id);
  // This must come before the move below, which leaves `unit` null: AddUnitToAlbum would then
  // return without adding an entry.
  if (added) AddUnitToAlbum(unit);
  slot->second = std::move(unit);
  return ZqError::Success;
}

ZqError DS_Cache_CatalogUnits::GetUnitBase(const std::string& id, std::shared_ptr<UnitBase>& unit) {
  unit = nullptr;
  if (id.empty()) {
    return ZqError(ZqErrorCode::UnitDoesNotExistOnDictionary,
                   "Catalog-GetUnitBase: 'id' is null or empty.");
  }
  auto found = units.find(id);
  if (found == units.end()) {
    return ZqError(ZqErrorCode::UnitDoesNotExistOnDictionary,
                   "Catalog-GetUnitBase id (" + id + ") does not exist on the catalog.");
  }
  unit = found->second;
  return ZqError::Success;
}

std::vector<std::shared_ptr<UnitBase>> DS_Cache_CatalogUnits::GetAllUnits() const {
  std::vector<std::shared_ptr<UnitBase>> all;
  all.reserve(units.size());
  // The pointers are copied, so the list shares its cards with the cache; the order is the hash
  // map's and is unspecified.
  for (const auto& [id, unit] : units) all.push_back(unit);
  return all;
}

}  // namespace zq
