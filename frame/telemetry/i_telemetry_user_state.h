// ITelemetryUserState: the player's milestone counters on this device (watched rewarded ads,
// visits to the store screen, first plays of each tour difficulty, milestone levels). Each call
// records one piece of activity and raises the matching milestone telemetry event when one is
// reached. The analytics layer implements it (TelemetryUserState); it is declared here so that
// the economy, store and screens below or beside analytics can report without knowing it.
//
//   userState->PlayerWatchedAd();          // after a rewarded video was watched to the end
//   userState->ReachToLevel(reply.level);  // with the level of the end-match reply
#pragma once

#include <cstdint>

namespace zq {

class ITelemetryUserState {
 public:
  virtual ~ITelemetryUserState() = default;

  // One more rewarded ad watched to the end.
  virtual void PlayerWatchedAd() = 0;
  // The store screen has opened once more.
  virtual void PlayerEnterOnStore() = 0;
  // A tour match of this difficulty has started.
  virtual void UserPlayedTour(int32_t tourDifficulty) = 0;
  // The player's level after a match.
  virtual void ReachToLevel(int32_t newLevel) = 0;
};

}  // namespace zq
