// Sample match records: an empty opponents reply (GetMatchOpponentsResponseBuilder) and an
// empty server match (MatchInfoBuilder), handed out by PlayerFactory; and
// CatalogUnitCustomDataBuilder, a card's catalog data (zeros and empty texts, or random stat
// modifiers from 0 to 2).
#pragma once

#include <random>

#include "records/match_records.h"
#include "records/startup_records.h"
#include "tooling/builders/test_data_builder.h"

namespace zq {

class GetMatchOpponentsResponseBuilder final
    : public TestDataBuilder<Server::GetMatchOpponentsResponse> {
 public:
  Server::GetMatchOpponentsResponse Build() override { return {}; }
};

class MatchInfoBuilder final : public TestDataBuilder<Server::MatchInfo> {
 public:
  Server::MatchInfo Build() override { return {}; }
};

class PlayerFactory {
 public:
  static GetMatchOpponentsResponseBuilder GetMatchOpponentsResponse() { return {}; }
  static MatchInfoBuilder GetMatchInfo() { return {}; }
};

class CatalogUnitCustomDataBuilder final : public TestDataBuilder<Server::CatalogUnitCustomData> {
 public:
  CatalogUnitCustomDataBuilder& WithType(Server::EUnitType type) {
    data_.type = type;
    return *this;
  }
  CatalogUnitCustomDataBuilder& Random() {
    std::uniform_real_distribution<float> mod(0.f, 2.f);
    for (float* stat : {&data_.BATK, &data_.BDEF, &data_.BPASS, &data_.SATK, &data_.SDEF,
                        &data_.SPASS, &data_.GATK, &data_.GDEF, &data_.GPASS}) {
      *stat = mod(generator_);
    }
    return *this;
  }
  Server::CatalogUnitCustomData Build() override { return data_; }

 private:
  Server::CatalogUnitCustomData data_;
  std::mt19937 generator_{std::random_device{}()};
};

}  // namespace zq
