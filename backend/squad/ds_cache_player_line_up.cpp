/*
 * Keeps the player's normal and league line-ups in step across a list and a dictionary for each
 * kind. Normal line-ups are looked up by their own id, league ones by league id through a shared
 * entry object, so swapping the line-up inside an entry changes both views at once. Setup fills
 * the state silently, while Set and the update calls store first and raise an event afterwards, so
 * a listener that reads back finds the new state. A call that returns an error leaves the stored
 * line-ups and the active index as they were.
 */
#include "backend/squad/ds_cache_player_line_up.h"

#include <algorithm>

#include "frame/locator/unique_instance_locator.h"

namespace zq {

std::shared_ptr<DS_Cache_PlayerLineUp> DS_Cache_PlayerLineUp::Located() {
  return UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>();
}

void DS_Cache_PlayerLineUp::Setup(const LineUps& lineUps, int activeIndex,
                                  const LeagueLineUps& leagueLineUps) {
  _activeIndex = activeIndex;
  _lineUpList = lineUps;
  _lineUpDict.clear();
  for (const auto& lineUp : _lineUpList) {
    // A null stays in the list, so the positions the active index refers to do not shift, but it
    // gets no dictionary entry.
    if (lineUp) _lineUpDict[lineUp->id()] = lineUp;
  }
  _leagueLineUpList = leagueLineUps;
  _leagueLineUpDict.clear();
  for (const auto& entry : _leagueLineUpList) {
    if (entry) _leagueLineUpDict[entry->LeagueId] = entry;
  }
}

ZqError DS_Cache_PlayerLineUp::Set(const LineUps& lineUps) {
  _lineUpList = lineUps;
  _lineUpDict.clear();
  for (const auto& lineUp : _lineUpList) {
    if (lineUp) _lineUpDict[lineUp->id()] = lineUp;
  }
  const int count = static_cast<int>(_lineUpList.size());
  // With active index 4 and three new line-ups, count - 1 is 2 and the index becomes 2; an index
  // still in range is kept.
  if (_activeIndex > count - 1) _activeIndex = count - 1;
  OnLineUpListUpdated.Raise(_lineUpList, _activeIndex);
  return ZqError::Success;
}

void DS_Cache_PlayerLineUp::SetLeagueLineUp(const std::string& leagueId,
                                            const std::shared_ptr<LineUp>& lineUp) {
  auto found = _leagueLineUpDict.find(leagueId);
  if (found != _leagueLineUpDict.end()) {
    // The list holds this same entry, so one assignment serves both collections. No event is
    // raised here, unlike in UpdateLeagueLineUp.
    found->second->LineUp = lineUp;
    return;
  }
  auto entry = std::make_shared<LeagueLineUp>(LeagueLineUp{leagueId, lineUp});
  _leagueLineUpList.push_back(entry);
  _leagueLineUpDict.emplace(leagueId, entry);
}

ZqError DS_Cache_PlayerLineUp::UpdateLineUp(const std::shared_ptr<LineUp>& lineUp) {
  if (!lineUp) return ZqError(ZqErrorCode::SetLineUpFailed, "LineUp is empty.");
  auto found = _lineUpDict.find(lineUp->id());
  if (found == _lineUpDict.end()) {
    return ZqError(ZqErrorCode::SetLineUpFailed, "There is no LineUp with that ID.");
  }
  // The list holds its own pointer to the line-up, so it must be replaced as well as the
  // dictionary's; otherwise GetAllLineUps and GetLineUp would hand out different objects.
  for (auto& held : _lineUpList) {
    if (held && held->id() == lineUp->id()) {
      held = lineUp;
      break;
    }
  }
  found->second = lineUp;
  OnLineUpUpdated.Raise(lineUp->id(), lineUp);
  return ZqError::Success;
}

ZqError DS_Cache_PlayerLineUp::UpdateLeagueLineUp(const std::string& leagueId,
                                                  const std::shared_ptr<LineUp>& lineUp) {
  if (!lineUp) return ZqError(ZqErrorCode::SetLineUpFailed, "LineUp is empty.");
  auto found = _leagueLineUpDict.find(leagueId);
  if (found == _leagueLineUpDict.end()) {
    return ZqError(ZqErrorCode::SetLineUpFailed, "There is no LineUp with that ID.");
  }
  found->second->LineUp = lineUp;
  // The event carries the line-up's own id, not the league id.
  OnLineUpUpdated.Raise(lineUp->id(), lineUp);
  return ZqError::Success;
}

void DS_Cache_PlayerLineUp::UpdateUnitInLineUps(const Unit& unit) {
  for (const auto& lineUp : _lineUpList) {
    // Raised once for each line-up whose TryUpdateUnit returns true; the others stay silent.
    if (lineUp && lineUp->TryUpdateUnit(unit)) OnLineUpUpdated.Raise(lineUp->id(), lineUp);
  }
  for (const auto& entry : _leagueLineUpList) {
    if (entry && entry->LineUp && entry->LineUp->TryUpdateUnit(unit)) {
      OnLineUpUpdated.Raise(entry->LineUp->id(), entry->LineUp);
    }
  }
}

ZqError DS_Cache_PlayerLineUp::UpdateActiveLineUpIndex(int index) {
  const int count = static_cast<int>(_lineUpList.size());
  // The index is a position in the list, not a line-up id: with three line-ups 0 to 2 pass, and 3
  // or -1 is refused.
  if (index < 0 || index >= count) {
    return ZqError(ZqErrorCode::SetLineUpFailed,
                   "Active index is out of bounds! :: pActiveIndex = " + std::to_string(index) +
                       " :: lineUpList.Count = " + std::to_string(count));
  }
  _activeIndex = index;
  OnActiveLineUpUpdated.Raise(index);
  return ZqError::Success;
}

void DS_Cache_PlayerLineUp::RemoveUnitsFromLineUps(const std::vector<std::string>& ids) {
  for (const auto& lineUp : _lineUpList) {
    if (!lineUp) continue;
    bool changed = false;
    // The call stands left of || so that it runs for every id; with changed first, the first hit
    // would short-circuit the remaining removals. Several hits still raise a single event per
    // line-up.
    for (const std::string& id : ids) changed = lineUp->RemoveUnitByID(id) || changed;
    if (changed) OnLineUpUpdated.Raise(lineUp->id(), lineUp);
  }
  // A removed unit is gone from the squad: no league line-up may keep it either.
  for (const auto& entry : _leagueLineUpList) {
    if (!entry || !entry->LineUp) continue;
    bool changed = false;
    for (const std::string& id : ids) changed = entry->LineUp->RemoveUnitByID(id) || changed;
    if (changed) OnLineUpUpdated.Raise(entry->LineUp->id(), entry->LineUp);
  }
}

ZqError DS_Cache_PlayerLineUp::GetLineUp(int id, std::shared_ptr<LineUp>& lineUp) const {
  auto found = _lineUpDict.find(id);
  if (found == _lineUpDict.end()) {
    lineUp = nullptr;
    return ZqError(ZqErrorCode::GetLineUpFailed, "There is no LineUp with that ID.");
  }
  lineUp = found->second;
  return ZqError::Success;
}

std::shared_ptr<LineUp> DS_Cache_PlayerLineUp::GetLeagueLineUp(const std::string& leagueId) const {
  auto found = _leagueLineUpDict.find(leagueId);
  // Null can also mean an entry whose stored line-up is null.
  return found == _leagueLineUpDict.end() ? nullptr : found->second->LineUp;
}

void DS_Cache_PlayerLineUp::RemoveLeagueLineUp(const std::string& leagueId) {
  auto found = _leagueLineUpDict.find(leagueId);
  if (found == _leagueLineUpDict.end()) return;
  // Erases by pointer identity, and has to come before the dictionary erase, which invalidates
  // found.
  std::erase(_leagueLineUpList, found->second);
  _leagueLineUpDict.erase(found);
}

void DS_Cache_PlayerLineUp::Clear() {
  // A restart drops every listener: the screens that added them are gone.
  OnLineUpUpdated.Clear();
  OnLineUpListUpdated.Clear();
  OnActiveLineUpUpdated.Clear();
  _lineUpList.clear();
  _lineUpDict.clear();
  _leagueLineUpList.clear();
  _leagueLineUpDict.clear();
}

}  // namespace zq
