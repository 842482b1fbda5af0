// The unlocks the embedded server hands out with the initial data, read through the use cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/game_state/ds_cache_server_data.h"
#include "economy/progression/uc_get_unlocked_game_modes.h"
#include "economy/progression/uc_get_unlocked_game_speed.h"
#include "economy/progression/uc_unlock_game_mode.h"
#include "frame/pool/object_pool.h"
#include "tests/economy/economy_fixture.h"

namespace zq::testing {
namespace {

// Adds nothing to the economy fixture and only gives these tests a suite name of their own.
class UnlocksFlowTest : public EconomyFixture {};

TEST_F(UnlocksFlowTest, TheServersUnlocksAreWhatTheUseCasesAnswer) {
  const auto data = ReadServer<Server::GetInitialDataResponse>("GetInitialData");
  bool setUp = false;
  // The server's answer is handed to the unlocks by hand, and the flag makes the test stop here if
  // that setup does not succeed.
  ObjectPool::Get<R_PlayerUnlocks>()->Setup(data.unlocks).OnSuccess([&setUp] { setUp = true; });
  ASSERT_TRUE(setUp);

  EGameSpeed speed = EGameSpeed::PAUSED;
  ObjectPool::Get<UC_GetUnlockedGameSpeed>()->Get().OnSuccess(
      [&speed](const EGameSpeed& s) { speed = s; });
  // Compares as numbers, so it holds only while the server sends a speed that the client accepts.
  EXPECT_EQ(static_cast<int32_t>(speed), data.unlocks.gameplaySpeed);

  ObjectPool::Get<UC_UnlockGameMode>()->Unlock("ToursEncounter1");
  std::vector<std::string> modes;
  ObjectPool::Get<UC_GetUnlockedGameModes>()->Get().OnSuccess(
      [&modes](const std::vector<std::string>& m) { modes = m; });
  // Built from the server's own list, so the test does not depend on its contents. It holds even
  // if the mode is already in there, because an unlock appends without looking for duplicates.
  std::vector<std::string> expected = data.unlocks.gameModes;
  expected.push_back("ToursEncounter1");
  EXPECT_EQ(modes, expected);
  Settle();
}

}  // namespace
}  // namespace zq::testing
