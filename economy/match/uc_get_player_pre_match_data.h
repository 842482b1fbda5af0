// UC_GetPlayerPreMatchData: the player's own card as the matchmaking screen shows opponents: the
// display name, the victories, draws and defeats, the level and the active line-up's formation
// (catalog id; no units). Every read fails the promise with its error; match statistics not yet
// known fail with Unknown. A pooled use case, back in the pool 0.1 s after its
// promise settles; the promise settles before GetPlayerData returns.
#pragma once

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/match_records.h"

namespace zq {

class UC_GetPlayerPreMatchData final : public PoolableClass {
 public:
  Promise<Server::OpponentData>& GetPlayerData();

 private:
  void OnRecycled() override { promise_.Reset(); }
  void Fail(const ZqError& error) { promise_.ReportFail(error); }

  Promise<Server::OpponentData> promise_;
  Server::PlayerStats profile_;
  Server::PopulatedLineUp lineUp_;
};

}  // namespace zq
