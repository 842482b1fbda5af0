// R_PlayerLineUp: the repository of the line-ups, taken from the pool per operation; its promises
// are settled before they are returned and it goes back to the pool 0.1 s later.
//
// Setup parses the server's line-up records against the squad and the owned formations: normal
// line-ups get the ids 0, 1, ..., league line-ups the ids that follow. The first record that
// cannot be parsed fails the promise and leaves the cache as it was.
//
// UpdateLineUp stores an edited line-up in the cache (raising its line-up-updated event) and
// writes it through with "SetPlayerLineUp", without the waiting screen, unless a match is being
// played: the line-ups are reloaded from the server after a match. A league's line-up is written
// through only while the player is enrolled in that league (IR_Leagues of the scene container).
// The promise settles with the cache; a failed write-through reaches `onWriteFailed` later.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/lineup/line_up.h"
#include "records/startup_records.h"

namespace zq {

class R_PlayerLineUp final : public PoolableClass {
 public:
  using LineUps = std::vector<std::shared_ptr<LineUp>>;

  Promise<>& Setup(const Server::PlayerDataLineUps& lineUps);
  Promise<>& UpdateActiveLineUpIndex(int index);
  Promise<std::shared_ptr<LineUp>>& GetLineUp(int id);
  Promise<std::shared_ptr<LineUp>>& GetActiveLineUpAsync();
  // The line-up whose id is the active index, synchronously; null when there is none.
  std::shared_ptr<LineUp> GetActiveLineUp();
  Promise<LineUps>& GetAllLineUps();
  Promise<LineUps, int>& GetAllLineUpsAndActiveIndex();
  Promise<int>& GetActiveLineUpIndex();
  // League line-ups, synchronously; the repository goes back to the pool at once. A league the
  // cache does not hold has no line-up (null) and removing it changes nothing.
  std::vector<std::shared_ptr<LeagueLineUp>> GetAllLeagueLineUps();
  std::shared_ptr<LineUp> GetLeagueLineUp(const std::string& leagueId);
  void SetLeagueLineUp(const std::string& leagueId, const std::shared_ptr<LineUp>& lineUp);
  void RemoveLeagueLineUp(const std::string& leagueId);
  Promise<>& SetPlayerLineUps(const LineUps& lineUps);
  // `leagueId` empty: the normal line-up of `id`; else that league's line-up.
  Promise<>& UpdateLineUp(int id, const std::shared_ptr<LineUp>& lineUp,
                          const std::string& leagueId,
                          std::function<void(const ZqError&)> onWriteFailed);
  // The unit's new values in every line-up that holds it; back to the pool at once.
  void UpdateUnit(const Unit& unit);
  // The units leave every line-up, league line-ups included.
  Promise<>& RemoveUnits(const std::vector<std::string>& ids);

 private:
  void OnRecycled() override;
  // The line-up of `record` with `id`, or null after failing _promise.
  std::shared_ptr<LineUp> Parse(const Server::LineUp& record, int id);

  Promise<> _promise;
  Promise<int> _activeLineUpPromise;
  Promise<std::shared_ptr<LineUp>> _lineUpPromise;
  Promise<LineUps> _lineUpListPromise;
  Promise<LineUps, int> _lineUpListAndIndexPromise;
};

}  // namespace zq
