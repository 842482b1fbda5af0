// Records of matches (opponents, start, end with both halves' statistics), of the line-up write
// and of the unit progression requests (improve, promote, rank up, sell).
//
// Several text fields hold JSON that depends on the match type and is read in a second step:
//   MatchInfo::matchExtraData          league: LeagueMatchExtraData
//   GetMatchOpponentsResponse::matchExtraData   league: LeagueOpponentsExtraData
//   DefineMatchOpponentsRequest::matchExtraData league: DefineMatchOpponentsExtraData
//   StartMatchRequest::matchExtraData  league: LeagueStartMatchRequestExtraData; tour: TourFullId
//   EndMatchResponse::matchExtraResult league: EndMatchLeagueExtraDataResponse; tour: ToursState;
//                                      exhibition: nothing to read
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/record.h"
#include "records/server_base.h"
#include "records/shared_values.h"

namespace zq::Server {

enum class EMatchType : int32_t { EXIBITION = 0, TOUR = 1, LEAGUE = 2 };
enum class EMatchStatus : int32_t { ENDED = 0, PRE_MATCH = 1, STARTED = 2 };
enum class EMatchResult : int32_t { DEFEAT = 0, DRAW = 1, VICTORY = 2, SHOW_RESULTS = 3 };

// A match as the server prepared it. matchSeed (any value, 0 included) seeds the match's random
// generator; the initial data's matchInfo is a match in progress when matchStatus says so.
struct MatchInfo {
  EMatchType matchType{};
  std::string matchExtraData;
  int32_t matchId = 0;
  uint32_t matchSeed = 0;
  EMatchStatus matchStatus{};
  std::string oppoentId;
  EPlayerType ballControl{};  // the side that has the ball first
  PlayerStats opponentStats;
  PlayerStats playerStats;
  PopulatedLineUp playerLineUp;
  PopulatedLineUp opponentLineUp;
  bool isInitialMatch = false;
  bool isPredefinedMatch = false;

  ZQ_RECORD(MatchInfo, ZQ_FIELD(matchType), ZQ_FIELD(matchExtraData), ZQ_FIELD(matchId),
            ZQ_FIELD(matchSeed), ZQ_FIELD(matchStatus), ZQ_FIELD(oppoentId), ZQ_FIELD(ballControl),
            ZQ_FIELD(opponentStats), ZQ_FIELD(playerStats), ZQ_FIELD(playerLineUp),
            ZQ_FIELD(opponentLineUp), ZQ_FIELD(isInitialMatch), ZQ_FIELD(isPredefinedMatch))
};

// DefineMatchOpponents; a LEADERBOARD_SMALLER_THAN_REQUESTED reply is asked again with
// expandRangeCounter increased.
struct DefineMatchOpponentsRequest : ServerRequest {
  int32_t activeLineUp = 0;
  EMatchType matchType{};
  std::string matchExtraData;
  int32_t expandRangeCounter = 0;

  ZQ_RECORD_DERIVED(DefineMatchOpponentsRequest, ServerRequest, ZQ_FIELD(activeLineUp),
                    ZQ_FIELD(matchType), ZQ_FIELD(matchExtraData), ZQ_FIELD(expandRangeCounter))
};

struct DefineMatchOpponentsExtraData {
  std::string leagueId;
  ZQ_RECORD(DefineMatchOpponentsExtraData, ZQ_FIELD(leagueId))
};

struct GetMatchOpponentsRequest : ServerRequest {
  std::string matchExtraData;
  EMatchType matchType{};

  ZQ_RECORD_DERIVED(GetMatchOpponentsRequest, ServerRequest, ZQ_FIELD(matchExtraData),
                    ZQ_FIELD(matchType))
};

struct OpponentData {
  PlayerStats opponentStats;
  PopulatedLineUp opponentLineup;
  ZQ_RECORD(OpponentData, ZQ_FIELD(opponentStats), ZQ_FIELD(opponentLineup))
};

struct GetMatchOpponentsResponse : ServerResponse {
  PlayerStats playerStats;
  std::vector<OpponentData> opponentData;
  std::string matchExtraData;

  ZQ_RECORD_DERIVED(GetMatchOpponentsResponse, ServerResponse, ZQ_FIELD(playerStats),
                    ZQ_FIELD(opponentData), ZQ_FIELD(matchExtraData))
};

struct MatchOpponentExtraData {
  EMatchType matchType{};
  std::string rawData;
  ZQ_RECORD(MatchOpponentExtraData, ZQ_FIELD(matchType), ZQ_FIELD(rawData))
};

struct StartMatchRequest : ServerRequest {
  EMatchType matchType{};
  std::string matchExtraData;
  int32_t selectedOpponent = 0;  // index among the offered opponents
  int32_t selectedLineUp = 0;    // index of the player's line-up

