// League records: the league configurations and the player's state in each (initial data), the
// league functions' requests and replies, and the league extra data that travels as JSON text
// inside the match records (MatchInfo::matchExtraData is a LeagueMatchExtraData,
// GetMatchOpponentsResponse::matchExtraData a LeagueOpponentsExtraData,
// EndMatchResponse::matchExtraResult an EndMatchLeagueExtraDataResponse).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "records/record.h"
#include "records/server_base.h"
#include "records/shared_values.h"

namespace zq::Server {

enum class OpponentDifficulty : int32_t {
  VeryEasy = 0,
  Easy = 1,
  Medium = 2,
  Hard = 3,
  VeryHard = 4
};

// The lowest or highest card allowed in a league line-up.
struct LeagueUnitRequirements {
  int32_t star = 0;
  EMetalType metal{};
  ZQ_RECORD(LeagueUnitRequirements, ZQ_FIELD(star), ZQ_FIELD(metal))
};

struct LeagueRequirements {
  LeagueUnitRequirements minUnit;
  LeagueUnitRequirements maxUnit;
  ZQ_RECORD(LeagueRequirements, ZQ_FIELD(minUnit), ZQ_FIELD(maxUnit))
};

// Both ends in ms.
struct LeagueTime {
  int64_t start = 0;
  int64_t end = 0;
  ZQ_RECORD(LeagueTime, ZQ_FIELD(start), ZQ_FIELD(end))
};

struct LeaguePrice {
  Currency EntryFee;
  Currency MatchCost;
  ZQ_RECORD(LeaguePrice, ZQ_FIELD(EntryFee), ZQ_FIELD(MatchCost))
};

struct LeagueLeaderboard {
  std::string leaderboardName;
  std::string markerLastId;
  ZQ_RECORD(LeagueLeaderboard, ZQ_FIELD(leaderboardName), ZQ_FIELD(markerLastId))
};

// Rewards reached at accumulatedFansNeeded fans.
struct LeagueMilestone {
  int32_t accumulatedFansNeeded = 0;
  std::vector<RewardInfo> rewards;
  ZQ_RECORD(LeagueMilestone, ZQ_FIELD(accumulatedFansNeeded), ZQ_FIELD(rewards))
};

struct MatchConfiguration {
  ZQ_RECORD(MatchConfiguration)
};

struct ReRollConfiguration {
  int32_t maxReRolls = 0;
  std::string currencyType;
  ZQ_RECORD(ReRollConfiguration, ZQ_FIELD(maxReRolls), ZQ_FIELD(currencyType))
};

struct LeagueTopRewardsData {
  std::vector<RewardInfo> rewards;
  ZQ_RECORD(LeagueTopRewardsData, ZQ_FIELD(rewards))
};

struct InsideTheRangeRewardsData {
  float withinRange = 0.0f;
  std::vector<RewardInfo> rewards;
  ZQ_RECORD(InsideTheRangeRewardsData, ZQ_FIELD(withinRange), ZQ_FIELD(rewards))
};

struct ClassificationRewardsData {
  std::vector<LeagueTopRewardsData> topRewards;
  std::vector<InsideTheRangeRewardsData> insideTheRangeRewards;
  ZQ_RECORD(ClassificationRewardsData, ZQ_FIELD(topRewards), ZQ_FIELD(insideTheRangeRewards))
};

struct LeagueUiConfiguration {
  std::string panelImage;
  std::string nameKey;
  ZQ_RECORD(LeagueUiConfiguration, ZQ_FIELD(panelImage), ZQ_FIELD(nameKey))
};

struct LeagueConfigurationData {
  std::string id;
  std::string tier;
  LeagueRequirements requirements;
  LeagueTime time;
  LeaguePrice price;
  LeagueLeaderboard fansLeaderboardConfiguration;
  std::vector<LeagueMilestone> milestones;
  RewardInfo defaultRewards;
  MatchConfiguration matchConfiguration;
  ReRollConfiguration reRollConfiguration;
  ClassificationRewardsData classificationRewards;
  LeagueUiConfiguration uiConfiguration;

