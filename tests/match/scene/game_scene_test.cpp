// The Gameplay scene's script on the shipped field with fakes around it: a scene loader that
// hands over the match and records where the scene goes, a half-time use case and a line-up
// restorer that record their calls, a screen tracker, and the embedded backend whose "EndMatch"
// answers what a test gives it. The tests follow the scene from its set-up through both halves
// to the result panel, the league-finished refund and Home.
#include "match/scene/p_game_scene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <typeindex>
#include <vector>

#include "analytics/tracking/i_send_interaction_event_command.h"
#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/currencies/r_player_currencies.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "economy/lineup/uc_restore_player_line_ups.h"
#include "economy/match/uc_half_time.h"
#include "frame/global/global_values.h"
#include "frame/logging/logger_settings.h"
#include "frame/logging/logger_util.h"
#include "frame/scenes/i_scene_loader.h"
#include "frame/storage/uc_player_prefs.h"
#include "match/engine/balancing/formulas_manager.h"
#include "match/engine/catalog/catalog_match_data_source.h"
#include "match/engine/gameplay/uc_create_match_gameplay_info.h"
#include "match/scene/match_signals.h"
#include "match/scene/p_half_time_stats_panel.h"
#include "match/scene/p_match_result_panel.h"
#include "match/scene/p_speed_up_button.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/sdk/backend/local_backend.h"
#include "screens/home/home_bindings.h"
#include "tests/match/scene/host_scene.h"
#include "tests/ui/popup_layers.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/manager/ui_layers_manager.h"
#include "ui/manager/ui_manager.h"
#include "ui/popups/p_generic1_button_popup.h"
#include "ui/presenters/e_layers.h"

namespace zq {
namespace {

using testing::ElevenLineUp;

// The order things happened in, shared by the fakes.
using Journal = std::vector<std::string>;

// Subscriptions are accepted and ignored, since no scene is really loaded here. What counts is the
// list of requested scenes and the parameter store, which passes the match in and the server's
// answer out.
class FakeSceneLoader final : public ISceneLoader {
 public:
  explicit FakeSceneLoader(Journal* journal) : journal_(journal) {}
  base::EventHandle AddOnBeforeSceneLoad(SceneHandler) override { return {}; }
  bool RemoveOnBeforeSceneLoad(const SceneHandler&) override { return false; }
  base::EventHandle AddOnSceneLoaded(SceneHandler) override { return {}; }
  bool RemoveOnSceneLoaded(const SceneHandler&) override { return false; }
  base::EventHandle AddOnLoadingScene(SceneHandler) override { return {}; }
  bool RemoveOnLoadingScene(const SceneHandler&) override { return false; }
  bool RemoveSubscription(base::EventHandle) override { return false; }
  using ISceneLoader::LoadScene;
  void LoadScene(EScene scene) override {
    loads.push_back(scene);
    // Any target but Home gets the same entry, so a wrong destination shows up as a difference in
    // the journal.
    journal_->push_back(scene == EScene::Home ? "load Home" : "load another scene");
  }
  bool IsSwitching() const override { return false; }
  void Clear() override {}

  std::vector<EScene> loads;
  std::map<std::type_index, std::any> params;

 protected:
  void StoreSceneParam(std::type_index type, std::any value) override {
    // One value for each type: storing a second one of the same type replaces the first.
    params[type] = std::move(value);
  }
  // Taking a parameter removes it, so it can be read once; a second read, or a read of a type not
  // stored, gives an empty value.
  std::any TakeSceneParam(std::type_index type) override {
    auto it = params.find(type);
    if (it == params.end()) return {};
    std::any value = std::move(it->second);
    params.erase(it);
    return value;
  }

 private:
  Journal* journal_;
};

// Answers within the call, so the scene's half-time path runs on without waiting for frames. The
// league it was given is kept for the test: empty for a friendly match, filled for a league one.
class FakeHalfTime final : public IUC_HalfTime {
 public:
  explicit FakeHalfTime(Journal* journal) : journal_(journal) {}
  Promise<int, int>& GoToHalfTime(
      const std::optional<Server::LeagueMatchExtraData>& league) override {
    journal_->push_back("half time");
    league_ = league;
    // The same promise member is returned for each call, so it must be reset before it can be
    // fulfilled again. It is already fulfilled when the caller attaches to it.
    promise_.Reset();
    promise_.Fulfill(3, 3);
    return promise_;
  }
  std::optional<Server::LeagueMatchExtraData> league_;

 private:
  Journal* journal_;
  Promise<int, int> promise_;
};

// onCall runs before the promise is fulfilled, which lets a test look at the scene at the very
// moment the restore is asked for.
class FakeRestore final : public IUC_RestorePlayerLineUps {
 public:
  explicit FakeRestore(Journal* journal) : journal_(journal) {}
  std::function<void()> onCall;
  Promise<>& GetPlayerLineUps() override {
    journal_->push_back("restore line-ups");
    if (onCall) onCall();
    promise_.Reset();
    promise_.Fulfill();
    return promise_;
  }

