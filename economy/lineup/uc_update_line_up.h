// UC_UpdateLineUp: validates an edited line-up and stores it through the line-up repository,
// which writes it through to the server unless a match is being played.
//
//   ObjectPool::Get<UC_UpdateLineUp>()->Update(lineUp, "").OnFail(onError);
//
// Refused with SetLineUpFailed, the cache untouched: a unit on a slot the formation does not use
// (tested first), more than eleven units, a unit that is not in the squad, a unit named twice;
// before all of these, a formation the player does not own.
// A pooled use case; its promise settles before Update returns.
#pragma once

#include <memory>
#include <string>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/lineup/line_up.h"

namespace zq {

class UC_UpdateLineUp final : public PoolableClass {
 public:
  static constexpr int kMaxUnits = 11;

  // `leagueId` empty: a normal line-up; else that league's line-up.
  Promise<>& Update(const std::shared_ptr<LineUp>& pLineUp, const std::string& leagueId);
  // Success, or the SetLineUpFailed error Update would fail with.
  static ZqError Validate(LineUp& pLineUp);

 private:
  void OnRecycled() override { _promise.Reset(); }

  Promise<> _promise;
};

}  // namespace zq
