/*
 * Holds the squad in a dictionary for lookup by instance id and a list for order, both pointing at
 * the same unit objects. Setup, SetUnit and SetUnits all go through Store, which adds a new id at
 * the end or swaps the object of a known one in place. UpdateUnit instead copies new values into
 * the object already held. Lookups report a missing unit through the returned error and leave the
 * squad unchanged.
 */
#include "backend/squad/ds_cache_player_units.h"

#include <algorithm>

namespace zq {

namespace {
ZqError MissingUnit(const std::string& id) {
  return ZqError(ZqErrorCode::UnitDoesNotExistOnDictionary,
                 "UnitID: " + id + ", does not exist on the cardPool.");
}
}  // namespace

DS_Cache_PlayerUnits::DS_Cache_PlayerUnits() {
  // Room for 200 units up front saves regrowth while the squad is filled; a larger squad still
  // fits, as both containers grow on demand.
  playerUnitsDic.reserve(200);
  playerUnitsList.reserve(200);
}

void DS_Cache_PlayerUnits::Store(const std::shared_ptr<Unit>& unit) {
  auto found = playerUnitsDic.find(unit->instanceId);
  if (found == playerUnitsDic.end()) {
    playerUnitsDic.emplace(unit->instanceId, unit);
    playerUnitsList.push_back(unit);
    return;
  }
  // Both collections keep one object per unit.
  for (auto& held : playerUnitsList) {
    // Finds the element by comparing with the old pointer, so the dictionary entry may be
    // overwritten only after this loop. Code that kept the old pointer goes on seeing the old
    // unit.
    if (held == found->second) held = unit;
  }
  found->second = unit;
}

// Empties the squad before reading units, so the argument must not be the list GetSquad hands out.
// Null elements are skipped, and for a repeated instance id the last unit wins at the first one's
// position.
ZqError DS_Cache_PlayerUnits::Setup(const Units* units) {
  if (!units) return ZqError(ZqErrorCode::SettingSquadUnitsFailed, "Unit list is null.");
  playerUnitsDic.clear();
  playerUnitsList.clear();
  for (const auto& unit : *units) {
    if (unit) Store(unit);
  }
  return ZqError::Success;
}

ZqError DS_Cache_PlayerUnits::GetUnit(const std::string& instanceId,
                                      std::shared_ptr<Unit>& unit) const {
  unit = nullptr;
  if (instanceId.empty()) {
    return ZqError(ZqErrorCode::UnitDoesNotExistOnDictionary, "UnitID has no value.");
  }
  auto found = playerUnitsDic.find(instanceId);
  if (found == playerUnitsDic.end()) return MissingUnit(instanceId);
  unit = found->second;
  return ZqError::Success;
}

// An empty id keeps its slot as a null, but an unknown id takes none, so later results move up.
// With only "a" and "b" owned, {"a", "", "x", "b"} gives {a, null, b} and an error naming "x".
ZqError DS_Cache_PlayerUnits::GetUnits(const std::vector<std::string>& ids, Units& units) const {
  units.clear();
  units.reserve(ids.size());
  ZqError result = ZqError::Success;
  for (const std::string& id : ids) {
    if (id.empty()) {
      units.push_back(nullptr);
      continue;
    }
    auto found = playerUnitsDic.find(id);
    if (found == playerUnitsDic.end()) {
      result = MissingUnit(id);
      continue;
    }
    units.push_back(found->second);
  }
  return result;
}

ZqError DS_Cache_PlayerUnits::GetSquad(const Units*& units) const {
  // Hands out a pointer to the member, not a copy: it shows later changes to the squad, and adding
  // or removing units while looping over it can invalidate the iterators.
  units = &playerUnitsList;
  return ZqError::Success;
}

ZqError DS_Cache_PlayerUnits::GetSquadSize(int& size) const {
  size = static_cast<int>(playerUnitsList.size());
  return ZqError::Success;
}

ZqError DS_Cache_PlayerUnits::UpdateUnit(const std::shared_ptr<Unit>& newUnit,
                                         std::shared_ptr<Unit>& updatedUnit) {
  updatedUnit = nullptr;
  if (!newUnit) return ZqError(ZqErrorCode::SettingSquadUnitsFailed, "Unit is null.");
  auto found = playerUnitsDic.find(newUnit->instanceId);
  if (found == playerUnitsDic.end()) {
    return ZqError(ZqErrorCode::SettingSquadUnitsFailed,
                   "UpdateUnit :: Unit was not found in Squad. :: " + newUnit->instanceId);
  }
  // Copies into the held object rather than replacing it, so everyone sharing that pointer sees
  // the new values and neither collection needs touching. The caller gets the held object back,
  // not newUnit.
  found->second->CopyFrom(*newUnit);
  updatedUnit = found->second;
  OnSquadUpdated.Raise(playerUnitsList);
  return ZqError::Success;
}

ZqError DS_Cache_PlayerUnits::SetUnit(const std::shared_ptr<Unit>& unit) {
  if (!unit) return ZqError(ZqErrorCode::SettingSquadUnitsFailed, "Unit is null.");
  Store(unit);
  OnSquadUpdated.Raise(playerUnitsList);
  return ZqError::Success;
}

// Merges into the squad, where Setup replaces it: units absent from the argument stay. The event
// comes once, after the whole batch.
ZqError DS_Cache_PlayerUnits::SetUnits(const Units* units) {
  if (!units) return ZqError(ZqErrorCode::SettingSquadUnitsFailed, "Unit list is null.");
  for (const auto& unit : *units) {
    if (unit) Store(unit);
  }
  OnSquadUpdated.Raise(playerUnitsList);
  return ZqError::Success;
}

ZqError DS_Cache_PlayerUnits::RemoveUnit(const std::string& instanceId) {
  auto found = playerUnitsDic.find(instanceId);
  if (found == playerUnitsDic.end()) {
    return ZqError(ZqErrorCode::UnitDoesNotExistOnDictionary,
                   "Unit " + instanceId + " does not exist on squad.");
  }
  // The list is searched by the pointer in the dictionary entry, so that entry must be erased
  // last. Later units move up one position.
  auto inList = std::find(playerUnitsList.begin(), playerUnitsList.end(), found->second);
  if (inList != playerUnitsList.end()) playerUnitsList.erase(inList);
  playerUnitsDic.erase(found);
  OnSquadUpdated.Raise(playerUnitsList);
  return ZqError::Success;
}

ZqError DS_Cache_PlayerUnits::RemoveUnits(const std::vector<std::string>& ids) {
  std::string unknown;
  for (const std::string& id : ids) {
    auto found = playerUnitsDic.find(id);
    if (found == playerUnitsDic.end()) {
      unknown += ", " + id;
      // An unknown id does not stop the loop; the ids after it are still processed, and the
      // unknown ones are collected for a single error.
      continue;
    }
    auto inList = std::find(playerUnitsList.begin(), playerUnitsList.end(), found->second);
    if (inList != playerUnitsList.end()) playerUnitsList.erase(inList);
    playerUnitsDic.erase(found);
  }
  if (!unknown.empty()) {
    return ZqError(ZqErrorCode::UnitDoesNotExistOnDictionary,
                   "Unit does not exist on squad :: Ids = " + unknown);
  }
  OnSquadUpdated.Raise(playerUnitsList);
  return ZqError::Success;
}

void DS_Cache_PlayerUnits::Clear() {
  playerUnitsDic.clear();
  playerUnitsList.clear();
  OnSquadUpdated.Clear();
}

}  // namespace zq
