// The records that carry a match between the home screens, the Gameplay scene and the result
// screens: the gameplay info the scene is loaded with, the extra data by match type, the score
// status handed to half time, the league part of the result screen and the tour encounter chosen
// to play.
#pragma once

#include <cstdint>
#include <string>

#include "match/engine/simulation/match_input.h"
#include "records/match_records.h"
#include "records/tour_records.h"

namespace zq {

// "" for exhibitions and tours; for league matches the JSON of the league's state and
// requirements as they were when the match started.
struct MatchExtraData {
  Server::EMatchType MatchType = Server::EMatchType::EXIBITION;
  std::string RawData;
};

struct MatchGameplayInfo {
  zq::MatchInput MatchInput;
  MatchExtraData ExtraData;
};

// Score status handed to the half-time screens.
struct MatchStatus {
  std::string PlayerName;
  std::string OpponentName;
  int32_t PlayerGoals = 0;
  int32_t OpponentGoals = 0;
  // The score display's match clock.
  float CurrentMatchMilliseconds = 0;
};

// The league part of the result screen: the league state before the match and after it.
struct LeagueMatchData {
  Server::EMatchResult MatchResult = Server::EMatchResult::DEFEAT;
  int32_t CurrentWinStreak = 0;
  int32_t NewWinStreak = 0;
  float CurrentFansMultiplier = 0;
  float NewFansMultiplier = 0;
};

// The tour encounter stage chosen to play, filled by the tour screens.
struct TourToPlayData {
  Server::TourFullId tourFullId;
  int32_t energyCost = 0;
};

// A profile of the match info as shown around the match (defeats become losses).
PlayerMatchStats ToPlayerMatchStats(const Server::PlayerStats& stats);

}  // namespace zq
