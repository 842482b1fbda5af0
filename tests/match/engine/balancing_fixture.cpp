/*
 * Reads the balancing fixture and shares it with the formulas as their tables for one test at a
 * time, clearing them afterwards.
 */
#include "tests/match/engine/balancing_fixture.h"

#include <fstream>
#include <sstream>
#include <string>

namespace zq::testing {

Server::ClientBalancing LoadBalancingFixture() {
  std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/match/balancing.json");
  // ASSERT_* needs a void function, so a missing file is reported and loading goes on.
  EXPECT_TRUE(in.good()) << "missing tests/fixtures/match/balancing.json";
  std::stringstream text;
  text << in.rdbuf();
  Server::ClientBalancing balancing;
  auto result = Server::FromJsonText(text.str(), balancing);
  EXPECT_TRUE(result.Ok()) << result.ToString();
  return balancing;
}

void BalancingTest::SetUp() {
  FormulasManager::SetTables(LoadBalancingFixture());
}

void BalancingTest::TearDown() {
  FormulasManager::ClearTables();
}

}  // namespace zq::testing
