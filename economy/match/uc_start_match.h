// UC_StartMatch: starts a match on the server ("StartMatch", no waiting screen) with the active
// line-up, and builds the gameplay info the match scene is loaded with. A LEAGUE_NOT_ACTIVE
// answer gives a gameplay info without line-ups whose extra data is {LEAGUE, the whole answer as
// JSON}. Failures fail the promise. A pooled use case.
#pragma once

#include <memory>
#include <string>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/gameplay/match_gameplay_info.h"
#include "records/match_records.h"

namespace zq {

class UC_StartMatch final : public PoolableClass {
 public:
  Promise<std::shared_ptr<MatchGameplayInfo>>& StartMatch(Server::EMatchType matchType,
                                                          const std::string& matchExtraData,
                                                          int selectedOpponent);

 private:
  void Send(int lineUpIndex);
  void OnRecycled() override;

  Promise<std::shared_ptr<MatchGameplayInfo>> _promise;
  Server::EMatchType _matchType{};
  std::string _matchExtraData;
  int _selectedOpponent = 0;
};

}  // namespace zq
