// DS_Cache_PlayerUnits: the squad (the units the player owns), by instance id and in insertion
// order. The list and the dictionary hold the same object for each unit. One instance through
// UniqueInstanceLocator::GetClass; OnSquadUpdated is raised with the squad after every change
// (Setup raises nothing).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/event.h"
#include "frame/errors/zq_error.h"
#include "frame/locator/i_unique_instance.h"
#include "match/engine/units/unit.h"

namespace zq {

class DS_Cache_PlayerUnits final : public IUniqueInstance {
 public:
  using Units = std::vector<std::shared_ptr<Unit>>;

  DS_Cache_PlayerUnits();

  base::Event<void(const Units&)> OnSquadUpdated;

  ZqError Setup(const Units* units);
  ZqError GetUnit(const std::string& instanceId, std::shared_ptr<Unit>& unit) const;
  // A new list in id order: a null for an empty id; an unknown id adds nothing and makes the
  // result code 2 (the last unknown id wins). The list is handed out in every case.
  ZqError GetUnits(const std::vector<std::string>& ids, Units& units) const;
  // The squad list itself.
  ZqError GetSquad(const Units*& units) const;
  ZqError GetSquadSize(int& size) const;
  ZqError UpdateUnit(const std::shared_ptr<Unit>& newUnit, std::shared_ptr<Unit>& updatedUnit);
  ZqError SetUnit(const std::shared_ptr<Unit>& unit);
  ZqError SetUnits(const Units* units);
  ZqError RemoveUnit(const std::string& instanceId);
  ZqError RemoveUnits(const std::vector<std::string>& ids);
  void Clear() override;

 private:
  // Adds or replaces one unit in both collections; the list keeps its element's position.
  void Store(const std::shared_ptr<Unit>& unit);

  std::unordered_map<std::string, std::shared_ptr<Unit>> playerUnitsDic;
  Units playerUnitsList;
};

}  // namespace zq
