/*
 * Holds the converted catalog, squad and leagues in memory and answers match queries from them.
 * LoadCatalog has to run before LoadSquad and GetUnits, since both look up each unit's catalog
 * card in units_. Each loader clears its own containers, skips bad records with an error line and
 * returns how many it skipped. The queries never load anything: an unknown id comes back as an
 * error, a failed promise or null.
 */
#include "match/engine/catalog/catalog_match_data_source.h"

#include <unordered_set>

#include "match/engine/catalog/catalog_conversions.h"
#include "match/engine/internal/log.h"

namespace zq {

namespace {

void Skipped(const ZqError& error) {
  internal::LogError(internal::LogTag::Items, "Item skipped :: " + error.ToString());
}

}  // namespace

// Replaces cards and formations but leaves squad_ as it was, so a squad built on the former
// catalog stays until LoadSquad runs again.
int CatalogMatchDataSource::LoadCatalog(const Server::SmallCatalog& catalog,
                                        const Formation::TextLookup& localize) {
  units_.clear();
  formations_.clear();
  int skipped = 0;
  for (const Server::CatalogUnit& record : catalog.units) {
    UnitBase base;
    ZqError e = CatalogConversions::ToUnitBase(record, base);
    // The first record with an id wins; a later one counts as skipped.
    if (e.IsSuccess() && units_.contains(base.id)) {
      e = ZqError(ZqErrorCode::SettingUnitCatalogFailed, "Catalog unit " + base.id + " repeated");
    }
    if (!e.IsSuccess()) {
      Skipped(e);
      ++skipped;
      continue;
    }
    // The key gets its own copy of the id, so the card can be moved whole into the map.
    std::string id = base.id;
    units_.emplace(std::move(id), std::move(base));
  }
  for (const Server::CatalogFormation& record : catalog.formations) {
    std::shared_ptr<Formation> formation;
    ZqError e = CatalogConversions::ToFormation(record, localize, formation);
    if (e.IsSuccess() && formations_.contains(formation->id)) {
      e = ZqError(ZqErrorCode::SettingFormationCatalogFailed,
                  "Catalog formation " + formation->id + " repeated");
    }
    if (!e.IsSuccess()) {
      Skipped(e);
      ++skipped;
      continue;
    }
    formations_.emplace(formation->id, std::move(formation));
  }
  return skipped;
}

// Keeps inventory order. With an empty catalog every record is skipped as unknown.
int CatalogMatchDataSource::LoadSquad(const Server::SmallInventory& inventory) {
  squad_.clear();
  std::unordered_set<std::string> instanceIds;
  int skipped = 0;
  for (const Server::InventoryUnit& record : inventory.units) {
    std::shared_ptr<Unit> unit;
    ZqError e;
    const UnitBase* base = FindUnitBase(record.itemId);
    if (base == nullptr) {
      e = ZqError(
          ZqErrorCode::UnitDoesNotExistOnDictionary,
          "Inventory unit " + record.itemInstanceId + " :: unknown catalog unit " + record.itemId);
    } else if (instanceIds.contains(record.itemInstanceId)) {
      e = ZqError(ZqErrorCode::SettingSquadUnitsFailed,
                  "Inventory unit " + record.itemInstanceId + " repeated");
    } else {
      e = CatalogConversions::ToUnit(record, *base, unit);
    }
    if (!e.IsSuccess()) {
      Skipped(e);
      ++skipped;
      continue;
    }
    // Recorded only after a successful conversion, so a skipped record does not block a later one
    // with the same instance id.
    instanceIds.insert(unit->instanceId);
    squad_.push_back(std::move(unit));
  }
  return skipped;
}

int CatalogMatchDataSource::LoadLeagues(const std::vector<Server::LeagueData>& leagues) {
  leagues_.clear();
  int skipped = 0;
  for (const Server::LeagueData& data : leagues) {
    auto entity = std::make_shared<LeagueEntity>(data);
    if (entity->LeagueId().empty()) {
      Skipped(ZqError(ZqErrorCode::Unknown, "League without id"));
      ++skipped;
      continue;
    }
    // A repeated league id replaces the earlier entry and is not counted as skipped, the reverse
    // of the catalog's first-wins rule.
    SetLeagueEntity(std::move(entity));
  }
  return skipped;
}

// Adds or replaces one league without clearing the others; null is ignored.
void CatalogMatchDataSource::SetLeagueEntity(std::shared_ptr<LeagueEntity> entity) {
  if (entity == nullptr) return;
  std::string id = entity->LeagueId();
  leagues_[std::move(id)] = std::move(entity);
}

// The pointer refers into units_, so the next LoadCatalog invalidates it.
const UnitBase* CatalogMatchDataSource::FindUnitBase(const std::string& catalogId) const {
  auto it = units_.find(catalogId);
  return it == units_.end() ? nullptr : &it->second;
}

// The promise is already settled when returned. Results line up with the records by position.
std::shared_ptr<Promise<IMatchDataSource::Units>> CatalogMatchDataSource::GetUnits(
    const std::vector<Server::Unit>& records) {
  auto promise = std::make_shared<Promise<Units>>();
  Units units;
  units.reserve(records.size());
  for (const Server::Unit& record : records) {
    if (record.unitId.empty()) {
      // An empty unit id marks an empty place; the null keeps later units at their index.
      units.push_back(nullptr);
      continue;
    }
    const UnitBase* base = FindUnitBase(record.unitId);
    if (base == nullptr) {
      // One unknown card fails the whole request, where LoadSquad would skip it, so no partial
      // list is delivered.
      promise->ReportFail(ZqError(ZqErrorCode::UnitDoesNotExistOnDictionary,
                                  "Unknown catalog unit " + record.unitId));
      return promise;
    }
    std::shared_ptr<Unit> unit;
    if (ZqError e = CatalogConversions::ToUnit(record, *base, unit); !e.IsSuccess()) {
      promise->ReportFail(e);
      return promise;
    }
    units.push_back(std::move(unit));
  }
  promise->Fulfill(units);
  return promise;
}

// `formation` is left untouched on failure; on success callers share the stored object.
ZqError CatalogMatchDataSource::GetFormation(const std::string& formationId,
                                             std::shared_ptr<Formation>& formation) {
  auto it = formations_.find(formationId);
  if (it == formations_.end()) {
    return ZqError(ZqErrorCode::FormationDoesNotExistOnDictionary,
                   "Unknown catalog formation " + formationId);
  }
  formation = it->second;
  return ZqError::Success;
}

// Copies the list but not the units, so changes to a unit show in squad_ too. Before LoadSquad the
// result is an empty list and still Success.
ZqError CatalogMatchDataSource::GetSquad(Units& squad) {
  squad = squad_;
  return ZqError::Success;
}

std::shared_ptr<LeagueEntity> CatalogMatchDataSource::GetLeagueEntity(const std::string& leagueId) {
  auto it = leagues_.find(leagueId);
  return it == leagues_.end() ? nullptr : it->second;
}

}  // namespace zq
