/*
 * Drives an engine through scene loads and unloads and checks the order of what happens. Scene
 * builders, component callbacks and scene events all append to one shared journal, which a test
 * clears after its setup and then compares as a whole. A load or unload call only queues a request
 * and returns an operation; the work happens in a later Step, so each test asks first, steps, then
 * looks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/diagnostics.h"
#include "platform/engine/engine.h"
#include "platform/engine/test_engine.h"
#include "tests/platform/engine/recorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Journal;
using testing::Recorder;

// Scenes 0..2 each build one root object named after the scene with a Recorder on it.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    for (int i = 0; i < 3; ++i) {
      std::string name = "S" + std::to_string(i);
      // The builder runs long after this loop turn, so it holds its own copy of the name.
      engine_.RegisterScene(i, name, [this, name](Scene scene) {
        journal_.push_back("build " + name);
        GameObject* root = scene.CreateGameObject(name + "Root");
        // Updates are left out so that the journal stays the same however many frames a test runs.
        root->AddComponent<Recorder>(&journal_, name)->record_updates = false;
      });
    }
    engine_.SceneLoaded().Add([this](Scene s, LoadSceneMode mode) {
      journal_.push_back("loaded " + s.Name() +
                         (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    engine_.SceneUnloaded().Add([this](Scene s) { journal_.push_back("unloaded " + s.Name()); });
  }

  // Declared before the engine and so destroyed after it: the recorders and event handlers point
  // to this journal and may still write to it while the engine goes down.
  Journal journal_;
  TestEngine engine_;
};

TEST_F(SceneTest, SingleLoadCompletesInTheNextFrameAndBecomesActive) {
  auto op = engine_.LoadSceneAsync(0, LoadSceneMode::Single);
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(op->Progress(), 0.0f);
  bool completed = false;
  // Adding the handler after the request is early enough, since nothing completes before the next
  // step.
  op->Completed().Add([&](SceneOperation& o) {
    completed = true;
    journal_.push_back("completed");
  });
  engine_.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(op->Progress(), 1.0f);
  // The engine's initial untitled scene goes first. Objects wake after the builder and before
  // the loaded event; Start comes after the scene step.
  EXPECT_THAT(journal_, ElementsAre("unloaded ", "build S0", "S0.Awake", "S0.OnEnable",
                                    "loaded S0 single", "completed", "S0.Start"));
  EXPECT_EQ(engine_.ActiveScene().BuildIndex(), 0);
  EXPECT_EQ(engine_.SceneCount(), 1);
  EXPECT_EQ(op->GetScene(), engine_.ActiveScene());
}

TEST_F(SceneTest, AdditiveLoadAndUnloadLifecycleAndEventOrder) {
  // The default mode is Single, so scene 0 replaces the initial scene and becomes active.
  engine_.LoadSceneAsync(0);
  engine_.Step();
  journal_.clear();

  auto load = engine_.LoadSceneAsync(1, LoadSceneMode::Additive);
  engine_.Step();
  EXPECT_THAT(journal_,
              ElementsAre("build S1", "S1.Awake", "S1.OnEnable", "loaded S1 additive", "S1.Start"));
  EXPECT_EQ(engine_.ActiveScene().BuildIndex(), 0);  // additive loads leave the active scene
  EXPECT_EQ(engine_.SceneCount(), 2);
  journal_.clear();

  Scene s1 = load->GetScene();
  auto unload = engine_.UnloadSceneAsync(1);
  ASSERT_NE(unload, nullptr);
  // The request alone changes nothing; the scene stays loaded until the step.
  EXPECT_TRUE(s1.IsLoaded());
  engine_.Step();
  EXPECT_THAT(journal_, ElementsAre("S1.OnDisable", "S1.OnDestroy", "unloaded S1"));
  EXPECT_TRUE(unload->IsDone());
  EXPECT_FALSE(s1.IsLoaded());
  EXPECT_EQ(s1.Name(), "S1");  // still readable after the unload
  EXPECT_EQ(engine_.SceneCount(), 1);
}

// The transit pattern of the scene loader: each step waits for the previous one's event.
TEST_F(SceneTest, ChainedOperationsTakeOneFrameEachAndTheSurvivorBecomesActive) {
  engine_.LoadSceneAsync(0);
  engine_.Step();
  journal_.clear();
  Scene from = engine_.ActiveScene();
  std::vector<int> frames;
  // The handle is declared apart from the Add call so that the handler can capture it and remove
  // itself. Left in place, this handler would also answer the later load of scene 1 and ask to
  // unload the first scene again; the one below would answer the final unload of scene 2 by
  // loading scene 1 once more.
  base::EventHandle h1;
  h1 = engine_.SceneLoaded().Add([&](Scene, LoadSceneMode) {
    engine_.SceneLoaded().Remove(h1);
    frames.push_back(engine_.FrameCount());
    engine_.UnloadSceneAsync(from);
  });
  engine_.LoadSceneAsync(2, LoadSceneMode::Additive);  // the transit scene
  base::EventHandle h2;
  h2 = engine_.SceneUnloaded().Add([&](Scene) {
    engine_.SceneUnloaded().Remove(h2);
    frames.push_back(engine_.FrameCount());
    engine_.LoadSceneAsync(1, LoadSceneMode::Additive);
  });
  // The first frame loads S2, the second unloads S0 and the third loads S1, because a request made
  // inside a handler waits for the following frame. The fourth adds nothing to the journal.
  engine_.RunFrames(4);
  engine_.UnloadSceneAsync(2);
  engine_.RunFrames(1);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
  EXPECT_EQ(engine_.SceneCount(), 1);
  // No SetActiveScene call was made: the engine passes the active role on when the active scene
  // unloads.
  EXPECT_EQ(engine_.ActiveScene().BuildIndex(), 1);
  EXPECT_THAT(journal_, ElementsAre("build S2", "S2.Awake", "S2.OnEnable", "loaded S2 additive",
                                    "S2.Start", "S0.OnDisable", "S0.OnDestroy", "unloaded S0",
                                    "build S1", "S1.Awake", "S1.OnEnable", "loaded S1 additive",
                                    "S1.Start", "S2.OnDisable", "S2.OnDestroy", "unloaded S2"));
}

TEST_F(SceneTest, DontDestroyOnLoadSurvivesASingleLoad) {
  engine_.LoadSceneAsync(0);
  engine_.Step();
  GameObject* keeper = engine_.CreateGameObject("Keeper");
  GameObject* child = engine_.CreateGameObject("Child", keeper);
  child->AddComponent<Recorder>(&journal_, "keeper")->record_updates = false;
  GameObject* loser = engine_.CreateGameObject("Loser");
  // A Ref tests false once its object is destroyed, which a raw pointer could not show.
  Ref<GameObject> keeper_ref(keeper), loser_ref(loser);
  DontDestroyOnLoad(child);  // moves the whole root
  EXPECT_TRUE(keeper->GetScene().IsPersistent());
  EXPECT_EQ(child->GetScene(), engine_.PersistentScene());
  journal_.clear();

  engine_.LoadSceneAsync(1);
  engine_.Step();
  EXPECT_TRUE(keeper_ref);
  EXPECT_FALSE(loser_ref);
  // The keeper's Awake and OnEnable came before the journal was cleared. Its Start is still due,
  // as no frame has run since it was created, and it precedes S1's. "Loser" has no Recorder and
  // leaves no entry.
  EXPECT_THAT(journal_,
              ElementsAre("S0.OnDisable", "S0.OnDestroy", "unloaded S0", "build S1", "S1.Awake",
                          "S1.OnEnable", "loaded S1 single", "keeper.Start", "S1.Start"));
  // The single search finds the recorder of the loaded scene ahead of the persistent one, while
  // the search for all counts both.
  EXPECT_EQ(engine_.FindObjectOfType<Recorder>(),
            engine_.GetSceneAt(0).RootObjects()[0]->GetComponent<Recorder>());
  EXPECT_EQ(engine_.FindObjectsOfType<Recorder>().size(), 2u);
}

TEST_F(SceneTest, BadRequestsAreRefusedWithAnErrorLine) {
  ScopedEngineErrorCapture errors;
  // Only 0 to 2 are registered, so 9 is unknown, whereas 1 below is known but not loaded. Each
  // refusal returns null and adds one error line, four in total.
  EXPECT_EQ(engine_.LoadSceneAsync(9), nullptr);
  EXPECT_EQ(engine_.LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_EQ(engine_.UnloadSceneAsync(1), nullptr);  // not loaded
  // The only loaded scene cannot go.
  EXPECT_EQ(engine_.UnloadSceneAsync(engine_.ActiveScene()), nullptr);
  EXPECT_EQ(errors.Messages().size(), 4u);
}

TEST_F(SceneTest, LoadByNameAndActiveSceneSwitch) {
  engine_.LoadSceneAsync("S0");
  engine_.LoadSceneAsync("S2", LoadSceneMode::Additive);
  std::vector<int> changes;
  engine_.ActiveSceneChanged().Add([&](Scene, Scene now) { changes.push_back(now.BuildIndex()); });
  // One step carries out both queued loads.
  engine_.Step();
  EXPECT_EQ(engine_.SceneCount(), 2);
  EXPECT_TRUE(engine_.SetActiveScene(engine_.GetSceneByName("S2")));
  EXPECT_FALSE(engine_.SetActiveScene(engine_.PersistentScene()));
  // An object made without a parent goes into the active scene, by now S2.
  EXPECT_EQ(engine_.CreateGameObject("x")->GetScene().BuildIndex(), 2);
  // Scene 0 from the single load, then 2 from the switch. The additive load and the refused switch
  // to the persistent scene report no change.
  EXPECT_THAT(changes, ElementsAre(0, 2));
}

}  // namespace
}  // namespace engine