  ZQ_RECORD(LeagueConfigurationData, ZQ_FIELD(id), ZQ_FIELD(tier), ZQ_FIELD(requirements),
            ZQ_FIELD(time), ZQ_FIELD(price), ZQ_FIELD(fansLeaderboardConfiguration),
            ZQ_FIELD(milestones), ZQ_FIELD(defaultRewards), ZQ_FIELD(matchConfiguration),
            ZQ_FIELD(reRollConfiguration), ZQ_FIELD(classificationRewards),
            ZQ_FIELD(uiConfiguration))
};

// The offered opponents, index-aligned.
struct LeagueOpponents {
  std::vector<std::string> opponentIds;
  std::vector<int32_t> opponentLineUpPower;
  ZQ_RECORD(LeagueOpponents, ZQ_FIELD(opponentIds), ZQ_FIELD(opponentLineUpPower))
};

struct LeagueRerollState {
  int32_t reRollCounter = 0;
  Currency reRollPrice;
  ZQ_RECORD(LeagueRerollState, ZQ_FIELD(reRollCounter), ZQ_FIELD(reRollPrice))
};

// The player's state in one league; id is empty when the player is not enrolled.
struct LeagueState {
  std::string id;
  int32_t fans = 0;
  std::vector<RewardInfo> defaultRewards;
  int32_t winStreak = 0;
  float fansMultiplier = 0.0f;
  bool isOnRewardPosition = false;
  LeagueOpponents lastOpponents;
  LeagueRerollState reRollState;
  LeagueTime time;
  LeagueUiConfiguration uiConfiguration;
  std::string tier;

  // Equal when id, fans and defaultRewards (entry by entry: type and data) are equal, so a copy
  // equals its original.
  bool operator==(const LeagueState& other) const;
  // ((hash of id, 0 when empty) * 397 ^ fans) * 397 ^ (hash of the rewards' types and data, 0
  // when none); consistent with operator==.
  std::size_t Hash() const;

