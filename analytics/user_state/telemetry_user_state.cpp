/*
 * Keeps the player's counters in memory, saves them on each change and raises telemetry events
 * from them. The methods share one pattern: update _userState, Write, then Raise; those with
 * milestones or once-only reports check their lists first.
 */
#include "analytics/user_state/telemetry_user_state.h"

#include <algorithm>
#include <limits>

#include "frame/telemetry/telemetry_events.h"

namespace zq {

namespace {

bool Contains(const std::vector<int32_t>& values, int32_t value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Counts stop at the largest value instead of overflowing.
int32_t Incremented(int32_t count) {
  // At 2147483647 the count stays put, since signed overflow would be undefined.
  return count < std::numeric_limits<int32_t>::max() ? count + 1 : count;
}

}  // namespace

TelemetryUserState::TelemetryUserState(std::shared_ptr<ILocalStorage> storage,
                                       std::shared_ptr<ITelemetryDispatcher> dispatcher)
    : _storage(std::move(storage)),
      _dispatcher(std::move(dispatcher)),
      _videosWatched{1, 5, 10, 20, 25, 50, 100, 200},
      _levelsToSendEvent{5, 15, 25} {
  // Without storage the counters start at zero and last only as long as this object.
  if (_storage) _userState = _storage->GetObject<UserState>(KEY, UserState{});
}

void TelemetryUserState::PlayerWatchedAd() {
  _userState.WatchedAds = Incremented(_userState.WatchedAds);
  Write();
  // The count moves by one, so an exact match can't jump over a milestone: a stored 4 becomes 5
  // and raises the event, the next ad makes 6 and is only saved.
  if (Contains(_videosWatched, _userState.WatchedAds)) {
    Raise(PlayerWatchedAdTelemetryEvent(_userState.WatchedAds));
  }
}

void TelemetryUserState::PlayerEnterOnStore() {
  _userState.TimesPlayerHasOpenStore = Incremented(_userState.TimesPlayerHasOpenStore);
  // Written at once, so the count goes on from here after a restart instead of repeating.
  Write();
  Raise(PlayerEnterOnStoreTelemetryEvent(_userState.TimesPlayerHasOpenStore));
}

void TelemetryUserState::UserPlayedTour(int32_t tourDifficulty) {
  if (Contains(_userState.TourDifficultiesPlayed, tourDifficulty)) return;
  _userState.TourDifficultiesPlayed.push_back(tourDifficulty);
  Write();
  Raise(PlayerPlayedTourEvent(tourDifficulty));
}

void TelemetryUserState::ReachToLevel(int32_t newLevel) {
  // Level 14 is not in the list and returns without a write; level 15 passes once, then is found
  // in LevelSendedEvent.
  if (!Contains(_levelsToSendEvent, newLevel) || Contains(_userState.LevelSendedEvent, newLevel)) {
    return;
  }
  // Recorded before the event goes out, so a handler calling back with the same level would find
  // it listed.
  _userState.LevelSendedEvent.push_back(newLevel);
  Write();
  Raise(PlayerReachToLevelEvent(newLevel));
}

void TelemetryUserState::Write() {
  if (_storage) _storage->SetObject(KEY, _userState);
}

void TelemetryUserState::Raise(const BaseTelemetryEvent& telemetryEvent) {
  if (_dispatcher) _dispatcher->Dispatch(telemetryEvent);
}

}  // namespace zq
