// Loads tests/fixtures/match/balancing.json into the formulas for the duration of a test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "match/engine/balancing/formulas_manager.h"
#include "records/balancing_records.h"

namespace zq::testing {

inline Server::ClientBalancing LoadBalancingFixture() {
  std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/match/balancing.json");
  EXPECT_TRUE(in.good()) << "missing tests/fixtures/match/balancing.json";
  std::stringstream text;
  text << in.rdbuf();
  Server::ClientBalancing balancing;
  auto result = Server::FromJsonText(text.str(), balancing);
  EXPECT_TRUE(result.Ok()) << result.ToString();
  return balancing;
}

class BalancingTest : public ::testing::Test {
 protected:
  void SetUp() override { FormulasManager::SetTables(LoadBalancingFixture()); }
  void TearDown() override { FormulasManager::ClearTables(); }
};

}  // namespace zq::testing
