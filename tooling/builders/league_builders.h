// Sample leagues: LeagueRequirementsBuilder (minimum unit metal 1 star 1, maximum metal 2 star
// 5), LeagueDataBuilder (configuration and state "league_1", both unit bounds metal 1 star 1)
// and LeagueEntityBuilder (the league "league_1" with four fan milestones, an entry fee of 10
// HC, a match cost of 4 EN, re-rolls in HC, and a state of 100 fans, a win streak of 4 and a
// fans multiplier of 2.5).
#pragma once

#include <string>

#include "match/engine/league/league_entity.h"
#include "records/league_records.h"
#include "tooling/builders/test_data_builder.h"

namespace zq {

class LeagueRequirementsBuilder final : public TestDataBuilder<Server::LeagueRequirements> {
 public:
  LeagueRequirementsBuilder();
  LeagueRequirementsBuilder& WithMinUnit(Server::EMetalType metal, int32_t stars);
  LeagueRequirementsBuilder& WithMaxUnit(Server::EMetalType metal, int32_t stars);
  Server::LeagueRequirements Build() override { return requirements_; }

 private:
  Server::LeagueRequirements requirements_;
};

class LeagueDataBuilder final : public TestDataBuilder<Server::LeagueData> {
 public:
  LeagueDataBuilder();
  LeagueDataBuilder& WithConfiguration(Server::LeagueConfigurationData configuration);
  LeagueDataBuilder& WithState(Server::LeagueState state);
  Server::LeagueData Build() override { return data_; }

 private:
  Server::LeagueData data_;
};

class LeagueEntityBuilder final : public TestDataBuilder<LeagueEntity> {
 public:
  LeagueEntityBuilder();
  LeagueEntityBuilder& WithRequirements(Server::LeagueRequirements requirements);
  LeagueEntityBuilder& WithState(Server::LeagueState state);
  LeagueEntityBuilder& WithStateId(std::string id);
  LeagueEntityBuilder& WithFans(int32_t fans);
  LeagueEntity Build() override { return LeagueEntity(configuration_, state_); }

  // The reward records of the milestones.
  static Server::RewardInfo CurrencyReward(const std::string& currency, int32_t amount);
  static Server::RewardInfo UnitReward(const std::string& unitId);

 private:
  Server::LeagueConfigurationData configuration_;
  Server::LeagueState state_;
};

}  // namespace zq
