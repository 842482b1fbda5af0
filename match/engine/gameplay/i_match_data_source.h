// IMatchDataSource: what building a match's line-ups reads from the player's data: the catalog
// (units for server unit records, formations by id), the player's squad and the league's state.
//
// The catalog repository and the caches implement it; tests and tools give their own. Each
// operation answers before it returns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/errors/zq_error.h"
#include "frame/promise/promise.h"
#include "match/engine/formations/formation.h"
#include "match/engine/league/league_entity.h"
#include "match/engine/units/unit.h"
#include "records/shared_values.h"

namespace zq {

class IMatchDataSource {
 public:
  using Units = std::vector<std::shared_ptr<Unit>>;
  virtual ~IMatchDataSource() = default;

  // One unit per record, in order (nullptr for a record without catalog id), each built from
  // the catalog's card and the record; fails with the catalog's error for an unknown card.
  virtual std::shared_ptr<Promise<Units>> GetUnits(const std::vector<Server::Unit>& records) = 0;
  // ZqError::Success and the catalog formation, or FormationDoesNotExistOnDictionary.
  virtual ZqError GetFormation(const std::string& formationId,
                               std::shared_ptr<Formation>& formation) = 0;
  // The player's own instance of a catalog formation (the one its line-ups name), or nullptr
  // when the player owns none. A match's line-up is played with it, so that what is sent at the
  // match's end names the formation as the player's line-ups do.
  virtual std::shared_ptr<Formation> GetPlayerFormation(const std::string& /*formationId*/) {
    return nullptr;
  }
  // ZqError::Success and the player's squad.
  virtual ZqError GetSquad(Units& squad) = 0;
  // The league's entity (the leagues repository's own object); nullptr when the league is
  // unknown.
  virtual std::shared_ptr<LeagueEntity> GetLeagueEntity(const std::string& leagueId) = 0;
};

}  // namespace zq
