// R_PlayerUnits: the repository of the squad, taken from the pool per operation; its promises are
// settled before they are returned and it goes back to the pool 0.1 s later.
//
//   ObjectPool::Get<R_PlayerUnits>()->GetUnit(id).OnSuccess([](const std::shared_ptr<Unit>& u) {});
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/units/unit.h"

namespace zq {

class R_PlayerUnits final : public PoolableClass {
 public:
  using Units = std::vector<std::shared_ptr<Unit>>;

  Promise<>& Setup(const Units& units);
  Promise<>& SetUnit(const std::shared_ptr<Unit>& unit);
  Promise<>& SetUnits(const Units& units);
  Promise<>& RemoveUnit(const std::string& id);
  Promise<>& RemoveUnits(const std::vector<std::string>& ids);
  Promise<std::shared_ptr<Unit>>& GetUnit(const std::string& id);
  // Fails on any unknown id.
  Promise<Units>& GetUnits(const std::vector<std::string>& ids);
  Promise<Units>& GetSquad();
  Promise<int>& GetSquadSize();
  // The stored unit with the new values copied in, synchronously; null after handing the error
  // (an unknown or null unit) to the fatal-error handler. Back to the pool at once.
  std::shared_ptr<Unit> UpdateUnit(const std::shared_ptr<Unit>& unit);

 private:
  void OnRecycled() override;
  Promise<>& Settle(const ZqError& status);

  Promise<Units> unitListPromise;
  Promise<std::shared_ptr<Unit>> unitPromise;
  Promise<int> intPromise;
  Promise<> promise;
};

}  // namespace zq