 private:
  Journal* journal_;
  Promise<> promise_;
};

// One object stands behind both tracking interfaces, so screens and interactions fall into the
// journal in their true order. The last argument of each call is left out of the entry.
class RecordingTracking final : public ISendScreenTrackingEventCommand,
                                public ISendInteractionEventCommand {
 public:
  explicit RecordingTracking(Journal* journal) : journal_(journal) {}
  void Execute(const std::string& screen, const std::string&) override {
    journal_->push_back("screen " + screen);
  }
  void Execute(const std::string& category, const std::string& action,
               const std::string&) override {
    journal_->push_back("interaction " + category + " " + action);
  }

 private:
  Journal* journal_;
};

class GameSceneTest : public testing::HostScene {
 protected:
  void SetUp() override {
    HostScene::SetUp();
    root_->SetActive(false);   // the host scene's own field stays out of the way
    RegisterHomeComponents();  // the result panel's small profiles
    // Default balancing apart from the level limit, enough for the hand-made line-ups. The replay
    // test below replaces these tables with the ones from its own records.
    Server::ClientBalancing balancing;
    balancing.userProgression.Constants.maxLevel = 40;
    FormulasManager::SetTables(balancing);
    // Preferences held in memory keep a speed stored by one test from being read by another.
    engine::Preferences::SetInstance(prefs_.get());
    LoggerUtil::ResetForTesting();
    LoggerUtil::Backend backend;
    // The log is part of what is tested: the draw counts of each half are read back from these
    // lines. The backend is set before Start, so nothing logged from then on is missed.
    backend.write = [this](ELogUtilType, const std::string& line, const void*) {
      log_.push_back(line);
    };
    LoggerUtil::SetBackend(backend);
    LoggerSettings settings;
    for (int tag = 0; tag < 32; ++tag)
      settings.LoggerPropertiesEntries.emplace_back(std::to_string(tag), LoggerColor{1, 1, 1, 1},
                                                    true, true, true, false);
    LoggerUtil::Start(settings);

    ui_ = UIManager::Create();
    engine_.Step();
    testing::MakePopupLayers();

    loader_ = std::make_shared<FakeSceneLoader>(&journal_);
    // This builder captures the fixture, so TearDown has to unregister it; otherwise a later
    // lookup would call into a destroyed test.
    UniqueInstanceLocator::RegisterClassBuilder<ISceneLoader>([this] { return loader_; });
    UniqueInstanceLocator::RegisterClassBuilder<IDS_Cache_PlayerCurrencies>(
        [] { return std::make_shared<DS_Cache_PlayerCurrencies>(); });
    di::Container* project = Containers::Project();
    project->Bind<ISendScreenTrackingEventCommand>().FromInstance(tracking_);
    project->Bind<ISendInteractionEventCommand>().FromInstance(tracking_);

    auto scene = std::make_shared<di::Container>(project);  // resolves the project's too
    // The bus, its signals and the two fake use cases go into the container before it becomes the
    // current scene container, so a scene opened later finds them all.
    di::InstallSignalBus(*scene);
    auto bus = scene->Resolve<di::SignalBus>();
    bus->DeclareSignalOptional<PauseMatchSignal>();
    bus->DeclareSignalOptional<ResumeMatchSignal>();
    bus->DeclareSignalOptional<MatchPlayFinishedSignal>();
    bus->DeclareSignalOptional<MatchTimeEndedSignal>();
    bus->DeclareSignalOptional<HalfTimeStatsAnimationCompletedSignal>();
    scene->Bind<IUC_HalfTime>().FromInstance(halfTime_);
    scene->Bind<IUC_RestorePlayerLineUps>().FromInstance(restore_);
    Containers::SetScene(scene);

    // The player's line-ups as the cache holds them: the active one and a league's.
    activeLineUp_ = ElevenLineUp("active");
    // Two separate objects, so a plain pointer comparison tells which line-up the second half
    // took.
    leagueLineUp_ = ElevenLineUp("league");
    auto lineUps = UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>();
    lineUps->Setup({activeLineUp_}, 0, {});
    // The league id has to be the one in LeagueData(), since a league match looks its line-up up
    // under that id.
    lineUps->SetLeagueLineUp("league_a", leagueLineUp_);

    // The clock given to the backend returns a constant, so its time stands still during a test,
    // and its files go to a folder used by this test alone.
    backend_ = std::make_shared<sdk::backend::LocalBackend>(
        sdk::backend::LocalBackendSettings{folder_, "content/server"}, transport_,
        [] { return int64_t{1767300000000}; });
    project->Bind<sdk::backend::IBackendClient>().FromInstance(backend_);
    bool done = false;
    backend_->LoginWithCustomID(
        {"", "match-scene-tester", true, std::nullopt},
        [&](const sdk::backend::LoginResult&) { done = true; },
        [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
    // The login answers through callbacks, so the engine is stepped until the answer arrives.
    // After an error `done` stays false, and this check fails as well once the time is up.
    ASSERT_TRUE(engine_.RunUntil([&] { return done; }, 2.0));
    // The default answer is a friendly match without an error. A test that needs another one calls
    // AnswerEndMatch again before the end is sent.
    AnswerEndMatch(Server::EMatchType::EXIBITION, 0, "");
  }

  void TearDown() override {
    // The scene goes first, while the services it uses are still registered, and two frames let
    // the destruction finish. After that the log backend, the tables and the preferences are taken
    // away.
    if (sceneObject_ != nullptr) engine::Destroy(sceneObject_);
    engine_.RunFrames(2);
    // The log backend captured the fixture and writes to its list, so it is replaced before the
    // fixture goes.
    LoggerUtil::SetBackend({});
    LoggerUtil::ResetForTesting();
    FormulasManager::ClearTables();
    engine::Preferences::SetInstance(nullptr);
    HostScene::TearDown();
    UniqueInstanceLocator::UnregisterClassBuilder<ISceneLoader>();
    UniqueInstanceLocator::UnregisterClassBuilder<IDS_Cache_PlayerCurrencies>();
    backend_.reset();
    std::error_code ec;
    // The error code overload does not throw, so a folder that was not created or cannot be
    // removed does not fail the test.
    std::filesystem::remove_all(folder_, ec);
  }

  // What the embedded backend's "EndMatch" answers, recording each call it gets.
  void AnswerEndMatch(Server::EMatchType type, int errorCode, std::string extra) {
    // The settings are captured by value because the function is called long after this method has
    // returned. The answer's matchResult is fixed at 2 whatever the score; the tests derive the
    // expected panel from the halves themselves.
    backend_->RegisterFunction(
        "EndMatch", [this, type, errorCode, extra](const sdk::backend::CloudScriptContext& c) {
          journal_.push_back("server EndMatch");
          endMatchArgs_.push_back(c.args);
          return sdk::backend::CloudScriptOutcome::Ok({{"errorCode", errorCode},
                                                       {"matchType", static_cast<int>(type)},
                                                       {"matchResult", 2},
                                                       {"matchExtraResult", extra}});
        });
  }

  std::shared_ptr<MatchGameplayInfo> Match(Server::EMatchType type = Server::EMatchType::EXIBITION,
                                           std::string raw = "") {
    auto info = std::make_shared<MatchGameplayInfo>();
    info->MatchInput.playerLineUp = ElevenLineUp("p");
    info->MatchInput.opponentLineUp = ElevenLineUp("o");
    info->MatchInput.initialState = {EFieldAreas::MIDFIELD, EPlayerType::PLAYER, EGoalScored::NO};
    info->MatchInput.matchSeed = seed_;
    // Each match gets a new generator at draw 0, made from the same seed as the one stored beside
    // it. LoggedDraws expects that seed in the log line.
    info->MatchInput.random = std::make_shared<FGRandom>(seed_);
    info->MatchInput.matchId = 41;
    info->MatchInput.playerStats.smallProfile.name = "Lions FC";
    info->MatchInput.opponentStats.smallProfile.name = "Harbour Town";
    info->ExtraData.MatchType = type;
    info->ExtraData.RawData = std::move(raw);
    return info;
  }

  // The league as it stood before the match: a streak of 2 and a multiplier of 1.5. The league
  // test compares them with the server's later 3 and 2.0.
  static std::string LeagueData() {
    Server::LeagueMatchExtraData data;
    data.LeagueState.id = "league_a";
    data.LeagueState.winStreak = 2;
    data.LeagueState.fansMultiplier = 1.5f;
    data.LeagueRequirements.minUnit.star = 1;
    data.LeagueRequirements.minUnit.metal = Server::EMetalType::BRONZE;
    data.LeagueRequirements.maxUnit.star = 5;
    data.LeagueRequirements.maxUnit.metal = Server::EMetalType::GOLD;
    return Server::ToJsonText(data);
  }

  // Loads the scene as the scene loader does: the match as its parameter, then Initialize.
  P_GameScene* Open(std::shared_ptr<MatchGameplayInfo> info) {
    // The loader is called to store the match as a parameter. The journal and the list of loads
    // are then emptied so that this preparation is not mistaken for something the scene did; the
    // stored parameter remains for Initialize to take.
    loader_->LoadScene(EScene::Gameplay, std::move(info));
    journal_.clear();
    loader_->loads.clear();
    sceneObject_ = engine_.CreateGameObject("Gameplay");
    sceneObject_->AddComponent<engine::RectTransform>();
    auto* scene = sceneObject_->AddComponent<P_GameScene>();
    scene->Initialize([this] { journal_.push_back("ready"); });
    return scene;
  }

  // Null until the scene has put its view under the canvas, so callers check the result before
  // they use it.
  CommonButton* SkipButton() {
    engine::GameObject* canvas = sceneObject_->Find("GameplayCanvas");
    if (canvas == nullptr || canvas->ChildCount() == 0) return nullptr;
    engine::GameObject* skip = canvas->Child(0)->Find("Hud/SkipButton");
    return skip != nullptr ? skip->GetComponent<CommonButton>() : nullptr;
  }

  // Taps skip once the introduction is over and the buttons are live, then waits for the end.
  void SkipHalf() {
    CommonButton* skip = SkipButton();
    ASSERT_NE(skip, nullptr);
    // An ASSERT in a helper returns from the helper alone, so a caller goes on after a failure
    // here and meets its own checks next.
    ASSERT_TRUE(engine_.RunUntil(
        [&] { return skip->Effects() != nullptr && skip->Effects()->IsInteractable(); }, 10.0));
    // A press followed by a click, the pair that a real tap sends.
    skip->OnPointerDown();
    skip->OnPointerClick();
  }

  template <class P>
  P* Top() {
    // The last opened popup is the one on top. The cast gives null for any other type, so the same
    // call checks both that a popup is open and which one it is.
    auto opened = ui_->OpenedPopUps();
    if (opened.empty()) return nullptr;
    return dynamic_cast<P*>(&opened.back()->PresenterObject());
  }

  // The first half skipped and the stats panel up.
  void PlayFirstHalf(P_GameScene* scene) {
    SkipHalf();
    // The half's end and the opening of the panel take frames, so the test waits for the panel
    // itself rather than for a fixed time.
    ASSERT_TRUE(engine_.RunUntil([&] { return Top<P_HalfTimeStatsPanel>() != nullptr; }, 20.0));
  }

  // Both halves skipped; the result panel (or whatever the end answer leads to) is up.
  void PlayBothHalves(P_GameScene* scene) {
    PlayFirstHalf(scene);
    scene->PlaySecondTime();
    SkipHalf();
    ASSERT_TRUE(engine_.RunUntil([&] { return scene->EndMatchResponse().has_value(); }, 20.0));
    // The answer is there one step before its effect: the extra second lets the result panel or
    // the popup open.
    engine_.RunFor(1.0);
  }

  static int32_t Credits() {
    std::shared_ptr<PlayerDataCurrency> value;
    UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->GetCurrency("CR",
                                                                                         value);
    // -1 means that the currency is not in the cache, which keeps it apart from a balance of 0.
    return value ? value->amount : -1;
  }
  static std::string Localized(const std::string& key) {
    return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(key);
  }

  // The generator's draw count the scene logged when the simulation of `half` ended, or -1.
  int64_t LoggedEndDraws(int half) const {
    // The wording of the log line is a contract with the scene: change one and the other must
    // follow. A line for half 1 that ends in "at draw 87" gives 87.
    const std::regex line("Match [0-9]+, half " + std::to_string(half) +
                          ": simulated .* the generator then at draw ([0-9]+)");
    for (const std::string& l : log_) {
      std::smatch m;
      if (std::regex_search(l, m, line)) return std::stoll(m[1]);
    }
    return -1;
  }

  // The generator's draws the scene logged at the simulation of `half`, or -1.
  int64_t LoggedDraws(int half, const std::string& kickOff) const {
    // The seed and the side that kicks off are part of the pattern, so a half simulated with
    // another seed or the wrong kick-off gives -1 and fails the caller's comparison.
    const std::regex line("Match [0-9]+, half " + std::to_string(half) + ": simulated from seed " +
                          std::to_string(seed_) + " after ([0-9]+) draws, kick-off " + kickOff);
    for (const std::string& l : log_) {
      std::smatch m;
      if (std::regex_search(l, m, line)) return std::stoll(m[1]);
    }
    return -1;
  }

  ::testing::AssertionResult Logged(const std::string& part) const {
    for (const std::string& line : log_) {
      if (line.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    }
    // On failure the whole log is printed, as the missing line is often there with slightly
    // different words.
    auto failure = ::testing::AssertionFailure() << "no line with \"" << part << "\" in:";
    for (const std::string& line : log_) failure << "\n  " << line;
    return failure;
  }

  // The counter separates the tests of one process and the process id separates processes running
  // side by side, so no two use the same folder.
  static inline int counter_ = 0;
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() /
      ("zq_game_scene_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
  std::unique_ptr<engine::Preferences> prefs_ = engine::Preferences::InMemory();
  // Declared ahead of the fakes below, which keep its address, so it outlives the members that
  // write to it.
  Journal journal_;
  std::vector<std::string> log_;
  std::shared_ptr<FakeSceneLoader> loader_;
  std::shared_ptr<FakeHalfTime> halfTime_ = std::make_shared<FakeHalfTime>(&journal_);
  std::shared_ptr<FakeRestore> restore_ = std::make_shared<FakeRestore>(&journal_);
  std::shared_ptr<RecordingTracking> tracking_ = std::make_shared<RecordingTracking>(&journal_);
  std::shared_ptr<sdk::backend::LocalBackend> backend_;
  std::vector<nlohmann::json> endMatchArgs_;
  std::shared_ptr<LineUp> activeLineUp_;
  std::shared_ptr<LineUp> leagueLineUp_;
  engine::GameObject* sceneObject_ = nullptr;
  UIManager* ui_ = nullptr;
};

// Set-up parts report when they are done, and the half may start once all of them have. Here they
// all answer inside Initialize, so the manager and the simulated result already exist when Open
// returns.
TEST_F(GameSceneTest, TheSetUpGateStartsTheFirstHalfOnceAfterTheTeamsAndThePreferences) {
  P_GameScene* scene = Open(Match());
  // Both teams and the preferences answer at once: ready, then the first half from (0, 0, 0).
  EXPECT_EQ(journal_, (Journal{"ready", "screen Partido"}));
  ASSERT_NE(scene->CurrentMatchManager(), nullptr);
  ASSERT_NE(scene->FirstTimeResult(), nullptr);
  EXPECT_EQ(scene->CurrentMatchTime(), P_GameScene::EMatchTime::FirstTime);
  EXPECT_EQ(scene->SecondTimeResult(), nullptr);
  // The teams' placement draws first: the half is simulated from the generator after it.
  EXPECT_GT(LoggedDraws(1, "player"), 0);

  // A late or repeated "done" from a set-up part neither starts a half again nor draws.
  MatchManager* first = scene->CurrentMatchManager();
  // The draw count is taken next to the manager pointer: a half simulated again in secret might
  // leave the pointer alone but would move the generator.
  const uint64_t draws = scene->CurrentMatchInput().random->DrawCount();
  scene->OnElementSetupComplete();
  scene->OnElementSetupComplete();
  EXPECT_EQ(scene->CurrentMatchManager(), first);
  EXPECT_EQ(scene->CurrentMatchInput().random->DrawCount(), draws);
  EXPECT_EQ(journal_, (Journal{"ready", "screen Partido"}));
}

// The lower of the two speeds wins, here DOUBLE over the stored QUAD, and it is written back so
// that the next match starts from it. Both values must be in place before Open, because the set-up
// reads them.
TEST_F(GameSceneTest, AStoredSpeedAboveTheUnlockedOneIsLoweredAndStoredAgainAtSetUp) {
  ObjectPool::Get<UC_PlayerPrefs>()->SetGameplayPreferences({EGameSpeed::QUAD});
  unlocked_ = EGameSpeed::DOUBLE;
  P_GameScene* scene = Open(Match());
  ASSERT_NE(scene->CurrentMatchManager(), nullptr);
  EXPECT_EQ(scene->CurrentMatchManager()->GameSpeedScale(),
            MatchManager::SpeedScale(EGameSpeed::DOUBLE));
  // Stays empty if the preferences do not answer at once, in which case the comparison below fails
  // instead of passing by chance.
  std::optional<EGameSpeed> stored;
  ObjectPool::Get<UC_PlayerPrefs>()->GetGameplayPreferences().OnSuccess(
      [&stored](const GameplayPreferences& p) { stored = p.GameSpeed; });
  EXPECT_EQ(stored, EGameSpeed::DOUBLE);
}

TEST_F(GameSceneTest, ASceneWithoutAMatchGoesToTheFatalHandlerAndStartsNothing) {
  // Built by hand because Open would store a match for the scene. The loader's parameter store is
  // empty here.
  sceneObject_ = engine_.CreateGameObject("Gameplay");
  sceneObject_->AddComponent<engine::RectTransform>();
  auto* scene = sceneObject_->AddComponent<P_GameScene>();
  scene->Initialize([this] { journal_.push_back("ready"); });
  engine_.RunFor(0.5);
  EXPECT_EQ(scene->CurrentMatchManager(), nullptr);
  EXPECT_TRUE(journal_.empty());
  EXPECT_NE(ui_->ErrorPopUpPanel(), nullptr);
  EXPECT_TRUE(Logged("The Gameplay scene was loaded without a match"));
}

// Follows a friendly match from start to finish, with the journal as the proof of order. Each
// check of it lists everything since the start, so an extra call or a swapped one fails as surely
// as a missing one.
TEST_F(GameSceneTest, AMatchGoesThroughHalfTimeTheSecondHalfAndTheEndInOrder) {
  P_GameScene* scene = Open(Match());
  PlayFirstHalf(scene);
  EXPECT_EQ(journal_, (Journal{"ready", "screen Partido", "interaction Interacción OmitirPartido",
                               "half time"}));
  EXPECT_FALSE(halfTime_->league_.has_value());
  const std::shared_ptr<MatchTimeOutput> first = scene->FirstTimeResult();
  const int64_t drawsAtHalfTime =
      static_cast<int64_t>(scene->CurrentMatchInput().random->DrawCount());

  scene->PlaySecondTime();
  // The second half: the active line-up, the opponent's kick-off, the generator as the first
  // half's presentation left it, the score carried on.
  EXPECT_EQ(scene->CurrentMatchTime(), P_GameScene::EMatchTime::SecondTime);
  EXPECT_EQ(scene->CurrentMatchInput().playerLineUp, activeLineUp_);
  EXPECT_EQ(scene->CurrentMatchInput().initialState.ballControl, EPlayerType::OPPONENT);
  ASSERT_NE(scene->SecondTimeResult(), nullptr);
  // Strictly more than at half time, so draws are also taken between the stats panel and the
  // second simulation. A new generator for the second half would have begun again from zero.
  EXPECT_GT(LoggedDraws(2, "opponent"), drawsAtHalfTime);
  // A second resume (the panel's back key after its button) plays nothing again.
  auto second = scene->SecondTimeResult();
  scene->PlaySecondTime();
  EXPECT_EQ(scene->SecondTimeResult(), second);

  // The line-ups are restored right after the end is sent, before its answer is handled.
  std::optional<bool> answeredAtRestore;
  // The optional separates two failures: empty means the restore was not called, true means it
  // came after the answer had been handled. The expected value is false.
  restore_->onCall = [&] { answeredAtRestore = scene->EndMatchResponse().has_value(); };
  SkipHalf();
  ASSERT_TRUE(engine_.RunUntil([&] { return scene->EndMatchResponse().has_value(); }, 20.0));
  engine_.RunFor(1.0);
  EXPECT_EQ(journal_, (Journal{"ready", "screen Partido", "interaction Interacción OmitirPartido",
                               "half time", "interaction Interacción OmitirPartido",
                               "server EndMatch", "restore line-ups"}));
  EXPECT_EQ(answeredAtRestore, std::optional<bool>(false));
  ASSERT_EQ(endMatchArgs_.size(), 1u);
  EXPECT_EQ(endMatchArgs_[0]["matchId"], 41);
  // The first half's result must be the same object as at half time; the final score is made from
  // both halves.
  EXPECT_EQ(scene->FirstTimeResult(), first);

  // The result panel: its template by the halves' result, and the match it was given.
  auto* panel = Top<P_MatchResultPanel>();
  ASSERT_NE(panel, nullptr);
  // The expected result is computed here from the two halves, so the test holds whatever the score
  // turns out to be.
  MatchResult result(scene->FirstTimeResult(), scene->SecondTimeResult());
  EXPECT_EQ(panel->Params()->AssetName(),
            *MatchResultPanelPrefabNameHelper::GetPanelName(result.GetMatchResult()));
  EXPECT_EQ(panel->Params()->AssetBundleName(), "ui");
  EXPECT_EQ(panel->Params()->MatchType, Server::EMatchType::EXIBITION);
  ASSERT_NE(panel->Params()->MatchResult, nullptr);
  EXPECT_EQ(panel->Params()->MatchResult->GetMatchResult(), result.GetMatchResult());
  EXPECT_EQ(panel->Params()->MatchResult->MatchId, 41);
  EXPECT_EQ(panel->Params()->MatchInput.playerLineUp, activeLineUp_);
  EXPECT_FALSE(panel->Params()->LeagueMatchData.has_value());
  EXPECT_TRUE(loader_->loads.empty());

  // Its close goes Home with the server's answer as Home's parameter.
  panel->Params()->OnClose();
  EXPECT_EQ(loader_->loads, (std::vector<EScene>{EScene::Home}));
  // This takes the parameter out of the loader, so it can be read once.
  auto reply = loader_->GetSceneParams<Server::EndMatchResponse>();
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->matchType, Server::EMatchType::EXIBITION);
}

// The league values come from two sources. Those before the match are read from its extra data,
// those after it from the extra text in the server's answer, and the result panel needs both to
// show the change.
TEST_F(GameSceneTest, ALeagueMatchReadsItsLeagueLineUpAtOnceAndCarriesTheLeagueToTheResult) {
  AnswerEndMatch(Server::EMatchType::LEAGUE, 0,
                 R"({"leagueState": {"id": "league_a", "winStreak": 3, "fansMultiplier": 2.0}})");
  P_GameScene* scene = Open(Match(Server::EMatchType::LEAGUE, LeagueData()));
  EXPECT_EQ(journal_, (Journal{"ready", "screen JugarPartido"}));
  PlayFirstHalf(scene);
  ASSERT_TRUE(halfTime_->league_.has_value());
  EXPECT_EQ(halfTime_->league_->LeagueState.id, "league_a");

  // Read at once: the second half has started when PlaySecondTime returns.
  scene->PlaySecondTime();
  EXPECT_EQ(scene->CurrentMatchTime(), P_GameScene::EMatchTime::SecondTime);
  // The cache also holds the active line-up at this point. A league match has to take the one
  // stored under its own league id.
  EXPECT_EQ(scene->CurrentMatchInput().playerLineUp, leagueLineUp_);
  ASSERT_NE(scene->SecondTimeResult(), nullptr);

  SkipHalf();
  ASSERT_TRUE(engine_.RunUntil([&] { return scene->EndMatchResponse().has_value(); }, 20.0));
  engine_.RunFor(1.0);
  auto* panel = Top<P_MatchResultPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Params()->MatchType, Server::EMatchType::LEAGUE);
  ASSERT_TRUE(panel->Params()->LeagueMatchData.has_value());
  const LeagueMatchData& league = *panel->Params()->LeagueMatchData;
  EXPECT_EQ(league.CurrentWinStreak, 2);
  EXPECT_FLOAT_EQ(league.CurrentFansMultiplier, 1.5f);
  EXPECT_EQ(league.NewWinStreak, 3);
  EXPECT_FLOAT_EQ(league.NewFansMultiplier, 2.0f);
}

// A league that ended while the match played: the fee comes back, the league-finished popup
// replaces the result panel, and every way out of it leads Home.
TEST_F(GameSceneTest, AFinishedLeagueRefundsTheFeeAndEveryWayOutOfItsPopupGoesHome) {
  // The popup has three controls that close it, and leaving any of them without a way Home would
  // strand the player on a finished match. Each turn of the loop plays a whole match to reach the
  // popup and then uses one of them.
  enum class Way { Button, CloseButton, Background };
  for (Way way : {Way::Button, Way::CloseButton, Way::Background}) {
    SCOPED_TRACE(static_cast<int>(way));
    AnswerEndMatch(Server::EMatchType::LEAGUE, 47,
                   R"({"currencyToRefund": {"Id": "CR", "Amount": 120}})");
    Server::PlayerDataCurrency credits;
    credits.Id = "CR";
    // Set again on each turn, because the refund of the turn before has already raised it. The
    // expected balance is 300 + 120 = 420.
    credits.Value = 300;
    ObjectPool::Get<R_PlayerCurrencies>()->SetCurrencies({credits});
    engine_.RunFor(0.2);
    P_GameScene* scene = Open(Match(Server::EMatchType::LEAGUE, LeagueData()));
    PlayBothHalves(scene);
    EXPECT_EQ(Credits(), 420);
    EXPECT_EQ(Top<P_MatchResultPanel>(), nullptr);
    auto* popup = Top<P_Generic1ButtonPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownTitle(), Localized("league_popup_league_finished_title"));
    EXPECT_EQ(popup->ShownMessage(), Localized("league_popup_league_finished_description"));
    EXPECT_TRUE(popup->ButtonShown());
    // The popup must wait for the player: Home is not loaded until one of its controls is tapped.
    EXPECT_TRUE(loader_->loads.empty());
    CommonButton* tapped = way == Way::Button        ? popup->button.Get()
                           : way == Way::CloseButton ? popup->buttonClose.Get()
                                                     : popup->backgroundButtonClose.Get();
    ASSERT_NE(tapped, nullptr);
    tapped->OnPointerDown();
    tapped->OnPointerClick();
    engine_.RunFor(1.0);
    EXPECT_EQ(loader_->loads, (std::vector<EScene>{EScene::Home}));
    // The next turn opens a new scene, so this one is destroyed first. The pointer is cleared
    // because TearDown would otherwise destroy the object a second time.
    engine::Destroy(sceneObject_);
    sceneObject_ = nullptr;
    engine_.RunFor(1.0);
  }
}

// The same error code as above, but the extra text has no refund. The scene must then log the
// missing field by name and show the error popup, without paying anything out or loading Home by
// itself.
TEST_F(GameSceneTest, AFinishedLeagueWithoutTheFeeToRefundIsAnErrorNotAStrandedScene) {
  AnswerEndMatch(Server::EMatchType::LEAGUE, 47, R"({"leagueState": {"id": "league_a"}})");
  P_GameScene* scene = Open(Match(Server::EMatchType::LEAGUE, LeagueData()));
  PlayBothHalves(scene);
  EXPECT_EQ(Top<P_MatchResultPanel>(), nullptr);
  EXPECT_TRUE(Logged("currencyToRefund"));
  EXPECT_GT(ui_->ErrorPopUpPanel()->ChildCount(), 0);
  EXPECT_TRUE(loader_->loads.empty());
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

// With exceptions turned off, a parse failure gives a discarded value instead of a throw. The
// caller's is_object check turns that into an ordinary test failure.
nlohmann::json ReadJson(const std::string& relative) {
  return nlohmann::json::parse(testing::ReadSourceFile(relative), nullptr, false);
}

// The line-up built from its server record on the given catalog, as the client builds a match's.
std::shared_ptr<LineUp> BuildLineUp(const std::shared_ptr<CatalogMatchDataSource>& source,
                                    const nlohmann::json& record) {
  // EXPECT rather than ASSERT, since ASSERT needs a function that returns void. A failure here is
  // reported and the function still returns.
  Server::PopulatedLineUp lineUp;
  EXPECT_TRUE(Server::FromJson(record, lineUp).Ok());
  std::shared_ptr<LineUp> built;
  auto useCase = ObjectPool::Get<UC_CreateMatchLineUp>();
  useCase->SetDataSource(source);
  // The callback writes to a local variable, so the use case has to answer before this function
  // returns. If it does not succeed, the result is null, which the callers check.
  useCase->Create(lineUp).OnSuccess([&built](const std::shared_ptr<LineUp>& l) { built = l; });
  return built;
}

// A match of cards from the server's catalog records, played in the scene with a substitution
// at half time, is what the separate replay tool computes from the seed, the line-ups, the
// substitution and the draw counts the scene logged: the same goals and plays in each half.
struct PlayedCase {
  EGameSpeed speed;
  bool skipFirst;
  bool skipSecond;
};

class PlayedMatchReplayTest : public GameSceneTest,
                              public ::testing::WithParamInterface<PlayedCase> {
 protected:
  // A half played to its end, or skipped a few seconds after its introduction.
  void PlayHalf(bool skip) {
    // A half that is not skipped needs nothing here: the caller's long wait for the next panel or
    // answer lets it play to its end.
    if (!skip) return;
    // The wait puts the skip in the middle of the presentation, when some plays have already been
    // shown and have taken their draws.
    engine_.RunFor(9.0);
    SkipHalf();
  }
};

TEST_P(PlayedMatchReplayTest, ThePlayedMatchIsTheReplayToolsForItsLoggedDrawCounts) {
  nlohmann::json input = ReadJson("tests/fixtures/match/replay_input_records.json");
  ASSERT_TRUE(input.is_object());
  Server::ClientBalancing balancing;
  ASSERT_TRUE(Server::FromJson(input["balancing"], balancing).Ok());
  // Replaces the default tables from SetUp before any line-up is built, so the scene and the tool
  // work from the same balancing record.
  FormulasManager::SetTables(balancing);
  Server::SmallCatalog catalog;
  ASSERT_TRUE(Server::FromJson(input["catalog"], catalog).Ok());
  auto source = std::make_shared<CatalogMatchDataSource>();
  ASSERT_EQ(source->LoadCatalog(catalog), 0);

  // Half time: the unit of slot 12 exchanged for another card.
  nlohmann::json second = input["playerLineUp"];
  // This one record is used twice, for the line-up the scene reads at half time and for the tool's
  // second half. The two must stay the same, or the halves would differ for a reason unrelated to
  // the scene.
  second["units"][12] = {{"unitId", "1011"}, {"instanceId", "sub1"}, {"level", 3}, {"xp", 0},
                         {"star", 1},        {"frame", 1},           {"metal", 1}};
  auto info = Match();
  info->MatchInput.playerLineUp = BuildLineUp(source, input["playerLineUp"]);
  info->MatchInput.opponentLineUp = BuildLineUp(source, input["opponentLineUp"]);
  ASSERT_NE(info->MatchInput.playerLineUp, nullptr);
  ASSERT_NE(info->MatchInput.opponentLineUp, nullptr);
  auto substituted = BuildLineUp(source, second);
  ASSERT_NE(substituted, nullptr);
  // The cache is changed before the match starts, but the first half plays with the line-up in the
  // match itself. The substitute enters when the second half reads the active line-up.
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>()->Setup({substituted}, 0, {});

  // Both halves played at the speed under test, each skipped midway or played to its end.
  const PlayedCase& c = GetParam();
  ObjectPool::Get<UC_PlayerPrefs>()->SetGameplayPreferences({c.speed});
  // Reports the fastest speed as unlocked, so the stored speed under test is not lowered during
  // the set-up. It has to be in place before Open.
  P_SpeedUpButton::SetUnlockedSpeedQuery(
      [](std::function<void(EGameSpeed)> ok, std::function<void(const ZqError&)>) {
        ok(EGameSpeed::QUAD);
      });
  P_GameScene* scene = Open(info);
  ASSERT_NE(scene->CurrentMatchManager(), nullptr);
  EXPECT_EQ(scene->CurrentMatchManager()->GameSpeedScale(), MatchManager::SpeedScale(c.speed));
  PlayHalf(c.skipFirst);
  ASSERT_TRUE(engine_.RunUntil([&] { return Top<P_HalfTimeStatsPanel>() != nullptr; }, 120.0));
  scene->PlaySecondTime();
  PlayHalf(c.skipSecond);
  ASSERT_TRUE(engine_.RunUntil([&] { return scene->EndMatchResponse().has_value(); }, 120.0));
  // Proves that the second half was played with the substitute; otherwise the comparison with the
  // tool would mean nothing.
  ASSERT_EQ(scene->CurrentMatchInput().playerLineUp, substituted);

  const int64_t firstStart = LoggedDraws(1, "player");
  const int64_t firstEnd = LoggedEndDraws(1);
  const int64_t secondStart = LoggedDraws(2, "opponent");
  // The three counts must rise in this order. A -1 from a line that was not found in the log also
  // fails here, before it can reach the tool's input.
  ASSERT_GT(firstStart, 0);
  ASSERT_GT(secondStart, firstEnd);
  ASSERT_GT(firstEnd, firstStart);

  // The tool's input: the same match as it was played, the counts from the log.
  input.erase("inventory");
  input["matchId"] = 41;
  input["seed"] = seed_;
  input["lineUpAsGiven"] = true;
  input["drawsBeforeFirstHalf"] = firstStart;
  // The presentation shares the generator with the simulation, so playing or skipping a half may
  // change how many draws lie between the two simulations. With a first half ending at draw 200
  // and a second starting at 260, the tool is told to pass over 60.
  input["drawsBetweenHalves"] = secondStart - firstEnd;
  input["secondHalfPlayerLineUp"] = second;
  const std::string in = (folder_ / "replay_in.json").string();
  const std::string out = (folder_ / "replay_out.json").string();
  std::filesystem::create_directories(folder_);
  {
    // The inner block closes the file, which writes out its buffer, before the tool is started to
    // read it.
    std::ofstream file(in);
    file << input.dump();
  }
  // The paths are quoted for the shell, and the tool's error output is dropped, so its exit status
  // is what tells success from failure.
  const std::string command =
      std::string(ZQ_MATCH_REPLAY_TOOL) + " '" + in + "' -o '" + out + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream file(out);
  nlohmann::json replay = nlohmann::json::parse(file, nullptr, false);
  ASSERT_TRUE(replay.is_object());

  const std::shared_ptr<MatchTimeOutput> halves[2] = {scene->FirstTimeResult(),
                                                      scene->SecondTimeResult()};
  const int64_t starts[2] = {firstStart, secondStart};
  // The start count is compared first: if it differs, the goals and plays after it cannot be
  // expected to agree. The plays are then checked one by one, so a difference is reported at the
  // index where the halves part.
  for (int h = 0; h < 2; ++h) {
    SCOPED_TRACE("half " + std::to_string(h + 1));
    const nlohmann::json& half = replay["halves"][h];
    EXPECT_EQ(half["drawsAtStart"], starts[h]);
    EXPECT_EQ(half["seed"], halves[h]->randomSeed);
    EXPECT_EQ(half["playerGoals"], halves[h]->CountPlayerGoals());
    EXPECT_EQ(half["opponentGoals"], halves[h]->CountOpponentGoals());
    // Must stop the test on a mismatch, because the loop below indexes the tool's plays by the
    // scene's count.
    ASSERT_EQ(half["plays"].size(), halves[h]->playList.size());
    for (size_t i = 0; i < halves[h]->playList.size(); ++i) {
      const PlayData& play = halves[h]->playList[i];
      EXPECT_EQ(half["plays"][i]["fieldArea"], GlobalValues::Formation::ToString(play.fieldArea))
          << i;
      EXPECT_EQ(half["plays"][i]["ballControl"], ToString(play.ballControl)) << i;
      EXPECT_EQ(half["plays"][i]["goalScored"], ToString(play.goalScored)) << i;
    }
  }
  const MatchResult result(halves[0], halves[1]);
  // The tool writes its result as a word, so the scene's result is turned into the same word
  // before the two are compared.
  const char* expected = result.GetMatchResult() == Server::EMatchResult::VICTORY ? "VICTORY"
                         : result.GetMatchResult() == Server::EMatchResult::DRAW  ? "DRAW"
                                                                                  : "DEFEAT";
  EXPECT_EQ(replay["result"], expected);
}

// The four cases cover each pairing of skipped and played halves, two at each speed. Speed and
// skipping affect the presentation, and none of them may change what the tool computes from the
// logged counts.
INSTANTIATE_TEST_SUITE_P(AtNormalAndFastest, PlayedMatchReplayTest,
                         ::testing::Values(PlayedCase{EGameSpeed::NORMAL, true, false},
                                           PlayedCase{EGameSpeed::NORMAL, false, true},
                                           PlayedCase{EGameSpeed::QUAD, false, false},
                                           PlayedCase{EGameSpeed::QUAD, true, true}));

}  // namespace
}  // namespace zq

namespace zq {
namespace {

// The Gameplay scene started while its bundle is still closed: the field's assets arrive frames
// after Initialize has returned, and the scene sets itself up and plays when they do.
class GameSceneColdBundleTest : public testing::ShippedUiFixture {
 protected:
  // Registers by hand what the scene needs up to its first half. There are no half-time or restore
  // fakes here, as the test ends while the first half is still being shown.
  void SetUp() override {
    ShippedUiFixture::SetUp();
    RegisterMatchSceneComponents();
    engine::Preferences::SetInstance(prefs_.get());
    UniqueInstanceLocator::RegisterClassBuilder<ISceneLoader>([this] { return loader_; });
    std::string error;
    auto texts = LocalizationTexts::FromJson(
        testing::ReadSourceFile("content/resources/Localization/LocalizationTexts.json"), &error);
    ASSERT_TRUE(texts) << error;
    texts_ = *texts;
    // Each build makes a new manager from the texts kept in the fixture. The builder captures the
    // fixture, so TearDown unregisters it like the scene loader's.
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>([this] {
      auto manager = std::make_shared<LocalizationManager>();
      manager->Init(texts_, EGameLanguages::en_GB);
      return manager;
    });
    auto scene = std::make_shared<di::Container>(Containers::Project());
    di::InstallSignalBus(*scene);
    auto bus = scene->Resolve<di::SignalBus>();
    bus->DeclareSignalOptional<PauseMatchSignal>();
    bus->DeclareSignalOptional<ResumeMatchSignal>();
    bus->DeclareSignalOptional<MatchPlayFinishedSignal>();
    bus->DeclareSignalOptional<MatchTimeEndedSignal>();
    Containers::SetScene(scene);
  }
  void TearDown() override {
    // The scene is destroyed while the loader, the texts and the preferences are still there, and
    // the frames after it let the destruction finish before they are removed.
    if (sceneObject_ != nullptr) engine::Destroy(sceneObject_);
    engine_.RunFrames(2);
    engine::Preferences::SetInstance(nullptr);
    ShippedUiFixture::TearDown();
    UniqueInstanceLocator::UnregisterClassBuilder<ISceneLoader>();
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
  }

