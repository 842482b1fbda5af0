/*
 * Fills league records with fixed sample values in the constructors and lets the With methods
 * replace parts of them. Build hands out the current values and leaves the builder as it was, so
 * one builder can be changed and built again. A league is held as two records, configuration and
 * state, each with its own id; the builders start both at "league_1" but do not keep them in step
 * afterwards.
 */
#include "tooling/builders/league_builders.h"

#include "records/record.h"

namespace zq {

namespace {

// Makes one end of a unit range; the callers decide whether it is the minimum or the maximum.
Server::LeagueUnitRequirements Bound(Server::EMetalType metal, int32_t stars) {
  Server::LeagueUnitRequirements bound;
  bound.metal = metal;
  bound.star = stars;
  return bound;
}

}  // namespace

LeagueRequirementsBuilder::LeagueRequirementsBuilder() {
  requirements_.minUnit = Bound(Server::EMetalType::BRONZE, 1);
  requirements_.maxUnit = Bound(Server::EMetalType::SILVER, 5);
}

// Replaces metal and stars together and leaves the maximum alone. The two bounds are not compared,
// so the caller keeps them in order.
LeagueRequirementsBuilder& LeagueRequirementsBuilder::WithMinUnit(Server::EMetalType metal,
                                                                  int32_t stars) {
  requirements_.minUnit = Bound(metal, stars);
  return *this;
}

LeagueRequirementsBuilder& LeagueRequirementsBuilder::WithMaxUnit(Server::EMetalType metal,
                                                                  int32_t stars) {
  requirements_.maxUnit = Bound(metal, stars);
  return *this;
}

LeagueDataBuilder::LeagueDataBuilder() {
  data_.LeagueConfiguration.id = "league_1";
  data_.LeagueConfiguration.requirements.minUnit = Bound(Server::EMetalType::BRONZE, 1);
  data_.LeagueConfiguration.requirements.maxUnit = Bound(Server::EMetalType::BRONZE, 1);
  data_.LeagueState.id = "league_1";
}

// Replaces the whole configuration, including its id and unit bounds, so the defaults set by the
// constructor are lost.
LeagueDataBuilder& LeagueDataBuilder::WithConfiguration(
    Server::LeagueConfigurationData configuration) {
  data_.LeagueConfiguration = std::move(configuration);
  return *this;
}

LeagueDataBuilder& LeagueDataBuilder::WithState(Server::LeagueState state) {
  data_.LeagueState = std::move(state);
  return *this;
}

Server::RewardInfo LeagueEntityBuilder::CurrencyReward(const std::string& currency,
                                                       int32_t amount) {
  // The payload travels as JSON text, and the reward type tells which record it holds:
  // CurrencyReward("CR", 10) is a CURRENCY reward with the text of Currency{"CR", 10}.
  return {Server::ERewardType::CURRENCY, Server::ToJsonText(Server::Currency{currency, amount})};
}

Server::RewardInfo LeagueEntityBuilder::UnitReward(const std::string& unitId) {
  Server::Unit unit;
  unit.unitId = unitId;
  unit.xp = 0;
  unit.star = 1;
  unit.frame = Server::EMetalType::BRONZE;
  unit.metal = Server::EMetalType::BRONZE;
  unit.level = 1;
  return {Server::ERewardType::UNIT, Server::ToJsonText(unit)};
}

LeagueEntityBuilder::LeagueEntityBuilder() {
  configuration_.id = "league_1";
  configuration_.requirements.minUnit = Bound(Server::EMetalType::BRONZE, 1);
  configuration_.requirements.maxUnit = Bound(Server::EMetalType::BRONZE, 1);
  // Returns a new list on each call, so the two milestones that use it do not share their rewards.
  const auto five = [] {
    return std::vector<Server::RewardInfo>{CurrencyReward("CR", 10), CurrencyReward("CR", 20),
                                           CurrencyReward("CR", 30), UnitReward("0001"),
                                           UnitReward("0002")};
  };
  // Listed by rising fan count. The default state below has 100 fans, which lies past the first
  // milestone (50) and short of the second (150).
  configuration_.milestones = {
      {50, {CurrencyReward("CR", 10), CurrencyReward("CR", 20)}},
      {150, {UnitReward("0001"), UnitReward("0002")}},
      {450, five()},
      {1500, five()},
  };
  configuration_.price.EntryFee = {"HC", 10};
  configuration_.price.MatchCost = {"EN", 4};
  configuration_.reRollConfiguration.currencyType = "HC";
  state_.id = "league_1";
  state_.fans = 100;
  state_.winStreak = 4;
  state_.fansMultiplier = 2.5f;
}

LeagueEntityBuilder& LeagueEntityBuilder::WithRequirements(
    Server::LeagueRequirements requirements) {
  configuration_.requirements = std::move(requirements);
  return *this;
}

// Overwrites id, fans, win streak and multiplier at once, so call it before WithStateId or
// WithFans, or their values are lost.
LeagueEntityBuilder& LeagueEntityBuilder::WithState(Server::LeagueState state) {
  state_ = std::move(state);
  return *this;
}

// Changes the state's id only; the configuration keeps "league_1", which allows a state that
// belongs to another league.
LeagueEntityBuilder& LeagueEntityBuilder::WithStateId(std::string id) {
  state_.id = std::move(id);
  return *this;
}

LeagueEntityBuilder& LeagueEntityBuilder::WithFans(int32_t fans) {
  state_.fans = fans;
  return *this;
}

}  // namespace zq
