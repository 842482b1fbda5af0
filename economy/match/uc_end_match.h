// UC_EndMatch: ends the match on the server ("EndMatch", with the waiting screen) with both
// halves' statistics, and applies the answer: the cached match is cleared, the result counted in
// the match statistics, the onboarding flags, the rate-the-app flag and the user level stored,
// while the first box is still to be picked every boxed-gacha reward of the answer stored as the
// pending resume reward (the last one stays), and MatchEndedSignal raised on the scene's signal
// bus. A LEAGUE_NOT_ACTIVE answer only clears
// the cached match and raises the signal. An answer naming a match type the client does not know
// fails the promise before anything changes; a failed call fails it with
// ExecuteCloudScriptError and the error's text. A pooled use case.
#pragma once

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/simulation/match_time_output.h"
#include "records/match_records.h"

namespace zq {

class UC_EndMatch final : public PoolableClass {
 public:
  Promise<Server::EndMatchResponse>& EndMatch(const MatchResult& matchResult);

 private:
  void Apply(const Server::EndMatchResponse& reply, Server::EMatchResult result);
  void OnRecycled() override { _promise.Reset(); }

  Promise<Server::EndMatchResponse> _promise;
};

}  // namespace zq
