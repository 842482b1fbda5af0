/*
 * Boots the client in a test engine and follows its scenes from the splash through Loading and
 * PreInit to Home. A registry maps scenes to builders; where a feature registered none, a
 * placeholder scene with one named object appears and the chain stops unless a script asks for
 * more. The registry and the splash are also tested alone, the latter with a Loading scene that
 * merely counts its loads. Static locators, pool and containers outlast a test, so TearDown clears
 * them.
 */
#include "frame/scenes/scene_chain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/scenes/a_scene_script.h"
#include "frame/scenes/client_boot.h"
#include "frame/scenes/i_scene_loader.h"
#include "frame/scenes/scene_registry.h"
#include "frame/scenes/splash_manager.h"
#include "platform/engine/log/log.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

// A feature's scene script: records that the chain initialised it, then asks for `next_`.
class RecordingScript : public ASceneScript {
 public:
  // Static because the script is registered by type and the test holds no instance. Both values
  // would carry over between tests, so SetUp resets them.
  static inline std::vector<std::string> initialized;
  static inline EScene next = EScene::None;

  void Initialize(std::function<void()> pOnComplete) override {
    ASceneScript::Initialize(std::move(pOnComplete));
    initialized.push_back(GetGameObject().GetScene().Name());
    // The request is made while the scene is still being initialised. With None the chain rests in
    // this scene.
    if (next != EScene::None) {
      UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>()->LoadScene(next);
    }
  }
};

class SceneChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordingScript::initialized.clear();
    RecordingScript::next = EScene::None;
  }
  void TearDown() override {
    // Runs while the engine member still exists, since members are destroyed after TearDown.
    UniqueInstanceLocator::ClearAll();
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
    UniqueInstanceLocator::UnregisterClassBuilder<ISceneLoader>();
    ObjectPool::Clear();
    Containers::Reset();
    LoggerUtil::ResetForTesting();
  }

  void Boot(SceneRegistry scenes) {
    ClientBootOptions options;
    options.resourcesFolder = std::string(ZQ_SOURCE_DIR) + "/content/resources";
    // One clip of six frames keeps the splash short in the chain tests.
    options.sceneChain.splashVideos = {{"one", 6, 30.0}};
    options.sceneChain.scenes = std::move(scenes);
    BootClient(engine, options);
  }

  bool RunUntilActive(EScene scene) {
    return engine.RunUntil(
        [&] {
          // All three must hold: one scene left, the wanted one active, and the loader done. The
          // active scene alone could match while a switch is still going on. The enum value
          // doubles as the build index.
          return engine.SceneCount() == 1 &&
                 engine.ActiveScene().BuildIndex() == static_cast<int>(scene) &&
                 !UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>()->IsSwitching();
        },
        10.0);
  }

  static std::vector<std::string> RootNames(engine::Scene scene) {
    std::vector<std::string> names;
    for (engine::GameObject* root : scene.RootObjects()) names.push_back(root->Name());
    return names;
  }

  // Declared before the engine, so it is built first and destroyed last and spans the engine's
  // whole life.
  engine::Log::Capture capture;
  engine::TestEngine engine;
};

TEST_F(SceneChainTest, RunsTheScriptsTheFeaturesRegisteredAndPlaceholdersElsewhere) {
  // Loading asks for PreInit; the feature's script there goes on to Home, which nobody
  // registered: it holds one empty object named after it.
  SceneRegistry scenes;
  ASSERT_TRUE(scenes.RegisterSceneScript<RecordingScript>(EScene::PreInit));
  RecordingScript::next = EScene::Home;
  Boot(std::move(scenes));
  // Waiting for the script first separates a script that did not run from a switch to Home that
  // failed.
  ASSERT_TRUE(engine.RunUntil([] { return !RecordingScript::initialized.empty(); }, 10.0));
  ASSERT_TRUE(RunUntilActive(EScene::Home));
  EXPECT_EQ(RecordingScript::initialized, std::vector<std::string>{"PreInit"});
  EXPECT_EQ(RootNames(engine.ActiveScene()), std::vector<std::string>{"Home"});
  // The PreInit script went away with its scene, and the Home placeholder has none.
  EXPECT_EQ(engine::FindObjectOfType<ASceneScript>(), nullptr);
}

