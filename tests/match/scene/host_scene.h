// HostScene: the shipped match field ("GameplayField" of bundle "gameplay", tokens "GameplayUnit")
// on a 1080 x 1920 canvas, set up for one half as the gameplay scene does: the half simulated
// from the line-ups and the seed, the teams placed, the presentation plays generated from the
// shipped generator, the speed button given its unlocked speeds and wired with the skip button to
// the half's match manager. Tests tap the buttons through the event system on the fake clock and
// draw the field through the renderer.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "frame/localization/localization_manager.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "match/engine/simulation/match_input.h"
#include "match/engine/simulation/uc_match_runtime.h"
#include "match/scene/extended_match_generator.h"
#include "match/scene/field_types.h"
#include "match/scene/gameplay_animation_params.h"
#include "match/scene/match_manager.h"
#include "match/scene/match_scene_components.h"
#include "match/scene/match_signals.h"
#include "match/scene/match_simulation_play_data.h"
#include "match/scene/p_gameplay_ball.h"
#include "match/scene/p_gameplay_camera.h"
#include "match/scene/p_gameplay_introduction.h"
#include "match/scene/p_goal_feedback.h"
#include "match/scene/p_match_score.h"
#include "match/scene/p_match_stats.h"
#include "match/scene/p_speed_up_button.h"
#include "match/scene/p_team_manager.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/render/picture.h"
#include "platform/engine/render/ui_renderer.h"
#include "platform/engine/template.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/rect_transform.h"
#include "tests/match/scene/field_fixture.h"
#include "tests/ui/shipped_ui_fixture.h"

