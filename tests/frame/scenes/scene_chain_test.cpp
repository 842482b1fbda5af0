#include "frame/scenes/scene_chain.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "account/device_link/stand_in_device_link_system.h"
#include "frame/init/p_init_scene.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/scenes/client_boot.h"
#include "frame/scenes/i_scene_loader.h"
#include "frame/scenes/splash_manager.h"
#include "frame/storage/ds_cache_player_preferences.h"
#include "platform/engine/log/log.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

class SceneChainTest : public ::testing::Test {
 protected:
  void TearDown() override {
    UniqueInstanceLocator::ClearAll();
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
    UniqueInstanceLocator::UnregisterClassBuilder<ISceneLoader>();
    ObjectPool::Clear();
    Containers::Reset();
    LoggerUtil::ResetForTesting();
  }

  void Boot(std::shared_ptr<IDeviceLinkSystem> deviceLink = nullptr) {
    if (deviceLink) {
      auto project = std::make_shared<di::Container>();
      project->Bind<IDeviceLinkSystem>().To<IDeviceLinkSystem>().FromInstance(deviceLink);
      Containers::SetProject(project);
    }
    ClientBootOptions options;
    options.resourcesFolder = std::string(ZQ_SOURCE_DIR) + "/content/resources";
    options.sceneChain.splashVideos = {{"one", 12, 30.0}, {"two", 9, 30.0}};
    BootClient(engine, options);
  }

  bool RunUntilInit(double seconds = 10.0) {
    return engine.RunUntil(
        [] {
          auto* init = engine::FindObjectOfType<P_InitScene>();
          return init && init->IsInitialized();
        },
        seconds);
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    static const std::regex kLine(
        R"(^<color=#[0-9A-F]{8}><b>\[[0-9.e-]+\]\[(\w+)\]</b></color> (.*)$)");
    for (const auto& line : capture.Lines()) {
      std::smatch match;
      if (std::regex_match(line.message, match, kLine))
        out.push_back(match[1].str() + ": " + match[2].str());
    }
    return out;
  }

  engine::Log::Capture capture;
  engine::TestEngine engine;
};

TEST_F(SceneChainTest, BootsFromSplashThroughLoadingAndPreInitToInit) {
  auto deviceLink = std::make_shared<StandInDeviceLinkSystem>();
  Boot(deviceLink);
  ASSERT_TRUE(RunUntilInit());
  EXPECT_EQ(deviceLink->initializeCalls, 1);
  EXPECT_EQ(engine.SceneCount(), 1);
  EXPECT_EQ(engine.ActiveScene().BuildIndex(), static_cast<int>(EScene::Init));

  // Every step is a tagged line: seconds since start, the tag in brackets, the message.
  const std::vector<std::string> expected = {
      "Default: Starting the client with 3 built-in resources",
      "Default: Playing intro video 0 (one)",
      "Default: Playing intro video 1 (two)",
      "Navigation: Intro videos done, loading Loading",
      "Default: Registering the scene loader",
      "Navigation: Loading scene PreInit",
      "Navigation: Scene PreInit loaded",
      "Navigation: Initializing the PreInit scene script",
      "Default: Settings read: language en_GB",
      "Default: Localization started",
      "Default: Device link started",
      "Navigation: Loading scene Init",
      "Navigation: Scene Init loaded",
      "Navigation: Initializing the Init scene script",
      "Default: Init scene started",
  };
  EXPECT_EQ(Messages(), expected);

  // The shipped tables were loaded with the saved language.
  auto localization = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  EXPECT_EQ(localization->GetText("loading_title"), "Loading...");
}

TEST_F(SceneChainTest, PreInitGoesOnToInitWhenTheDeviceLinkFailsAndUsesTheSavedLanguage) {
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerPreferences>()->SetSettingsPreferences(
      {EGameLanguages::de_DE, true, false});
  auto deviceLink = std::make_shared<StandInDeviceLinkSystem>(/*succeeds=*/false);
  Boot(deviceLink);
  ASSERT_TRUE(RunUntilInit());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Device link failed to start"));
  auto localization = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  EXPECT_EQ(localization->currentLanguage(), EGameLanguages::de_DE);
  EXPECT_EQ(localization->GetText("loading_title"), "Laden...");
}