  LocalizationTexts texts_;
  Journal journal_;
  std::unique_ptr<engine::Preferences> prefs_ = engine::Preferences::InMemory();
  std::shared_ptr<FakeSceneLoader> loader_ = std::make_shared<FakeSceneLoader>(&journal_);
  engine::GameObject* sceneObject_ = nullptr;
};

// Everything after Initialize hangs on the assets' arrival: the ready callback, the manager and
// the first half's result must all come from that later callback, with no second call from
// outside.
TEST_F(GameSceneColdBundleTest, TheSceneSetsUpWhenTheFieldArrivesAfterInitialize) {
  auto info = std::make_shared<MatchGameplayInfo>();
  info->MatchInput.playerLineUp = ElevenLineUp("p");
  info->MatchInput.opponentLineUp = ElevenLineUp("o");
  info->MatchInput.random = std::make_shared<FGRandom>(5u);
  loader_->LoadScene(EScene::Gameplay, info);
  sceneObject_ = engine_.CreateGameObject("Gameplay");
  sceneObject_->AddComponent<engine::RectTransform>();
  auto* scene = sceneObject_->AddComponent<P_GameScene>();
  bool ready = false;
  scene->Initialize([&ready] { ready = true; });
  EXPECT_FALSE(ready);  // the bundle opens over the following frames
  ASSERT_TRUE(engine_.RunUntil([&] { return ready; }, 5.0));
  ASSERT_NE(scene->CurrentMatchManager(), nullptr);
  ASSERT_NE(scene->FirstTimeResult(), nullptr);
  // Being set up is not enough: six seconds on, the manager must have moved past play 0, which
  // shows that the half is really being played.
  engine_.RunFor(6.0);
  EXPECT_GT(scene->CurrentMatchManager()->PlayIndex(), 0);
}

}  // namespace
}  // namespace zq
