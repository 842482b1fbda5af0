// What the match use cases share: the screen-tracking events of a match's steps (half time,
// result, end of a league match) and the league state a server answer carries, stored in the
// league's entity.
//
//   MatchTracking::SendScreen(MatchTracking::kHalfTime);
//   MatchTracking::UpdateLeagueState(extra->leagueState);
#pragma once

#include <string>

#include "records/league_records.h"

namespace zq {

class MatchTracking {
 public:
  static constexpr const char* kHalfTime = "Partido_MediaParte";
  static constexpr const char* kResult = "Partido_Resultado";
  static constexpr const char* kLeagueEnd = "FinalPartido";

  // The screen-tracking event of `screen` (no unit name) to the telemetry dispatcher, when one
  // is bound.
  static void SendScreen(const std::string& screen);
  // The league entity of `state.id` takes the state and is stored back in the leagues
  // repository. False (and a log line) when no repository is bound or it holds no such league.
  static bool UpdateLeagueState(const Server::LeagueState& state);
};

}  // namespace zq