  ZQ_RECORD(LeagueState, ZQ_FIELD(id), ZQ_FIELD(fans), ZQ_FIELD(defaultRewards),
            ZQ_FIELD(winStreak), ZQ_FIELD(fansMultiplier), ZQ_FIELD(isOnRewardPosition),
            ZQ_FIELD(lastOpponents), ZQ_FIELD(reRollState), ZQ_FIELD(time),
            ZQ_FIELD(uiConfiguration), ZQ_FIELD(tier))
};

struct LeagueData {
  LeagueConfigurationData LeagueConfiguration;
  ::zq::Server::LeagueState LeagueState;
  ZQ_RECORD(LeagueData, ZQ_FIELD(LeagueConfiguration), ZQ_FIELD(LeagueState))
};

struct LeaguesConfiguration {
  bool showFirstTimePopUp = false;
  std::vector<LeagueData> leagues;
  ZQ_RECORD(LeaguesConfiguration, ZQ_FIELD(showFirstTimePopUp), ZQ_FIELD(leagues))
};

// League functions. FinishLeague and GetLeagueRewards send a LeagueEnrollRequest with LeagueId
// only.

struct LeagueEnrollRequest : ServerRequest {
  std::string LeagueId;
  ::zq::Server::LineUp LineUp;
  ZQ_RECORD_DERIVED(LeagueEnrollRequest, ServerRequest, ZQ_FIELD(LeagueId), ZQ_FIELD(LineUp))
};

struct EnrollOnLeagueError {
  std::vector<LeagueData> _leaguesData;
  ZQ_RECORD(EnrollOnLeagueError, ZQ_FIELD(_leaguesData))
};

struct EnrollOnLeagueSuccess {
  LeagueState leagueState;
  LineUp registeredLineUp;
  Currency cost;  // charged; the client subtracts it from its balance
  ZQ_RECORD(EnrollOnLeagueSuccess, ZQ_FIELD(leagueState), ZQ_FIELD(registeredLineUp),
            ZQ_FIELD(cost))
};

// With LEAGUE_NOT_ACTIVE (a delivered reply) ErrorInfo carries the current leagues; otherwise
// SuccessInfo carries the outcome.
struct LeagueEnrollResponse : ServerResponse {
  EnrollOnLeagueError ErrorInfo;
  EnrollOnLeagueSuccess SuccessInfo;
  ZQ_RECORD_DERIVED(LeagueEnrollResponse, ServerResponse, ZQ_FIELD(ErrorInfo),
                    ZQ_FIELD(SuccessInfo))
};

struct LeagueReRollOpponentsRequest : ServerRequest {
  std::string LeagueId;
  ZQ_RECORD_DERIVED(LeagueReRollOpponentsRequest, ServerRequest, ZQ_FIELD(LeagueId))
};

struct LeagueRerollOpponentsError {
  std::vector<LeagueData> Leagues;
  ZQ_RECORD(LeagueRerollOpponentsError, ZQ_FIELD(Leagues))
};

struct LeagueRerollOpponentsSuccess {
  LeagueState leagueState;
  Currency cost;
  ZQ_RECORD(LeagueRerollOpponentsSuccess, ZQ_FIELD(leagueState), ZQ_FIELD(cost))
};

struct LeagueReRollOpponentsResponse : ServerResponse {
  LeagueRerollOpponentsError ErrorInfo;
  LeagueRerollOpponentsSuccess SuccessInfo;
  ZQ_RECORD_DERIVED(LeagueReRollOpponentsResponse, ServerResponse, ZQ_FIELD(ErrorInfo),
                    ZQ_FIELD(SuccessInfo))
};

struct FinishLeagueResponse : ServerResponse {
  std::vector<RewardInfo> rewards;
  PendingClaimsPoco pendingClaims;
  ZQ_RECORD_DERIVED(FinishLeagueResponse, ServerResponse, ZQ_FIELD(rewards),
                    ZQ_FIELD(pendingClaims))
};

// A leaderboard row around the player.
struct UserLeagueLeaderboard {
  int32_t position = 0;
  int32_t fans = 0;
  std::string name;
  std::string bestUnit;
  bool isLocalPlayer = false;
  ZQ_RECORD(UserLeagueLeaderboard, ZQ_FIELD(position), ZQ_FIELD(fans), ZQ_FIELD(name),
            ZQ_FIELD(bestUnit), ZQ_FIELD(isLocalPlayer))
};

struct GetLeagueRewardsResponse : ServerResponse {
  bool IsLeaderboardDataAvailable = false;
  bool IsUserOnTopRewards = false;
  int32_t RewardIndex = 0;
  std::vector<UserLeagueLeaderboard> UsersAround;
  ZQ_RECORD_DERIVED(GetLeagueRewardsResponse, ServerResponse, ZQ_FIELD(IsLeaderboardDataAvailable),
                    ZQ_FIELD(IsUserOnTopRewards), ZQ_FIELD(RewardIndex), ZQ_FIELD(UsersAround))
};

// League extra data, carried as JSON text by the match records.

struct LeagueMatchExtraData {
  ::zq::Server::LeagueState LeagueState;
  ::zq::Server::LeagueRequirements LeagueRequirements;
  ZQ_RECORD(LeagueMatchExtraData, ZQ_FIELD(LeagueState), ZQ_FIELD(LeagueRequirements))
};

// Per offered opponent (index-aligned with the reply's opponents): fans to win and difficulty.
struct LeagueOpponentsExtraData {
  std::vector<int32_t> fansToWin;
  std::vector<OpponentDifficulty> difficulties;
  LeagueState leagueState;
  ZQ_RECORD(LeagueOpponentsExtraData, ZQ_FIELD(fansToWin), ZQ_FIELD(difficulties),
            ZQ_FIELD(leagueState))
};

struct PreviousLeagueEndMatchData {
  int32_t userFans = 0;
  int32_t baseFansGain = 0;
  int32_t milestoneAccumulatedFansNeeded = 0;
  ZQ_RECORD(PreviousLeagueEndMatchData, ZQ_FIELD(userFans), ZQ_FIELD(baseFansGain),
            ZQ_FIELD(milestoneAccumulatedFansNeeded))
};

struct EndMatchLeagueExtraDataResponse {
  LeagueState leagueState;
  Currency currencyToRefund;  // an amount to give back to the player
  LeagueMilestone milestoneCompleted;
  PreviousLeagueEndMatchData previousLeagueData;
  ZQ_RECORD(EndMatchLeagueExtraDataResponse, ZQ_FIELD(leagueState), ZQ_FIELD(currencyToRefund),
            ZQ_FIELD(milestoneCompleted), ZQ_FIELD(previousLeagueData))
};

}  // namespace zq::Server
