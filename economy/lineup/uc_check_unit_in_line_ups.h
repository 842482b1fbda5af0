// UC_CheckUnitInLineUps: whether a unit stands in the player's line-ups (by instance id): in
// any normal line-up, in the active one, in the one of a given id, in any league line-up, or in
// line-ups the caller gives. The promises settle before they are returned.
//
//   ObjectPool::Get<UC_CheckUnitInLineUps>()->CheckAll(unit).OnSuccess(showLineUpSign);
//
// A null unit is in no line-up. A pooled use case, back in the pool 0.1 s after its promise
// settles.
#pragma once

#include <memory>
#include <vector>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/lineup/line_up.h"

namespace zq {

class UC_CheckUnitInLineUps final : public PoolableClass {
 public:
  using LineUps = std::vector<std::shared_ptr<LineUp>>;

  Promise<bool>& CheckAll(const std::shared_ptr<Unit>& pUnit);
  Promise<bool>& CheckCurrent(const std::shared_ptr<Unit>& pUnit);
  Promise<bool>& Check(const std::shared_ptr<Unit>& pUnit, int pLineUpId);
  bool CheckIsOnLeague(const std::shared_ptr<Unit>& unit);
  static bool CheckIfLineUpContainsUnit(const std::shared_ptr<Unit>& unit,
                                        const std::shared_ptr<LineUp>& lineUp);
  static bool CheckIfContainsUnit(const LineUps& pLineUps, const std::shared_ptr<Unit>& unit);

 private:
  Promise<bool>& Answer(bool holds);
  void OnRecycled() override { promise_.Reset(); }

  Promise<bool> promise_;
};

}  // namespace zq
