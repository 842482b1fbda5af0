// UC_GetOpponents: the opponents of a match, through "DefineMatchOpponents" then
// "GetMatchOpponents" (no waiting screen), or the last answer kept in the match cache.
//
// The server widens its search while it answers LEADERBOARD_SMALLER_THAN_REQUESTED: the request
// is sent again with expandRangeCounter + 1, at most kMaxExpandRange times; one more such answer
// goes to the fatal error handler. A LEAGUE_NOT_ACTIVE answer fails the promise with code
// Unknown and the details "LEAGUE_NOT_ACTIVE"; a failed "GetMatchOpponents" goes to the fatal
// error handler (the promise stays pending). A pooled use case.
#pragma once

#include <memory>
#include <string>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/match_records.h"

namespace zq {

class UC_GetOpponents final : public PoolableClass {
 public:
  static constexpr int kMaxExpandRange = 5;

  Promise<std::shared_ptr<Server::GetMatchOpponentsResponse>>& Get(
      int activeLineUpIndex, bool toUseLastOpponents, Server::EMatchType matchType,
      const std::string& matchExtraData);

 private:
  void Define();
  void Fetch();
  void OnRecycled() override;

  Promise<std::shared_ptr<Server::GetMatchOpponentsResponse>> _promise;
  std::shared_ptr<Server::DefineMatchOpponentsRequest> _request;
};

}  // namespace zq