TEST_F(SceneChainTest, WithoutAnyFeatureTheChainStopsInAnEmptyPreInit) {
  Boot({});
  ASSERT_TRUE(RunUntilActive(EScene::PreInit));
  EXPECT_EQ(RootNames(engine.ActiveScene()), std::vector<std::string>{"PreInit"});
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Scene PreInit loaded"));
}

TEST(SceneRegistryTest, KeepsTheLatestBuilderAndRefusesWhatIsNotAScene) {
  SceneRegistry scenes;
  int built = 0;
  EXPECT_TRUE(scenes.Register(EScene::Home, [&](engine::Scene) { built = 1; }));
  // Registering again is allowed and replaces the builder, so the call through Find below leaves
  // built at 2.
  EXPECT_TRUE(scenes.Register(EScene::Home, [&](engine::Scene) { built = 2; }));
  ASSERT_TRUE(scenes.Contains(EScene::Home));
  (*scenes.Find(EScene::Home))(engine::Scene());
  EXPECT_EQ(built, 2);

  struct Case {
    EScene scene;
    bool withBuilder;
  };
  // The first three values name no scene that can be registered; Gameplay is refused only because
  // its builder is empty.
  for (const Case& c : {Case{EScene::None, true}, Case{static_cast<EScene>(8), true},
                        Case{static_cast<EScene>(-7), true}, Case{EScene::Gameplay, false}}) {
    SCOPED_TRACE(ESceneName(c.scene));
    SceneRegistry::SceneBuilder builder;
    if (c.withBuilder) builder = [](engine::Scene) {};
    EXPECT_FALSE(scenes.Register(c.scene, builder));
    EXPECT_FALSE(scenes.Contains(c.scene));
  }
  // A refused registration leaves the earlier one alone.
  EXPECT_FALSE(scenes.Register(EScene::Home, {}));
  EXPECT_TRUE(scenes.Contains(EScene::Home));
}

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Takes the place of the real Loading scene, so the number of loads can be checked without
    // booting the client.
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
      // Stays off when the root is activated, so the videos do not all start together.
      video->SetActive(false);
      players.emplace_back(player);
    }
    auto* manager = root->AddComponent<SplashManager>();
    // Has to be filled before the root is activated, because the manager wakes then and needs its
    // players.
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
  // Turns false once the manager is destroyed with its scene, so it is tested before each use; the
  // raw pointer would dangle. The limit of 120 steps ends the loop if the splash hangs.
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
  // Gives the requested scene time to load, and a second request time to show up as a second
  // build.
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
  // 30 - 3 = 27. The loop also ends at frame 30, so a missing request fails the test and does not
  // hang it.
  EXPECT_EQ(player->Frame(), 27);
}

TEST_F(SplashTest, ClipsShorterThanThreeFramesStillEnd) {
  // Taking 3 from 1 or 2 falls below zero and would wrap to a huge number in an unsigned type, an
  // end no frame could reach. With 3 the threshold is exactly 0.
  for (uint64_t frames : {1u, 2u, 3u}) {
    SCOPED_TRACE(frames);
    // The engine and the counter are shared by the rounds, so each round counts from zero.
    loadingBuilt = 0;
    SplashManager* manager = MakeSplash({{"short", frames, 30.0}});
    engine::Ref<SplashManager> ref(manager);
    // A manager that is already gone counts as finished, since its scene may have been replaced
    // within the same step.
    ASSERT_TRUE(engine.RunUntil([&] { return !ref || ref->LoadRequested(); }, 2.0));
    engine.RunFrames(3);
    EXPECT_EQ(loadingBuilt, 1);
  }
}

}  // namespace
}  // namespace zq