namespace zq::testing {

// A file that cannot be opened gives an empty string and no error here, so the caller has to check
// what it parses from it. Binary mode keeps the bytes as they are on disk.
inline std::string ReadSourceFile(const std::string& relative) {
  std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// SetUp builds the field and finds its views but starts no match: random_, half_ and manager_ stay
// empty until StartHalf. A derived fixture calls this SetUp first and this TearDown last.
class HostScene : public ShippedUiFixture {
 protected:
  void SetUp() override {
    ShippedUiFixture::SetUp();
    RegisterMatchSceneComponents();
    std::string error;
    auto texts = LocalizationTexts::FromJson(
        ReadSourceFile("content/resources/Localization/LocalizationTexts.json"), &error);
    ASSERT_TRUE(texts) << error;
    texts_ = *texts;
    // The builder reads texts_ when it runs, so the texts are parsed first and the fixture must
    // outlive its use. A manager built here starts in British English.
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>([this] {
      auto manager = std::make_shared<LocalizationManager>();
      manager->Init(texts_, EGameLanguages::en_GB);
      return manager;
    });
    auto params = GameplayAnimationParams::FromJson(
        ReadSourceFile("content/bundles/gameplay/GameplayAnimationParams.json"), &error);
    ASSERT_TRUE(params) << error;
    params_ = std::make_shared<const GameplayAnimationParams>(*params);
    auto generator = ExtendedMatchGenerator::FromJson(
        ReadSourceFile("content/bundles/gameplay/ExtendedMatchGenerator.json"), &error);
    ASSERT_TRUE(generator) << error;
    generator_ = std::move(*generator);

    engine::GameObject* canvas = engine_.CreateGameObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::EventSystem::Ensure();
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::Template>(
        "gameplay", "GameplayField", LoadingAssetType::Synchronous);
    // Runs the engine until the load settles or 5 seconds pass; a load that failed or is still
    // pending is then stopped by the check below, before its value is used.
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    root_ = engine::Instantiate(*load.Value(), canvas);
    ASSERT_NE(root_, nullptr);
    field_ = root_->Find("Camera/Content/Zoom/Field");
    ASSERT_NE(field_, nullptr);
    // The geometry is measured on the instantiated field, so it can only be read once field_ is
    // found. StartHalf hands out the address of numbers_, not a copy.
    numbers_ = ReadFieldNumbers(*field_);
    player_ = Get<P_TeamManager>("Camera/Content/Zoom/Field/PlayerTeam");
    opponent_ = Get<P_TeamManager>("Camera/Content/Zoom/Field/OpponentTeam");
    ball_ = Get<P_GameplayBall>("Camera/Content/Zoom/Field/Ball");
    camera_ = Get<P_GameplayCamera>("Camera");
    score_ = Get<P_MatchScore>("Hud/ScoreBoard");
    stats_ = Get<P_MatchStats>("Hud/StatDuel");
    speed_ = Get<P_SpeedUpButton>("Hud/SpeedUpButton");
    skip_ = root_->Find("Hud/SkipButton");
    intro_ = Get<P_GameplayIntroduction>("Introduction");
    goal_ = Get<P_GoalFeedback>("GoalFeedback");
    fault_ = Get<P_GoalFeedback>("FaultFeedback");

    // The signals are declared optional so that the match can fire them in a test that subscribes
    // to none.
    bus_ = std::make_shared<di::SignalBus>();
    bus_->DeclareSignalOptional<PauseMatchSignal>();
    bus_->DeclareSignalOptional<ResumeMatchSignal>();
    bus_->DeclareSignalOptional<MatchPlayFinishedSignal>();
    bus_->DeclareSignalOptional<MatchTimeEndedSignal>();
    // The query is static and answers at once with unlocked_ as it stands at the call, which is
    // why StartHalf stores the new value before it sets up the button.
    P_SpeedUpButton::SetUnlockedSpeedQuery(
        [this](std::function<void(EGameSpeed)> ok, std::function<void(const ZqError&)>) {
          ok(unlocked_);
        });
  }

  // The manager goes first, since it was given pointers to data_, generator_ and, through data_,
  // the views of the scene. The static query is cleared next because it captures this fixture.
  void TearDown() override {
    manager_.reset();
    P_SpeedUpButton::SetUnlockedSpeedQuery(nullptr);
    ShippedUiFixture::TearDown();
  }

  template <class T>
  T* Get(const char* path) {
    // A wrong path or a missing component is reported with the path but does not stop the test;
    // the caller then gets null. A missing object reports twice, once for itself and once for its
    // component.
    engine::GameObject* o = root_->Find(path);
    EXPECT_NE(o, nullptr) << path;
    T* c = o != nullptr ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return c;
  }

  // Simulates the first half from the seed, places both teams and starts the half at `speed`
  // (the speed the player chose last time), with `unlocked` the fastest speed unlocked.
  // With `secondHalf` the half goes on from the generator as the first half left it, the
  // opponent kicking off, and starts from the first half's score at 45:00 (2700 match seconds).
  void StartHalf(EGameSpeed speed, EGameSpeed unlocked = EGameSpeed::QUAD,
                 std::shared_ptr<LineUp> player = ElevenLineUp("p"),
                 std::shared_ptr<LineUp> opponent = ElevenLineUp("o"), bool secondHalf = false) {
    unlocked_ = unlocked;
    // A first half always starts a fresh generator from seed_, so a test changes seed_ before the
    // call. A second half keeps the old one with every draw made while the first was shown;
    // without an earlier half it starts fresh too.
    if (!secondHalf || !random_) random_ = std::make_shared<FGRandom>(seed_);
    // Read before RunMatch replaces half_ below. After a 1-0 first half the second starts with 1
    // and 0; in a first half both are 0.
    const int32_t playerGoals = secondHalf && half_ ? half_->CountPlayerGoals() : 0;
    const int32_t opponentGoals = secondHalf && half_ ? half_->CountOpponentGoals() : 0;
    playerLineUp_ = player;
    opponentLineUp_ = opponent;
    MatchInput input;
    input.playerLineUp = player;
    input.opponentLineUp = opponent;
    input.initialState = {EFieldAreas::MIDFIELD,
                          secondHalf ? EPlayerType::OPPONENT : EPlayerType::PLAYER,
                          EGoalScored::NO};
    input.random = random_;
    input.matchSeed = seed_;
    // The two counts bracket the simulation alone. A generator of the same seed advanced by the
    // first count simulates the same half and ends at the second.
    drawsAtSimulation_ = random_->DrawCount();
    half_ = ObjectPool::Get<UC_MatchRuntime>()->RunMatch(input, PredefinedMatchPlays());
    drawsAfterSimulation_ = random_->DrawCount();

    // The teams and the ball get the raw pointer of the generator that simulated the half, so
    // random_ must stay alive while they use it, and their setup has to come after the simulation
    // to leave its draws unchanged.
    player_->Setup(player, random_.get(), &numbers_, params_);
    opponent_->Setup(opponent, random_.get(), &numbers_, params_);
    ball_->Setup(numbers_.MidfieldPosition, random_.get());
    stats_->Setup(player, opponent, EFieldAreas::MIDFIELD);
    score_->Setup("Lions FC", "Harbour Town");
    camera_->Setup(EFieldAreas::MIDFIELD, params_);
    intro_->Setup("Lions FC", "Harbour Town");
    // Emptied first, so that nothing from an earlier half in the same test is carried over.
    data_ = {};
    data_.random = random_;
    data_.playerTeam = player_;
    data_.opponentTeam = opponent_;
    data_.ball = ball_;
    data_.matchStats = stats_;
    data_.matchScore = score_;
    data_.gameCamera = camera_;
    data_.goalFeedback = goal_;
    data_.faultFeedback = fault_;
    data_.fieldNumbers = &numbers_;
    data_.introduction = intro_;
    // Takes the same generator, so it must stay after RunMatch: draws made here first would give a
    // different half.
    auto presentation = generator_.GenerateExtendedPlayList(random_, half_->playList);
    // The end callback only raises ended_. StartHalf does not lower it, so a test that plays
    // several halves resets it itself.
    manager_ = std::make_unique<MatchManager>(
        params_, &generator_, speed, &data_, [this](MatchSimulationPlayData&) { ended_ = true; },
        [] {}, [] {}, bus_);
    // The listeners look up manager_ when they are called instead of keeping a pointer. After a
    // reset they do nothing, and in a later half they reach the new manager.
    speed_->OnSpeedChange.Add([this](EGameSpeed s) {
      if (manager_) manager_->UpdateGameSpeed(s);
    });
    speed_->Setup(speed);
    skipButton()->AddListener(base::Callback<void()>([this] {
      if (manager_) manager_->SkipTime();
    }));
    InitialMatchState initial;
    // Half number 2, the goals so far and 45 x 60 = 2700 seconds. The draw count is set after this
    // line because the assignment replaces the whole struct.
    if (secondHalf) initial = {2, playerGoals, opponentGoals, 2700};
    initial.DrawsAtSimulationStart = static_cast<int64_t>(drawsAtSimulation_);
    manager_->StartTime(half_, half_->playList, std::move(presentation), initial);
  }

  CommonButton* skipButton() { return skip_->GetComponent<CommonButton>(); }

  // Sets the length of each frame separately, so a test can mix them, for instance a 0.045 s frame
  // among frames of 1/60 s.
  void Frame(float delta) {
    engine_.SetFixedDelta(delta);
    engine_.Step();
  }

  // The default size is half the 1080 x 1920 canvas each way, which keeps its proportions. A
  // failed render is reported, yet the picture is still returned, so the comparison after it runs
  // as well.
  engine::render::Picture Draw(int width = 540, int height = 960) {
    engine::render::UiRenderer::Options options;
    options.spriteFolders = {std::string(ZQ_SOURCE_DIR) + "/content/bundles"};
    options.background = engine::Color(0.05f, 0.1f, 0.06f, 1.0f);
    engine::render::UiRenderer renderer(options);
    engine::render::Picture frame(width, height);
    EXPECT_TRUE(renderer.Render(frame, true));
    return frame;
  }

  uint32_t seed_ = 77031u;
  LocalizationTexts texts_;
  std::shared_ptr<const GameplayAnimationParams> params_;
  ExtendedMatchGenerator generator_;
  engine::GameObject* root_ = nullptr;
  engine::GameObject* field_ = nullptr;
  engine::GameObject* skip_ = nullptr;
  GamePlayFieldNumbers numbers_;
  P_TeamManager* player_ = nullptr;
  P_TeamManager* opponent_ = nullptr;
  P_GameplayBall* ball_ = nullptr;
  P_GameplayCamera* camera_ = nullptr;
  P_MatchScore* score_ = nullptr;
  P_MatchStats* stats_ = nullptr;
  P_SpeedUpButton* speed_ = nullptr;
  P_GameplayIntroduction* intro_ = nullptr;
  P_GoalFeedback* goal_ = nullptr;
  P_GoalFeedback* fault_ = nullptr;
  std::shared_ptr<di::SignalBus> bus_;
  std::shared_ptr<FGRandom> random_;
  std::shared_ptr<LineUp> playerLineUp_;
  std::shared_ptr<LineUp> opponentLineUp_;
  std::shared_ptr<MatchTimeOutput> half_;
  uint64_t drawsAtSimulation_ = 0;
  uint64_t drawsAfterSimulation_ = 0;
  MatchSimulationPlayData data_;
  // Declared after data_ and generator_, which it points to, so it is destroyed before them even
  // without TearDown.
  std::unique_ptr<MatchManager> manager_;
  EGameSpeed unlocked_ = EGameSpeed::QUAD;
  bool ended_ = false;
};

}  // namespace zq::testing
