// DS_Cache_PlayerLineUp: the player's normal line-ups (ids 0, 1, ... in server order) with the
// active index, and one line-up per league played. Each line-up is one object shared by its list
// and its dictionary. One instance through UniqueInstanceLocator::GetClass.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "frame/errors/zq_error.h"
#include "frame/locator/i_unique_instance.h"
#include "match/engine/lineup/line_up.h"

namespace zq {

class DS_Cache_PlayerLineUp final : public IUniqueInstance {
 public:
  using LineUps = std::vector<std::shared_ptr<LineUp>>;
  using LeagueLineUps = std::vector<std::shared_ptr<LeagueLineUp>>;

  // The instance the project's locator holds.
  static std::shared_ptr<DS_Cache_PlayerLineUp> Located();

  base::Event<void(const LineUps&, int)> OnLineUpListUpdated;
  base::Event<void(int, const std::shared_ptr<LineUp>&)> OnLineUpUpdated;
  base::Event<void(int)> OnActiveLineUpUpdated;

  // Stores everything as given; raises nothing.
  void Setup(const LineUps& lineUps, int activeIndex, const LeagueLineUps& leagueLineUps);
  // Replaces the normal line-ups, clamping the active index to the last one.
  ZqError Set(const LineUps& lineUps);
  void SetLeagueLineUp(const std::string& leagueId, const std::shared_ptr<LineUp>& lineUp);
  ZqError UpdateLineUp(const std::shared_ptr<LineUp>& lineUp);
  ZqError UpdateLeagueLineUp(const std::string& leagueId, const std::shared_ptr<LineUp>& lineUp);
  void UpdateUnitInLineUps(const Unit& unit);
  ZqError UpdateActiveLineUpIndex(int index);
  void RemoveUnitsFromLineUps(const std::vector<std::string>& ids);
  ZqError GetLineUp(int id, std::shared_ptr<LineUp>& lineUp) const;
  const LineUps& GetAllLineUps() const { return _lineUpList; }
  int GetActiveLineUpIndex() const { return _activeIndex; }
  // Null for a league without a line-up.
  std::shared_ptr<LineUp> GetLeagueLineUp(const std::string& leagueId) const;
  const LeagueLineUps& AllGetLeagueLineUp() const { return _leagueLineUpList; }
  // Nothing for a league without a line-up.
  void RemoveLeagueLineUp(const std::string& leagueId);
  void Clear() override;

 private:
  LineUps _lineUpList;
  std::map<int, std::shared_ptr<LineUp>> _lineUpDict;
  LeagueLineUps _leagueLineUpList;
  std::map<std::string, std::shared_ptr<LeagueLineUp>> _leagueLineUpDict;
  int _activeIndex = 0;
};

}  // namespace zq