TEST_F(SceneChainTest, ARestartThroughCleanUpStartsAgainAtSplash) {
  Boot();
  ASSERT_TRUE(RunUntilInit());
  auto loader = UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>();
  loader->LoadScene(EScene::CleanUp, std::string("left over"));
  ASSERT_TRUE(
      engine.RunUntil([] { return engine::FindObjectOfType<SplashManager>() != nullptr; }, 5.0));
  // The registry was emptied: the next loader is new and holds no parameter.
  auto fresh = UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>();
  EXPECT_NE(fresh, loader);
  EXPECT_FALSE(loader->GetSceneParams<std::string>().has_value());
  EXPECT_FALSE(fresh->GetSceneParams<std::string>().has_value());
  loader.reset();
  fresh.reset();
  ASSERT_TRUE(RunUntilInit());
}

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.RegisterScene(1, "Loading", [this](engine::Scene) { ++loadingBuilt; });
  }
  void TearDown() override { LoggerUtil::ResetForTesting(); }

  SplashManager* MakeSplash(const std::vector<engine::VideoClip>& clips) {
    engine::GameObject* root = engine.CreateGameObject("Splash");
    root->SetActive(false);  // woken whole, as a scene builder's objects are
    std::vector<engine::Ref<engine::VideoPlayer>> players;
    for (const engine::VideoClip& clip : clips) {
      engine::GameObject* video = engine.CreateGameObject(clip.name, root);
      auto* player = video->AddComponent<engine::VideoPlayer>();
      player->SetClip(clip);
      video->SetActive(false);
      players.emplace_back(player);
    }
    auto* manager = root->AddComponent<SplashManager>();
    manager->_videoPlayers = players;
    root->SetActive(true);
    return manager;
  }

  engine::TestEngine engine;
  int loadingBuilt = 0;
};

TEST_F(SplashTest, PlaysEveryVideoInTurnThenAsksOnceForLoading) {
  SplashManager* manager = MakeSplash({{"a", 10, 30.0}, {"b", 10, 30.0}, {"c", 10, 30.0}});
  std::vector<int32_t> order{manager->_currentVideo};
  int64_t lastFrameAtRequest = -1;
  engine::Ref<SplashManager> ref(manager);
  for (int i = 0; i < 120 && ref && !ref->LoadRequested(); ++i) {
    engine.Step();
    if (!ref) break;
    if (ref->_currentVideo != order.back()) order.push_back(ref->_currentVideo);
    if (ref->LoadRequested()) lastFrameAtRequest = ref->_videoPlayers[2]->Frame();
  }
  EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2}));
  // The third video had reached its frame count minus 3.
  EXPECT_EQ(lastFrameAtRequest, 7);
  engine.RunFrames(5);
  EXPECT_EQ(loadingBuilt, 1);
}

TEST_F(SplashTest, OneVideoLoadsAsSoonAsItReachesItsFrameCountMinusThree) {
  SplashManager* manager = MakeSplash({{"only", 30, 30.0}});
  engine::VideoPlayer* player = manager->_videoPlayers[0].Get();
  engine.Step();
  // Not prepared yet in the first frame: a frame count of 0 never counts as ended.
  EXPECT_FALSE(manager->LoadRequested());
  while (!manager->LoadRequested() && player->Frame() < 30) engine.Step();
  EXPECT_TRUE(manager->LoadRequested());
  EXPECT_EQ(player->Frame(), 27);
}

TEST_F(SplashTest, ClipsShorterThanThreeFramesStillEnd) {
  for (uint64_t frames : {1u, 2u, 3u}) {
    SCOPED_TRACE(frames);
    loadingBuilt = 0;
    SplashManager* manager = MakeSplash({{"short", frames, 30.0}});
    engine::Ref<SplashManager> ref(manager);
    ASSERT_TRUE(engine.RunUntil([&] { return !ref || ref->LoadRequested(); }, 2.0));
    engine.RunFrames(3);
    EXPECT_EQ(loadingBuilt, 1);
  }
}

}  // namespace
}  // namespace zq