  ZQ_RECORD_DERIVED(StartMatchRequest, ServerRequest, ZQ_FIELD(matchType), ZQ_FIELD(matchExtraData),
                    ZQ_FIELD(selectedOpponent), ZQ_FIELD(selectedLineUp))
};

struct LeagueStartMatchRequestExtraData {
  std::string leagueId;
  ZQ_RECORD(LeagueStartMatchRequestExtraData, ZQ_FIELD(leagueId))
};

// LEAGUE_NOT_ACTIVE arrives as a delivered reply.
struct StartMatchResponse : ServerResponse {
  MatchInfo matchInfo;
  ZQ_RECORD_DERIVED(StartMatchResponse, ServerResponse, ZQ_FIELD(matchInfo))
};

struct EndMatchFieldAreaStats {
  float onPlayerPossessionStat = 0.0f;
  float onOpponentPossessionStat = 0.0f;
  ZQ_RECORD(EndMatchFieldAreaStats, ZQ_FIELD(onPlayerPossessionStat),
            ZQ_FIELD(onOpponentPossessionStat))
};

struct AreaStats {
  EndMatchFieldAreaStats playerAttackAreaStats;
  EndMatchFieldAreaStats playerMidfieldAreaStats;
  EndMatchFieldAreaStats playerDefenseAreaStats;
  ZQ_RECORD(AreaStats, ZQ_FIELD(playerAttackAreaStats), ZQ_FIELD(playerMidfieldAreaStats),
            ZQ_FIELD(playerDefenseAreaStats))
};

// One half's statistics.
struct MatchTimeStats {
  int32_t playerGoals = 0;
  int32_t opponentGoals = 0;
  LineUp playerLineUp;
  LineUp opponentLineUp;
  AreaStats playerAreaStats;
  AreaStats opponentAreaStats;
  ZQ_RECORD(MatchTimeStats, ZQ_FIELD(playerGoals), ZQ_FIELD(opponentGoals), ZQ_FIELD(playerLineUp),
            ZQ_FIELD(opponentLineUp), ZQ_FIELD(playerAreaStats), ZQ_FIELD(opponentAreaStats))
};

struct EndMatchRequest : ServerRequest {
  int32_t matchId = 0;
  MatchTimeStats firstTimeStats;
  MatchTimeStats secondTimeStats;

  ZQ_RECORD_DERIVED(EndMatchRequest, ServerRequest, ZQ_FIELD(matchId), ZQ_FIELD(firstTimeStats),
                    ZQ_FIELD(secondTimeStats))
};

struct EndMatchResponse : ServerResponse {
  EMatchType matchType{};
  EMatchResult matchResult{};
  std::string matchExtraResult;
  UserProgression userProgression;
  std::vector<RewardInfo> rewards;
  std::vector<RewardInfo> levelupRewards;  // rewards of the levels gained
  std::vector<RewardInfo> extraRewards;
  PendingClaimsPoco pendingClaims;
  PlayerInitialized playerInitialized;
  bool showRateMyAppPopUp = false;

  ZQ_RECORD_DERIVED(EndMatchResponse, ServerResponse, ZQ_FIELD(matchType), ZQ_FIELD(matchResult),
                    ZQ_FIELD(matchExtraResult), ZQ_FIELD(userProgression), ZQ_FIELD(rewards),
                    ZQ_FIELD(levelupRewards), ZQ_FIELD(extraRewards), ZQ_FIELD(pendingClaims),
                    ZQ_FIELD(playerInitialized), ZQ_FIELD(showRateMyAppPopUp))
};

// Line-ups and units.

struct SetPlayerLineUpRequest : ServerRequest {
  int32_t LineUpIndex = 0;
  std::string FormationInstanceId;
  std::vector<std::string> UnitsInstanceId;  // in slot order
  std::string LeagueId;                      // the league of a league line-up

  ZQ_RECORD_DERIVED(SetPlayerLineUpRequest, ServerRequest, ZQ_FIELD(LineUpIndex),
                    ZQ_FIELD(FormationInstanceId), ZQ_FIELD(UnitsInstanceId), ZQ_FIELD(LeagueId))
};

struct SetPlayerLineUpErrorResponse : ServerResponse {
  ZQ_RECORD_DERIVED(SetPlayerLineUpErrorResponse, ServerResponse)
};

struct ImproveUnitRequest : ServerRequest {
  std::string unitInstanceID;
  std::vector<std::string> unitsToFuse;  // instance ids sacrificed

  ZQ_RECORD_DERIVED(ImproveUnitRequest, ServerRequest, ZQ_FIELD(unitInstanceID),
                    ZQ_FIELD(unitsToFuse))
};

struct ImproveUnitResponse : ServerResponse {
  PlayerInitialized playerInitialized;
  ZQ_RECORD_DERIVED(ImproveUnitResponse, ServerResponse, ZQ_FIELD(playerInitialized))
};

struct PromoteUnitRequest : ServerRequest {
  std::string unitInstanceID;
  std::vector<std::string> unitsToFuse;  // the sacrificed partner

  ZQ_RECORD_DERIVED(PromoteUnitRequest, ServerRequest, ZQ_FIELD(unitInstanceID),
                    ZQ_FIELD(unitsToFuse))
};

struct RankUpUnitRequest : ServerRequest {
  std::string unitInstanceID;
  ZQ_RECORD_DERIVED(RankUpUnitRequest, ServerRequest, ZQ_FIELD(unitInstanceID))
};

struct SellUnitRequest : ServerRequest {
  std::vector<std::string> instanceIds;
  ZQ_RECORD_DERIVED(SellUnitRequest, ServerRequest, ZQ_FIELD(instanceIds))
};

}  // namespace zq::Server
