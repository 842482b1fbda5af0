// LeagueEntity: one league's configuration from the server paired with the player's state in it.
//
// Line-ups carry one to check that their units fit the league (synergies need every unit to fit);
// the league use cases read and update it, and the match, line-up and home screens read its
// requirements, prices, milestones and times. The leagues repository holds one entity per league
// and line-ups and screens share it.
//
//   LeagueEntity league(leagueData);              // a LeagueData of the initial data
//   league.GetCurrentMilestoneIndex();            // milestones reached by the state's fans
//   league.IsFinished(serverTime);
//   league.UpdateState(enrollReply.SuccessInfo.leagueState);
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/time.h"
#include "match/engine/units/unit_enums.h"
#include "records/league_records.h"

namespace zq {

class Unit;

class LeagueEntity {
 public:
  // One bound of a league's unit range.
  struct UnitBound {
    int32_t star = 1;
    Rarity metal = Rarity::BRONZE;
  };

  explicit LeagueEntity(const Server::LeagueData& data)
      : LeagueEntity(data.LeagueConfiguration, data.LeagueState) {}
  LeagueEntity(Server::LeagueConfigurationData configuration, Server::LeagueState state)
      : configuration_(std::move(configuration)), state_(std::move(state)) {}
  // A league known only by its unit range (no state, no milestones).
  LeagueEntity(UnitBound minUnit, UnitBound maxUnit);
  virtual ~LeagueEntity() = default;

  // Configuration and state.
  const Server::LeagueConfigurationData& Configuration() const { return configuration_; }
  const Server::LeagueState& LeagueState() const { return state_; }
  // Replaces the player's state.
  void UpdateState(Server::LeagueState state) { state_ = std::move(state); }

  // The configuration's id, or the state's when the configuration has none.
  const std::string& LeagueId() const;
  // The configuration's value, or the state's when the configuration lacks it (an empty text, a
  // time span of two zeros, a UI configuration of two empty texts).
  const std::string& Tier() const;
  const Server::LeagueTime& LeagueTime() const;
  const Server::LeagueUiConfiguration& LeagueUiConfiguration() const;

  // The state carries a league id.
  bool IsUserEnrolled() const { return !state_.id.empty(); }
  // The state's fans when enrolled, else 0.
  int32_t CurrentFans() const { return IsUserEnrolled() ? state_.fans : 0; }

  const Server::ClassificationRewardsData& ClassificationRewards() const {
    return configuration_.classificationRewards;
  }
  const std::vector<Server::LeagueMilestone>& Milestones() const {
    return configuration_.milestones;
  }
  const Server::LeaguePrice& Price() const { return configuration_.price; }
  int32_t MaxReRolls() const { return configuration_.reRollConfiguration.maxReRolls; }
  const Server::Currency& GetMatchCost() const { return configuration_.price.MatchCost; }
  const Server::LeagueRequirements& GetRequirements() const { return configuration_.requirements; }
  // The entry at index, or nullptr outside the list.
  const Server::InsideTheRangeRewardsData* GetInsideTheRangeReward(int index) const;

  // The requirement bounds as model values.
  UnitBound MinUnit() const;
  UnitBound MaxUnit() const;

  // Every non-empty entry fits the league's requirements; an empty list fits.
  bool LineUpUnitsFitsRequirements(const std::vector<std::shared_ptr<Unit>>& units) const;
  // The unit's (metal, star) lies between the minimum and the maximum requirement, metal first.
  bool UnitFitsRequirements(const Unit& unit) const;

  // Milestones. The index is 0 when not enrolled or without milestones, else the number of
  // milestones whose accumulatedFansNeeded is at most the state's fans (each counted, in any
  // order).
  int GetCurrentMilestoneIndex() const;
  // The league has milestones and every one is reached.
  bool HasCompletedAllMilestones() const;
  // Enrolled: the milestone at the current index (false when all are reached or there are
  // none). Not enrolled: the first milestone (false without milestones).
  bool GetCurrentMilestone(Server::LeagueMilestone& milestone) const;
  // The state's fans / the milestone's accumulatedFansNeeded, at most 1; 1 when there is no such
  // milestone or it needs no fans.
  float GetCurrentMilestoneProgress() const;
  float GetMilestoneProgress(int milestoneIndex) const;

  // The end, less the server time, in seconds rounded to the nearest whole second (halves to
  // even), is at most 0.
  bool IsFinished(base::TimePoint serverTime) const;
  // The server time, less the start, in seconds rounded the same way, is above 0.
  bool IsStarted(base::TimePoint serverTime) const;

 private:
  float ProgressTo(const Server::LeagueMilestone& milestone) const;

  Server::LeagueConfigurationData configuration_;
  Server::LeagueState state_;
};

}  // namespace zq
