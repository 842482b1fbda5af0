/*
 * Boots the client through its whole scene chain without a backend and checks the state it reaches
 * at Init: the log, the device link, the language and the loaded scene. Boot sets up the container
 * and options, RunUntilInit runs the engine until the Init scene is initialized, and Messages
 * reduces the captured log to comparable text. The last test goes round the chain a second time
 * through CleanUp. The registries and pools are global, so TearDown clears them after each test.
 */
#include "startup/startup_scenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "account/device_link/stand_in_device_link_system.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/scenes/client_boot.h"
#include "frame/scenes/i_scene_loader.h"
#include "frame/scenes/splash_manager.h"
#include "frame/storage/ds_cache_player_preferences.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/log/log.h"
#include "platform/engine/test_engine.h"
#include "startup/init/p_init_scene.h"

namespace zq {
namespace {

class StartupScenesTest : public ::testing::Test {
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
    // No backend here: the Init scene runs no step.
    RegisterStartupScenes(options.sceneChain.scenes, {.initSteps = {}});
    BootClient(engine, options);
    BindStartupStandIns(*Containers::Project());
  }

  bool RunUntilInit(double seconds = 10.0) {
    return engine.RunUntil(
        [] {
          auto* init = engine::FindObjectOfType<P_InitScene>();
          return init && init->IsInitialized();
        },
        seconds);
  }

  // Turns the captured log into "tag: message" strings and drops the colour and the time, which
  // would differ between runs. A line stamped [0.52][Default] with the text Device link started
  // becomes "Default: Device link started". Lines in another format are skipped.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    // The time pattern also accepts an exponent, as in 1e-05, which a very small number of seconds
    // can be printed with. Being static, the expression is compiled once.
    static const std::regex kLine(
        R"(^<color=#[0-9A-F]{8}><b>\[[0-9.e-]+\]\[(\w+)\]</b></color> (.*)$)");
    for (const auto& line : capture.Lines()) {
      std::smatch match;
      if (std::regex_match(line.message, match, kLine))
        out.push_back(match[1].str() + ": " + match[2].str());
    }
    return out;
  }

  // Declared before the engine so that it is already capturing when the engine is built.
  engine::Log::Capture capture;
  engine::TestEngine engine;
};

TEST_F(StartupScenesTest, BootsFromSplashThroughLoadingAndPreInitToInit) {
  auto deviceLink = std::make_shared<StandInDeviceLinkSystem>();
  Boot(deviceLink);
  ASSERT_TRUE(RunUntilInit());
  EXPECT_EQ(deviceLink->initializeCalls, 1);
  // One scene left means that Splash, Loading and PreInit were unloaded on the way and did not
  // pile up under Init.
  EXPECT_EQ(engine.SceneCount(), 1);
  EXPECT_EQ(engine.ActiveScene().BuildIndex(), static_cast<int>(EScene::Init));
  // The legal panels' templates can be read once the scenes are registered.
  for (const char* name : {"LegalConditionsPanel", "LegalConsentsPanel",
                           "LegalConsentsAndTermsPanel", "LegalConsentItem"}) {
    EXPECT_NE(engine::ComponentRegistry::Global().Find(name), nullptr) << name;
  }

  // Every step is a tagged line: seconds since start, the tag in brackets, the message.
  // As many resources as content/resources holds (its READMEs are not resources).
  int resources = 0;
  // The first log line reports the number of built-in resources. Counting the files here keeps the
  // expected text right when resources are added or removed.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::string(ZQ_SOURCE_DIR) + "/content/resources")) {
    if (entry.is_regular_file() && entry.path().extension() != ".md") ++resources;
  }
  const std::vector<std::string> expected = {
      "Default: Starting the client with " + std::to_string(resources) + " built-in resources",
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
      // The scene reports itself ready once its flow has started; its own feedback takes over.
      "Navigation: Scene Init ready",
  };
  // Compares the whole list, so a missing, extra or reordered tagged line fails the test,
  // including one from a scene that was meant to stay quiet.
  EXPECT_EQ(Messages(), expected);

  // The shipped tables were loaded with the saved language.
  auto localization = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  EXPECT_EQ(localization->GetText("loading_title"), "Loading...");
}

TEST_F(StartupScenesTest, PreInitGoesOnToInitWhenTheDeviceLinkFailsAndUsesTheSavedLanguage) {
  // Saved before Boot, because PreInit reads the settings while the chain runs and starts the
  // localization with the language it finds.
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerPreferences>()->SetSettingsPreferences(
      {EGameLanguages::de_DE, true, false});
  auto deviceLink = std::make_shared<StandInDeviceLinkSystem>(/*succeeds=*/false);
  Boot(deviceLink);
  ASSERT_TRUE(RunUntilInit());
  // The failed link leaves a warning and nothing more; the chain has already reached Init by this
  // point.
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Device link failed to start"));
  auto localization = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  EXPECT_EQ(localization->currentLanguage(), EGameLanguages::de_DE);
  EXPECT_EQ(localization->GetText("loading_title"), "Laden...");
}

TEST_F(StartupScenesTest, ARestartThroughCleanUpStartsAgainAtSplash) {
  Boot();
  ASSERT_TRUE(RunUntilInit());
  auto loader = UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>();
  // The string is a scene parameter that the restart has to discard; the checks below look for it
  // in both the old and the new loader.
  loader->LoadScene(EScene::CleanUp, std::string("left over"));
  ASSERT_TRUE(
      engine.RunUntil([] { return engine::FindObjectOfType<SplashManager>() != nullptr; }, 5.0));
  // The registry was emptied: the next loader is new and holds no parameter.
  auto fresh = UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>();
  EXPECT_NE(fresh, loader);
  // The old loader is still alive because this test holds it, yet its parameter is gone too, so
  // CleanUp cleared the loader itself as well as the registry entry.
  EXPECT_FALSE(loader->GetSceneParams<std::string>().has_value());
  EXPECT_FALSE(fresh->GetSceneParams<std::string>().has_value());
  // Lets go of both loaders before the chain continues, so that the test does not keep the old one
  // alive during the second pass.
  loader.reset();
  fresh.reset();
  ASSERT_TRUE(RunUntilInit());
}

}  // namespace
}  // namespace zq
