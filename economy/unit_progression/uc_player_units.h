// The squad's wrappers over the squad repository, each a pooled use case that hands back the
// repository's promise (settled before it is returned) and goes back to the pool at once:
//
//   UC_GetPlayerUnits    a unit, units by instance id (fails on any unknown id), the squad's own
//                        list (not a copy) and its size.
//   UC_SetPlayerUnit     (ISetPlayerUnit) units granted by gachas, tours and store packs join the
//                        squad or replace the stored unit of the same instance id.
//   UC_RemovePlayerUnit  units leave the squad; an id not in the squad fails the promise with
//                        UnitDoesNotExistOnDictionary.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/units/unit.h"

namespace zq {

class UC_GetPlayerUnits final : public PoolableClass {
 public:
  using Units = std::vector<std::shared_ptr<Unit>>;

  Promise<std::shared_ptr<Unit>>& GetUnit(const std::string& cardInstanceId);
  Promise<Units>& GetUnitsList(const std::vector<std::string>& cardsInstanceId);
  Promise<Units>& GetSquad();
  Promise<int>& GetSquadSize();

 private:
  void OnRecycled() override {}
};

class ISetPlayerUnit {
 public:
  virtual ~ISetPlayerUnit() = default;
  virtual Promise<>& SetUnit(const std::shared_ptr<Unit>& pUnit) = 0;
  virtual Promise<>& SetUnits(const std::vector<std::shared_ptr<Unit>>& pUnits) = 0;
};

class UC_SetPlayerUnit final : public PoolableClass, public ISetPlayerUnit {
 public:
  Promise<>& SetUnit(const std::shared_ptr<Unit>& pUnit) override;
  Promise<>& SetUnits(const std::vector<std::shared_ptr<Unit>>& pUnits) override;

 private:
  void OnRecycled() override {}
};

class UC_RemovePlayerUnit final : public PoolableClass {
 public:
  using Units = std::vector<std::shared_ptr<Unit>>;

  Promise<>& RemoveUnit(const std::string& cardInstanceId);
  Promise<>& RemoveUnits(const std::vector<std::string>& cardInstanceId);
  Promise<Units>& GetUnitsList(const std::vector<std::string>& cardsInstanceId);

 private:
  void OnRecycled() override {}
};

}  // namespace zq
