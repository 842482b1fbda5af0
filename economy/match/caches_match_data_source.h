// CachesMatchDataSource: the match data source over the client's caches: catalog cards and
// formations, and the squad. Leagues are not read here (no league entity: nullptr).
// BindServerUnitToUnitParser binds, single in `container`, the IServerUnitToUnitParser that
// turns server unit records into units over this source.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/engine/gameplay/i_match_data_source.h"
#include "platform/di/container.h"

namespace zq {

void BindServerUnitToUnitParser(di::Container& container);

class CachesMatchDataSource final : public IMatchDataSource {
 public:
  std::shared_ptr<Promise<Units>> GetUnits(const std::vector<Server::Unit>& records) override;
  ZqError GetFormation(const std::string& formationId,
                       std::shared_ptr<Formation>& formation) override;
  std::shared_ptr<Formation> GetPlayerFormation(const std::string& formationId) override;
  ZqError GetSquad(Units& squad) override;
  std::shared_ptr<LeagueEntity> GetLeagueEntity(const std::string& leagueId) override;
};

}  // namespace zq
