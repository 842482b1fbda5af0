/*
 * Runs the registered scene loader against an in-memory test engine whose three scenes write to a
 * shared log when they are built. Requests go in through LoadScene, the engine is stepped frame by
 * frame, and the loader's callbacks write to that same log, so its order shows how events and
 * scene builds interleave. Parameters passed with a request are read back by type afterwards.
 * SetUp has to register the loader's builder before asking the locator for the loader.
 */
#include "frame/scenes/scene_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "frame/scenes/p_loading_scene.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

struct MatchInfo {
  int seed = 0;
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (EScene scene : {EScene::Home, EScene::Gameplay, EScene::Empty}) {
      engine.RegisterScene(
          static_cast<int>(scene), ESceneName(scene),
          [this, scene](engine::Scene) { log.push_back("built " + ESceneName(scene)); });
    }
    // Starts from a finished Home scene so that there is something to switch away from; clearing
    // the log afterwards keeps "built Home" out of the expected sequences.
    engine.LoadSceneAsync(static_cast<int>(EScene::Home));
    engine.Step();
    log.clear();
    P_LoadingScene::RegisterBuilders();
    loader = UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>();
  }
  void TearDown() override { UniqueInstanceLocator::ClearAll(); }

  void Subscribe() {
    loader->AddOnLoadingScene([this](EScene s) { log.push_back("loading " + ESceneName(s)); });
    loader->AddOnBeforeSceneLoad([this](EScene s) { log.push_back("before " + ESceneName(s)); });
    // Active scene and scene count are read inside the callback, so the entry shows the engine's
    // state at the moment of the event and not after the test has stepped on.
    loader->AddOnSceneLoaded([this](EScene s) {
      log.push_back("loaded " + ESceneName(s) + " active " + engine.ActiveScene().Name() +
                    " scenes " + std::to_string(engine.SceneCount()));
    });
  }

  engine::TestEngine engine;
  std::shared_ptr<ISceneLoader> loader;
  std::vector<std::string> log;
};

TEST_F(SceneLoaderTest, SwitchRaisesItsThreeEventsInOrderThroughTheEmptyScene) {
  Subscribe();
  loader->LoadScene(EScene::Gameplay);
  // Both early events are raised inside LoadScene itself, before any frame has run.
  EXPECT_EQ(log, (std::vector<std::string>{"loading Gameplay", "before Gameplay"}));
  EXPECT_TRUE(loader->IsSwitching());

  int frames = 0;
  // The limit of 20 frames turns a switch that never ends into a failed check instead of a hang.
  while (loader->IsSwitching() && frames < 20) {
    engine.Step();
    ++frames;
  }
  EXPECT_EQ(log, (std::vector<std::string>{"loading Gameplay", "before Gameplay", "built Empty",
                                           "built Gameplay",
                                           "loaded Gameplay active Gameplay scenes 1"}));
  // Four engine operations, each completing in a frame of its own.
  EXPECT_EQ(frames, 4);
}

TEST_F(SceneLoaderTest, ASecondSwitchWhileOneIsUnderWayIsRefused) {
  Subscribe();
  loader->LoadScene(EScene::Gameplay);
  loader->LoadScene(EScene::Home);
  // Ten frames are more than the four a switch takes, so a queued Home request would have had time
  // to show up.
  engine.RunFrames(10);
  EXPECT_EQ(log.back(), "loaded Gameplay active Gameplay scenes 1");
  EXPECT_EQ(std::count(log.begin(), log.end(), "before Home"), 0);
}

TEST_F(SceneLoaderTest, SceneParametersAreHandedOutOnce) {
  loader->LoadScene(EScene::Gameplay, MatchInfo{7});
  engine.RunFrames(10);
  auto first = loader->GetSceneParams<MatchInfo>();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->seed, 7);
  EXPECT_FALSE(loader->GetSceneParams<MatchInfo>().has_value());
  // Parameters are looked up by type: no string was passed, so the result is empty.
  EXPECT_FALSE(loader->GetSceneParams<std::string>().has_value());
}

TEST_F(SceneLoaderTest, ALaterParameterOfTheSameTypeReplacesTheEarlierOne) {
  loader->LoadScene(EScene::Gameplay, MatchInfo{1});
  // Arrives while the first switch is still running, yet its parameter is the one read back: seed
  // 2, not 1.
  loader->LoadScene(EScene::Gameplay, MatchInfo{2});
  engine.RunFrames(10);
  EXPECT_EQ(loader->GetSceneParams<MatchInfo>()->seed, 2);
}

TEST_F(SceneLoaderTest, ClearDropsSubscribersAndParameters) {
  Subscribe();
  loader->LoadScene(EScene::Gameplay, MatchInfo{3});
  engine.RunFrames(10);
  // Neither this string nor the earlier MatchInfo is read, so both are still stored when the
  // locator is cleared.
  loader->LoadScene(EScene::Home, std::string("unread"));
  engine.RunFrames(10);
  log.clear();
  UniqueInstanceLocator::ClearAll();  // a restart
  EXPECT_FALSE(loader->GetSceneParams<MatchInfo>().has_value());
  EXPECT_FALSE(loader->GetSceneParams<std::string>().has_value());
  loader->LoadScene(EScene::Gameplay);
  engine.RunFrames(10);
  // Only the scene builders wrote: no subscriber is left.
  for (const std::string& entry : log) EXPECT_EQ(entry.rfind("built ", 0), 0u) << entry;

  // The builder survives: the next request makes a fresh loader.
  auto fresh = UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>();
  // The fixture still holds the old loader, so its address cannot be reused and the comparison
  // really tells two objects apart.
  EXPECT_NE(fresh, loader);
}

}  // namespace
}  // namespace zq
