// CatalogMatchDataSource: a match data source over the server's own records: the catalog (cards
// and formations), the player's inventory (the squad) and the leagues of the initial data.
//
// Loading converts every item with CatalogConversions; an item that cannot be converted is
// skipped with one error line naming it and why, and the rest load. A catalog id that occurs
// twice keeps its first item. Tools, tests and a local backend use it as it is; the app's
// catalog caches can hand it their records.
//
//   CatalogMatchDataSource source;
//   source.LoadCatalog(initialData.catalog, localize);
//   source.LoadSquad(initialData.inventory);
//   source.LoadLeagues(initialData.leagues.leagues);
//   UC_CreateMatchGameplayInfo::SetDefaultDataSource(...);
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "match/engine/gameplay/i_match_data_source.h"
#include "records/league_records.h"
#include "records/startup_records.h"

namespace zq {

class CatalogMatchDataSource : public IMatchDataSource {
 public:
  // Replaces the cards and formations. Returns how many items were skipped.
  int LoadCatalog(const Server::SmallCatalog& catalog,
                  const Formation::TextLookup& localize = nullptr);
  // Replaces the squad with the inventory's units, in inventory order, each on its catalog card
  // (load the catalog first). Returns how many units were skipped: unknown cards, repeated or
  // missing instance ids. Progression no card can have is kept (with a warning line).
  int LoadSquad(const Server::SmallInventory& inventory);
  void SetSquad(Units squad) { squad_ = std::move(squad); }
  // Replaces the league entities, one per entry by league id; entries without an id are
  // skipped. Returns how many were skipped.
  int LoadLeagues(const std::vector<Server::LeagueData>& leagues);
  // Adds or replaces one league's entity.
  void SetLeagueEntity(std::shared_ptr<LeagueEntity> entity);

  // The catalog card of the id, or nullptr.
  const UnitBase* FindUnitBase(const std::string& catalogId) const;
  size_t UnitCount() const { return units_.size(); }
  size_t FormationCount() const { return formations_.size(); }

  // One unit per record, in order (nullptr for a record without catalog id). Fails with
  // UnitDoesNotExistOnDictionary for an unknown card; progression no card can have is kept (with
  // a warning line).
  std::shared_ptr<Promise<Units>> GetUnits(const std::vector<Server::Unit>& records) override;
  ZqError GetFormation(const std::string& formationId,
                       std::shared_ptr<Formation>& formation) override;
  ZqError GetSquad(Units& squad) override;
  std::shared_ptr<LeagueEntity> GetLeagueEntity(const std::string& leagueId) override;

 private:
  std::map<std::string, UnitBase> units_;
  std::map<std::string, std::shared_ptr<Formation>> formations_;
  std::map<std::string, std::shared_ptr<LeagueEntity>> leagues_;
  Units squad_;
};

}  // namespace zq
