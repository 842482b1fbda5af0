// TelemetryUserState: ITelemetryUserState over the preferences store. The counters are one
// JSON object under the preferences key "TelemetryUserState", so that a milestone is reported
// once per device, not once per run (a second account on the same device continues the same
// counters). Every change is written before its event is raised.
//
// Milestones: ads watched 1, 5, 10, 20, 25, 50, 100 and 200 (none past 200); levels 5, 15 and 25
// (a level skipped over is never reported); each tour difficulty once. Every store visit raises
// its event with the running count.
//
// One per application, a single instance of the project container (TelemetryUserStateInstaller).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/json/field_list.h"
#include "frame/storage/i_local_storage.h"
#include "frame/telemetry/i_telemetry_user_state.h"
#include "frame/telemetry/telemetry_system.h"

namespace zq {

class TelemetryUserState final : public ITelemetryUserState {
 public:
  static constexpr const char* KEY = "TelemetryUserState";

  // The persisted counters, stored under KEY with these member names.
  struct UserState {
    int32_t WatchedAds = 0;
    int32_t TimesPlayerHasOpenStore = 0;
    std::vector<int32_t> TourDifficultiesPlayed;
    std::vector<int32_t> LevelSendedEvent;
    BASE_JSON_FIELDS(UserState, BASE_JSON_FIELD(WatchedAds),
                     BASE_JSON_FIELD(TimesPlayerHasOpenStore),
                     BASE_JSON_FIELD(TourDifficultiesPlayed), BASE_JSON_FIELD(LevelSendedEvent))
  };

  // Reads the stored counters (all zero and empty when none are stored, or when the stored
  // text cannot be read: the storage logs that and leaves the text alone).
  TelemetryUserState(std::shared_ptr<ILocalStorage> storage,
                     std::shared_ptr<ITelemetryDispatcher> dispatcher);

  void PlayerWatchedAd() override;
  void PlayerEnterOnStore() override;
  void UserPlayedTour(int32_t tourDifficulty) override;
  void ReachToLevel(int32_t newLevel) override;

  const UserState& State() const { return _userState; }

 private:
  void Write();
  void Raise(const BaseTelemetryEvent& telemetryEvent);

  std::shared_ptr<ILocalStorage> _storage;
  std::shared_ptr<ITelemetryDispatcher> _dispatcher;
  UserState _userState;
  std::vector<int32_t> _videosWatched;
  std::vector<int32_t> _levelsToSendEvent;
};

}  // namespace zq
