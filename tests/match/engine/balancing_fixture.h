// Loads tests/fixtures/match/balancing.json into the formulas for the duration of a test.
#pragma once

#include <gtest/gtest.h>

#include "match/engine/balancing/formulas_manager.h"
#include "records/balancing_records.h"

namespace zq::testing {

Server::ClientBalancing LoadBalancingFixture();

class BalancingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace zq::testing
