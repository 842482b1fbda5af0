#include "startup/init/p_init_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/logging/logger_util.h"
#include "frame/scenes/e_scene.h"
#include "frame/scenes/scene_registry.h"
#include "platform/engine/test_engine.h"
#include "startup/startup_scenes.h"
#include "tests/frame/utils/log_lines.h"

namespace zq {
namespace {

// What the steps of every pass did, kept by the test across passes.
struct StepLog {
  int made = 0;
  std::vector<std::string> ran;
  std::optional<InitStepResult> pending;
};

class HeldStep final : public IInitStep {
 public:
  HeldStep(std::string name, StepLog& log) : name_(std::move(name)), log_(log) {}
  std::string Name() const override { return name_; }
  void Run(InitStepResult result) override {
    log_.ran.push_back(name_);
    log_.pending = result;
  }

 private:
  std::string name_;
  StepLog& log_;
};

class InitSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupOptions options;
    options.initSteps = {
        [this] {
          ++log.made;
          return std::make_unique<HeldStep>("login", log);
        },
        [this] { return std::make_unique<HeldStep>("versions", log); },
    };
    SceneRegistry scenes;
    RegisterStartupScenes(scenes, std::move(options));
    engine.RegisterScene(static_cast<int>(EScene::Init), "Init", *scenes.Find(EScene::Init));
    engine.RegisterScene(static_cast<int>(EScene::Empty), "Empty", [](engine::Scene) {});
  }

  // Loads a fresh Init scene and initialises its script, as the scene script starter does.
  P_InitScene* LoadInit() {
    engine.LoadSceneAsync(static_cast<int>(EScene::Init), engine::LoadSceneMode::Single);
    engine.RunFrames(2);
    auto* script = engine::FindObjectOfType<P_InitScene>();
    if (script) script->Initialize([] {});
    return script;
  }

  testing_support::LogLines capture;
  engine::TestEngine engine;
  StepLog log;
};

TEST_F(InitSceneTest, EveryPassRunsFreshStepsInOrder) {
  P_InitScene* first = LoadInit();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsInitialized());
  log.pending->Continue();
  EXPECT_EQ(log.ran, (std::vector<std::string>{"login", "versions"}));
  // A second initialisation of the same scene does not start the steps again.
  first->Initialize([] {});
  EXPECT_EQ(log.ran.size(), 2u);

  // A restart comes back to a new Init scene with new steps, which start from the first.
  ASSERT_NE(LoadInit(), nullptr);
  EXPECT_EQ(log.made, 2);
  EXPECT_EQ(log.ran, (std::vector<std::string>{"login", "versions", "login"}));
}

TEST_F(InitSceneTest, AFailedStepIsLoggedWithItsName) {
  ASSERT_NE(LoadInit(), nullptr);
  log.pending->Continue();
  log.pending->Fail(ZqError(ZqErrorCode::Unknown, "no versions"));
  EXPECT_TRUE(
      capture.ContainsAt(ELogUtilType::Error, "Start-up stopped: the versions step failed"));
  const InitFlow* flow = engine::FindObjectOfType<P_InitScene>()->Flow();
  EXPECT_EQ(flow->State(), InitFlow::EState::Failed);
}

TEST_F(InitSceneTest, AStepAnsweringAfterItsSceneWentIsIgnored) {
  ASSERT_NE(LoadInit(), nullptr);
  InitStepResult login = *log.pending;
  engine.LoadSceneAsync(static_cast<int>(EScene::Empty), engine::LoadSceneMode::Single);
  engine.RunFrames(3);
  ASSERT_EQ(engine::FindObjectOfType<P_InitScene>(), nullptr);
  // The login's reply arrives late: nothing runs on the scene or steps that are gone.
  login.Continue();
  login.Fail(ZqError(ZqErrorCode::Unknown, "late"));
  EXPECT_EQ(log.ran, std::vector<std::string>{"login"});
  EXPECT_FALSE(capture.ContainsAt(ELogUtilType::Error, "Start-up stopped"));
}

}  // namespace
}  // namespace zq
