// The compatible-version use case and UC_InitializePlayer against the embedded backend.
#include "startup/init/uc_get_compatible_version.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "backend/game_state/ds_cache_server_data.h"
#include "backend/user/ds_cache_user_data.h"
#include "backend/user/uc_initialize_player.h"
#include "frame/global/runtime_contants.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "platform/di/signal_bus.h"
#include "startup/init/data_caches_installer.h"
#include "tests/backend/transport/backend_fixture.h"

namespace zq {
namespace {

// Exercises the compatible-version use case and the player initialization on a logged-in test
// backend, with the data caches and a signal bus installed in the project container. The calls
// answer through callbacks while the test engine runs, so the tests drive the engine and then
// compare what the callbacks or the signal delivered with what the caches hold. The failure paths
// come from swapping in an empty container and from registering a backend function that fails.
class CompatibleVersionTest : public testing::BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    LogInForTest();
    InstallDataCaches(*Containers::Project());
    di::InstallSignalBus(*Containers::Project());
    bus_ = Containers::Project()->Resolve<di::SignalBus>();
    // The signal is declared before the first test subscribes to it; the other two tests run
    // without a subscriber.
    bus_->DeclareSignalOptional<CompatibleVersionChangedSignal>();
  }
  void TearDown() override {
    // The cached instances go before the base fixture is torn down, so an isInitialized flag set
    // here does not reach the next test.
    UniqueInstanceLocator::ClearAll();
    BackendFixture::TearDown();
  }
  std::shared_ptr<di::SignalBus> bus_;
};

TEST_F(CompatibleVersionTest, TheVersionsAreStoredThenTheSignalSaysWhichAreInForce) {
  std::vector<CompatibleVersionChangedSignal> fired;
  bus_->Subscribe<CompatibleVersionChangedSignal>(
      [&](const CompatibleVersionChangedSignal& s) { fired.push_back(s); });
  bool ended = false;
  UC_GetCompatibleVersion().GetCompatibleVersion(
      [&] { ended = true; }, [](const ZqError& e) { ADD_FAILURE() << e.ToString(); });
  // Waits for both the end callback and the signal, so the test does not depend on which comes
  // first. The size check that follows catches a signal fired twice by then.
  ASSERT_TRUE(engine_.RunUntil([&] { return ended && !fired.empty(); }, 5.0));
  ASSERT_EQ(fired.size(), 1u);
  auto serverData = Containers::Resolve<IDS_Cache_ServerData>();
  EXPECT_EQ(fired[0].CompatibleVersionServer, serverData->CompatibleVersionServer());
  EXPECT_FALSE(fired[0].AssetVersion.empty());
  EXPECT_EQ(fired[0].ClientVersion, RuntimeContants::ClientVersion());
  EXPECT_EQ(RuntimeContants::MinVersion(), "0.1.0");
}

TEST_F(CompatibleVersionTest, AFailedCallReachesTheFailureAndNeverEnds) {
  Containers::Reset();
  Containers::SetProject(std::make_shared<di::Container>());  // no backend connection
  std::optional<ZqError> failed;
  bool ended = false;
  UC_GetCompatibleVersion().GetCompatibleVersion([&] { ended = true; },
                                                 [&](const ZqError& e) { failed = e; });
  // Runs for a fixed time instead of until a condition, because the point is that the end callback
  // stays silent: a late one would still have half a second to show up.
  engine_.RunFor(0.5);
  ASSERT_TRUE(failed.has_value());
  EXPECT_FALSE(ended);
}

TEST_F(CompatibleVersionTest, InitializingThePlayerMarksTheCachedPlayerOnlyWhenTheServerAgrees) {
  auto user = UniqueInstanceLocator::GetClass<DS_Cache_UserData>();
  // Cleared first, so a true value afterwards can only come from this call.
  user->PlayerInitialized.isInitialized = false;
  bool done = false;
  ObjectPool::Get<UC_InitializePlayer>()
      ->InitializePlayer()
      .OnSuccess([&] { done = true; })
      .OnFail([](const ZqError& e) { ADD_FAILURE() << e.ToString(); });
  ASSERT_TRUE(engine_.RunUntil([&] { return done; }, 5.0));
  EXPECT_TRUE(user->PlayerInitialized.isInitialized);

  // From here on the same call gets a failed outcome, which has to arrive at OnFail.
  backend_->RegisterFunction("InitializePlayer", [](const sdk::backend::CloudScriptContext&) {
    return sdk::backend::CloudScriptOutcome::Fail("JavascriptException", "down");
  });
  // The successful half left the flag true; without this reset the last check would see that old
  // value.
  user->PlayerInitialized.isInitialized = false;
  std::optional<ZqError> failed;
  ObjectPool::Get<UC_InitializePlayer>()->InitializePlayer().OnFail(
      [&](const ZqError& e) { failed = e; });
  ASSERT_TRUE(engine_.RunUntil([&] { return failed.has_value(); }, 5.0));
  EXPECT_FALSE(user->PlayerInitialized.isInitialized);
}

}  // namespace
}  // namespace zq
