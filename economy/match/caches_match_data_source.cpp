/*
 * Supplies match code with units, formations and the squad from the catalog and player caches.
 * BindServerUnitToUnitParser gives the container a parser built on this source. GetUnits makes new
 * units by joining server records to their catalog base, whereas GetPlayerFormation and GetSquad
 * pass on the objects the player caches hand out.
 */
#include "economy/match/caches_match_data_source.h"

#include "backend/catalog/ds_cache_catalog_formations.h"
#include "backend/catalog/ds_cache_catalog_units.h"
#include "backend/squad/ds_cache_player_formations.h"
#include "backend/squad/ds_cache_player_units.h"
#include "frame/locator/unique_instance_locator.h"
#include "match/engine/catalog/catalog_conversions.h"
#include "match/engine/gameplay/server_unit_to_unit_parser.h"

namespace zq {

void BindServerUnitToUnitParser(di::Container& container) {
  container.Bind<IServerUnitToUnitParser>()
      .To<ServerUnitToUnitParser>()
      .FromMethod([](di::Container&) {
        return std::make_shared<ServerUnitToUnitParser>(std::make_shared<CachesMatchDataSource>());
      })
      .AsSingle();
}

std::shared_ptr<Promise<IMatchDataSource::Units>> CachesMatchDataSource::GetUnits(
    const std::vector<Server::Unit>& records) {
  // Settled before it is returned; shared ownership lets the caller keep it beyond this call.
  auto promise = std::make_shared<Promise<Units>>();
  auto catalog = UniqueInstanceLocator::GetClass<DS_Cache_CatalogUnits>();
  Units units;
  units.reserve(records.size());
  for (const Server::Unit& record : records) {
    // An empty id keeps its place as null, so result indexes match the records: A, empty, B gives
    // A, null, B.
    if (record.unitId.empty()) {
      units.push_back(nullptr);
      continue;
    }
    std::shared_ptr<UnitBase> base;
    // One unknown unit fails the whole batch, and the units built so far are dropped.
    if (ZqError e = catalog->GetUnitBase(record.unitId, base); !e.IsSuccess() || !base) {
      promise->ReportFail(e.IsSuccess() ? ZqError(ZqErrorCode::UnitDoesNotExistOnDictionary,
                                                  "Unknown catalog unit " + record.unitId)
                                        : e);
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

ZqError CachesMatchDataSource::GetFormation(const std::string& formationId,
                                            std::shared_ptr<Formation>& formation) {
  return UniqueInstanceLocator::GetClass<DS_Cache_CatalogFormations>()->GetFormation(formationId,
                                                                                     formation);
}

std::shared_ptr<Formation> CachesMatchDataSource::GetPlayerFormation(
    const std::string& formationId) {
  DS_Cache_PlayerFormations::Formations owned;
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>()->GetAllFormations(owned);
  // Compares id, not instanceId: if the player owns several instances of one formation, the first
  // in the cache's list is returned.
  for (const std::shared_ptr<Formation>& formation : owned) {
    if (formation && formation->id == formationId) return formation;
  }
  return nullptr;
}

ZqError CachesMatchDataSource::GetSquad(Units& squad) {
  const Units* units = nullptr;
  ZqError status = UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>()->GetSquad(units);
  // The list is copied while its units stay shared with the cache; on failure the caller's squad
  // is left as it was.
  if (status.IsSuccess() && units) squad = *units;
  return status;
}

// Answers null whatever the id, so callers must test the result.
std::shared_ptr<LeagueEntity> CachesMatchDataSource::GetLeagueEntity(const std::string&) {
  return nullptr;
}

}  // namespace zq
