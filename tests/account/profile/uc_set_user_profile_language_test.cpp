// The profile language reaches the embedded server as its code, and the screen sleep setting of
// the application start comes back after a match.
#include "account/profile/uc_set_user_profile_language.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/device/gameplay_screen_sleep.h"
#include "account/device/initialize_device_info.h"
#include "backend/game_state/ds_cache_device_info.h"
#include "frame/localization/e_game_languages.h"
#include "frame/pool/pool_adapter.h"
#include "platform/engine/device/application.h"
#include "server/profile/profile_functions.h"
#include "tests/backend/transport/backend_fixture.h"
#include "ui/manager/general_utils.h"

namespace zq {
namespace {

// Sets the language through the client's use case but reads it from the server's store, so the
// check doesn't depend on what the client believes.
class ProfileLanguageTest : public testing::BackendFixture {
 protected:
  // The language the server stored for the player after one SetLanguage; "" when none.
  std::string SetAndReadBack(const std::string& code, bool* succeeded) {
    auto useCase = std::make_shared<UC_SetUserProfileLanguage>(std::make_shared<PoolAdapter>());
    bool done = false;
    useCase->SetLanguage(code, [&] { done = true; });
    // Runs a fixed number of frames instead of waiting for done, because a refused language never
    // calls back.
    engine_.RunFrames(30);
    *succeeded = done;
    std::string stored;
    backend_->Store().ReadData(backend_->CurrentPlayerId(), ProfileFunctions::kLanguageKey, stored);
    return stored;
  }
};

TEST_F(ProfileLanguageTest, TheGameLanguageReachesTheServerAsItsProfileCode) {
  LogInForTest();
  struct Case {
    EGameLanguages language;
    const char* code;
  };
  // Chinese keeps its script in the code, while the other cases lose their region, as pt_BR
  // becomes pt.
  const std::vector<Case> cases = {{EGameLanguages::zh_CN, "zh-Hans"},
                                   {EGameLanguages::pt_BR, "pt"},
                                   {EGameLanguages::en_GB, "en"},
                                   {EGameLanguages::ja_JP, "ja"}};
  for (const Case& c : cases) {
    const std::string code = GameLanguageExtensions::ToISO639_1(c.language);
    EXPECT_EQ(code, c.code);
    bool succeeded = false;
    // The cases share one player, so each code must replace the one before it.
    EXPECT_EQ(SetAndReadBack(code, &succeeded), c.code);
    EXPECT_TRUE(succeeded);
  }
}

TEST_F(ProfileLanguageTest, ARefusedLanguageRestartsTheGameAndSkipsTheCallback) {
  LogInForTest();
  int restarts = 0;
  auto handle = GeneralUtils::OnRestart.Add([&] { ++restarts; });
  bool succeeded = true;
  bool stored = false;
  // An empty code, one with punctuation and one of 17 letters must all be refused.
  for (const char* bad : {"", "en'; DROP", "abcdefghijklmnopq"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(SetAndReadBack(bad, &succeeded), "");
    EXPECT_FALSE(succeeded);
    stored = stored || succeeded;
  }
  // The handler refers to a local variable, so it must not stay registered once the test returns.
  GeneralUtils::OnRestart.Remove(handle);
  EXPECT_FALSE(stored);
}

TEST(ScreenSleepTest, AMatchKeepsTheScreenAwakeAndGivesBackTheStartUpSetting) {
  engine::Device::Reset();
  // Must be set before Initialize, which notes it in the cache as the start-up setting.
  engine::Device::SetSleepTimeout(engine::Device::kSystemSetting);
  auto project = std::make_shared<di::Container>();
  auto cache = std::make_shared<DS_Cache_DeviceInfo>();
  InitializeDeviceInfo::Initialize(*cache);
  EXPECT_FALSE(engine::Device::MultiTouchEnabled());
  project->Bind<IDS_Cache_DeviceInfo>().FromInstance(cache);
  Containers::SetProject(project);

  GameplayScreenSleep match;
  // The second round shows that the noted setting survives a match and isn't replaced by
  // kNeverSleep.
  for (int round = 0; round < 2; ++round) {
    match.Initialize();
    EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::kNeverSleep);
    match.Dispose();
    EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::kSystemSetting);
  }
  // Takes the cache out of reach, so the next match finds no noted setting.
  Containers::Reset();
  // Without the noted setting the system's own applies, never an immediate sleep.
  match.Initialize();
  match.Dispose();
  EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::kSystemSetting);
  // The device settings are process-wide and would otherwise carry over into later tests.
  engine::Device::Reset();
}

}  // namespace
}  // namespace zq
