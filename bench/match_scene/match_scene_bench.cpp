// Benchmarks of the match field: one frame of a playing half on the shipped field and token
// templates (tokens, ball, camera and HUD tweens, the presentation plays as they fall due), and
// the same frame drawn at 1080 x 1920, and a frame of the Gameplay scene itself (its script over
// the packed bundles, handed a match as the scene loader does) while its first half plays. A half
// that reaches its end is started again outside the timing.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <any>
#include <map>
#include <typeindex>

#include "backend/transport/web_request_system.h"
#include "economy/match/uc_half_time.h"
#include "frame/localization/localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/scenes/i_scene_loader.h"
#include "frame/utils/streaming_assets_path_helper.h"
#include "match/engine/gameplay/match_gameplay_info.h"
#include "match/engine/lineup/line_up.h"
#include "match/engine/simulation/match_input.h"
#include "match/engine/simulation/uc_match_runtime.h"
#include "match/scene/extended_match_generator.h"
#include "match/scene/field_types.h"
#include "match/scene/gameplay_animation_params.h"
#include "match/scene/match_manager.h"
#include "match/scene/match_scene_components.h"
#include "match/scene/match_signals.h"
#include "match/scene/match_simulation_play_data.h"
#include "match/scene/p_game_scene.h"
#include "match/scene/p_gameplay_ball.h"
#include "match/scene/p_gameplay_camera.h"
#include "match/scene/p_gameplay_unit.h"
#include "match/scene/p_match_score.h"
#include "match/scene/p_match_stats.h"
#include "match/scene/p_team_manager.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/render/picture.h"
#include "platform/engine/render/ui_renderer.h"
#include "platform/engine/template.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "tests/backend/assets/shipped_bundles.h"
#include "tests/match/scene/field_fixture.h"
#include "ui/scenes/ui_scenes.h"

namespace {

using namespace zq;

// Reads the whole file below ZQ_SOURCE_DIR, in binary mode so the bytes arrive as they are on
// disk. A file that cannot be opened gives an empty string here, so a wrong path only shows in the
// parse that follows.
std::string Source(const std::string& relative) {
  std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped field with both teams of eleven, a half simulated and started at normal speed.
class PlayingHalf {
 public:
  // Start comes last because it needs everything prepared before it: the parameters, the play
  // generator, the instantiated field and the numbers read from it. Those are loaded once and
  // reused by each later half.
  PlayingHalf() {
    RegisterUiComponents();
    RegisterMatchSceneComponents();
    std::string error;
    texts_ = *LocalizationTexts::FromJson(
        Source("content/resources/Localization/LocalizationTexts.json"), &error);
    // The builder captures this and reads texts_ when it is called, so the texts are filled first
    // and the destructor clears the locator while this object still exists.
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>([this] {
      auto manager = std::make_shared<LocalizationManager>();
      manager->Init(texts_, EGameLanguages::en_GB);
      return manager;
    });
    params_ = std::make_shared<const GameplayAnimationParams>(*GameplayAnimationParams::FromJson(
        Source("content/bundles/gameplay/GameplayAnimationParams.json"), &error));
    generator_ = *ExtendedMatchGenerator::FromJson(
        Source("content/bundles/gameplay/ExtendedMatchGenerator.json"), &error);
    token_ = engine::Template::Parse(Source("content/bundles/gameplay/GameplayUnit.prefab"),
                                     "GameplayUnit")
                 .value;
    field_ = engine::Template::Parse(Source("content/bundles/gameplay/GameplayField.prefab"),
                                     "GameplayField")
                 .value;
    P_GameplayUnit* token = token_->GetComponent<P_GameplayUnit>();
    // The template keeps ownership of the token: the shared_ptr has a deleter that does nothing.
    // The loader is held statically and carries a raw pointer into token_, so the destructor
    // unsets it before token_ goes away.
    P_TeamManager::SetTemplateLoader(
        [token] { return std::shared_ptr<P_GameplayUnit>(token, [](P_GameplayUnit*) {}); });
    engine::GameObject* canvas = engine_.CreateGameObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    root_ = engine::Instantiate(*field_, canvas);
    // Read once from the field's own layout. Start gives the address of numbers_ to both teams and
    // to data_, so it has to stay a member.
    numbers_ = ReadFieldNumbers(*root_->Find("Camera/Content/Zoom/Field"));
    // Each step advances game time by 1/60 s however long it really took, so the work in a frame
    // does not depend on the machine's speed. The 250 steps in Start are thus about 4.2 s of play.
    engine_.SetFixedDelta(1 / 60.f);
    Start();
  }
  // The manager goes first, as it was given pointers to data_ and generator_. The rest undoes
  // process-wide state, which would otherwise reach into the next benchmark's fixture.
  ~PlayingHalf() {
    manager_.reset();
    P_TeamManager::SetTemplateLoader(nullptr);
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
  }

  // Sets up a new half on the same field objects, so it serves both the first start and each
  // restart. The lineups, random source, simulated half and manager are new; the field, templates
  // and parameters stay.
  void Start() {
    // The old manager was given the address of data_, so it is dropped before data_ is overwritten
    // below.
    manager_.reset();
    // The first half uses seed 4, the next 5 and so on: halves differ from one another, yet a run
    // repeats the same sequence.
    auto random = std::make_shared<FGRandom>(seed_++);
    auto player = zq::testing::ElevenLineUp("p");
    auto opponent = zq::testing::ElevenLineUp("o");
    MatchInput input;
    input.playerLineUp = player;
    input.opponentLineUp = opponent;
    input.random = random;
    // The half is simulated here, before any frame is stepped. What the benchmark times afterwards
    // is the playback of its play list, not the simulation.
    half_ = ObjectPool::Get<UC_MatchRuntime>()->RunMatch(input, PredefinedMatchPlays());
    const char* base = "Camera/Content/Zoom/Field/";
    data_ = {};
    // One random source is shared by the simulation, both teams, the ball and the play generator,
    // so reordering these calls can change the half that is measured.
    data_.random = random;
    data_.playerTeam = Get<P_TeamManager>(std::string(base) + "PlayerTeam");
    data_.opponentTeam = Get<P_TeamManager>(std::string(base) + "OpponentTeam");
    data_.ball = Get<P_GameplayBall>(std::string(base) + "Ball");
    data_.gameCamera = Get<P_GameplayCamera>("Camera");
    data_.matchScore = Get<P_MatchScore>("Hud/ScoreBoard");
    data_.matchStats = Get<P_MatchStats>("Hud/StatDuel");
    data_.fieldNumbers = &numbers_;
    data_.playerTeam->Setup(player, random.get(), &numbers_, params_);
    data_.opponentTeam->Setup(opponent, random.get(), &numbers_, params_);
    data_.ball->Setup(numbers_.MidfieldPosition, random.get());
    data_.matchStats->Setup(player, opponent, EFieldAreas::MIDFIELD);
    data_.matchScore->Setup("Lions FC", "Harbour Town");
    data_.gameCamera->Setup(EFieldAreas::MIDFIELD, params_);
    // Builds the extended plays from the simulated list. StartTime receives both lists, and the
    // extended one is moved, so plays is not to be used after that call.
    auto plays = generator_.GenerateExtendedPlayList(random, half_->playList);
    // The manager gets plain addresses of generator_ and data_, which must outlive it. The
    // callbacks are empty because Frame finds the end of the half by asking the manager.
    manager_ = std::make_unique<MatchManager>(
        params_, &generator_, EGameSpeed::NORMAL, &data_, [](MatchSimulationPlayData&) {}, [] {},
        [] {}, nullptr);
    manager_->StartTime(half_, half_->playList, std::move(plays), InitialMatchState{});
    // Past the introduction: the clock runs.
    for (int i = 0; i < 250; ++i) engine_.Step();
  }

  // One frame; false when the half has ended and must start again.
  bool Frame() {
    // The step comes before the check, so the frame in which the half ends still counts as a
    // measured one; only the restart falls outside the timing.
    engine_.Step();
    return !manager_->TimeHasEnded();
  }

 private:
  // Paths are relative to the instantiated field root. The result of Find is used directly, so
  // each path must exist in the shipped template.
  template <class T>
  T* Get(const std::string& path) {
    return root_->Find(path)->GetComponent<T>();
  }

  // Declared first and therefore destroyed last, after the manager and the templates that work
  // with its objects.
  engine::TestEngine engine_;
  LocalizationTexts texts_;
  std::shared_ptr<const GameplayAnimationParams> params_;
  ExtendedMatchGenerator generator_;
  std::shared_ptr<engine::Template> token_;
  std::shared_ptr<engine::Template> field_;
  engine::GameObject* root_ = nullptr;
  GamePlayFieldNumbers numbers_;
  MatchSimulationPlayData data_;
  std::shared_ptr<MatchTimeOutput> half_;
  std::unique_ptr<MatchManager> manager_;
  uint32_t seed_ = 4;
};

void BM_PlayingHalfFrame(benchmark::State& state) {
  PlayingHalf half;
  for (auto _ : state) {
    if (!half.Frame()) {
      // Start simulates a half and steps 250 frames, which would swamp the time of a single frame
      // if it were counted.
      state.PauseTiming();
      half.Start();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PlayingHalfFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayingHalfFrameDrawn(benchmark::State& state) {
  PlayingHalf half;
  engine::render::UiRenderer::Options options;
  options.spriteFolders = {std::string(ZQ_SOURCE_DIR) + "/content/bundles"};
  engine::render::UiRenderer renderer(options);
  engine::render::Picture frame(1080, 1920);
  for (auto _ : state) {
    if (!half.Frame()) {
      state.PauseTiming();
      half.Start();
      state.ResumeTiming();
    }
    // The second argument forces a draw, so each iteration pays for a full picture even if nothing
    // changed since the last one.
    renderer.Render(frame, true);
  }
}
BENCHMARK(BM_PlayingHalfFrameDrawn)->Unit(benchmark::kMillisecond);

// The scene loader as far as the Gameplay scene uses it: it hands over the match.
class MatchHandingLoader final : public ISceneLoader {
 public:
  // The subscription methods keep no handler and return empty handles, so scene events are never
  // raised through this loader.
  base::EventHandle AddOnBeforeSceneLoad(SceneHandler) override { return {}; }
  bool RemoveOnBeforeSceneLoad(const SceneHandler&) override { return false; }
  base::EventHandle AddOnSceneLoaded(SceneHandler) override { return {}; }
  bool RemoveOnSceneLoaded(const SceneHandler&) override { return false; }
  base::EventHandle AddOnLoadingScene(SceneHandler) override { return {}; }
  bool RemoveOnLoadingScene(const SceneHandler&) override { return false; }
  bool RemoveSubscription(base::EventHandle) override { return false; }
  using ISceneLoader::LoadScene;
  // Switches no scene. This override would hide the base class's other overloads, so the using
  // declaration above keeps the form with a parameter callable, which Start uses to pass the
  // match.
  void LoadScene(EScene) override {}
  bool IsSwitching() const override { return false; }
  void Clear() override {}

 protected:
  // One slot per type: storing a second value of the same type replaces the first.
  void StoreSceneParam(std::type_index type, std::any value) override {
    params_[type] = std::move(value);
  }
  // A value can be taken once. It is moved out before its entry is erased, and a second take, or a
  // type never stored, gives an empty any.
  std::any TakeSceneParam(std::type_index type) override {
    auto it = params_.find(type);
    if (it == params_.end()) return {};
    std::any value = std::move(it->second);
    params_.erase(it);
    return value;
  }

 private:
  std::map<std::type_index, std::any> params_;
};

// Half time never comes: the benchmark starts a new scene before it would.
class NoHalfTime final : public IUC_HalfTime {
 public:
  // Nothing here resolves the promise, so whatever waits on it does not go on. It is returned by
  // reference, hence the member that keeps it alive.
  Promise<int, int>& GoToHalfTime(const std::optional<Server::LeagueMatchExtraData>&) override {
    return promise_;
  }

 private:
  Promise<int, int> promise_;
};

// The Gameplay scene over the packed bundles, its first half playing at normal speed.
class PlayingGameplayScene {
 public:
  PlayingGameplayScene() {
    RegisterUiComponents();
    RegisterMatchSceneComponents();
    StreamingAssetsPathHelper::SetStreamingAssetsFolder(zq::testing::ShippedBundlesFolder());
    web_ = std::make_shared<WebRequestSystem>(WebRequestSystemConfig(), transport_);
    auto project = std::make_shared<di::Container>();
    project->Bind<IWebRequestSystem>().FromInstance(web_);
    Containers::SetProject(project);
    // The scene container has the project container as its parent, so the project one, with the
    // web request system bound, is made first.
    auto scene = std::make_shared<di::Container>(project.get());
    di::InstallSignalBus(*scene);
    auto bus = scene->Resolve<di::SignalBus>();
    bus->DeclareSignalOptional<PauseMatchSignal>();
    bus->DeclareSignalOptional<ResumeMatchSignal>();
    bus->DeclareSignalOptional<MatchPlayFinishedSignal>();
    bus->DeclareSignalOptional<MatchTimeEndedSignal>();
    scene->Bind<IUC_HalfTime>().FromInstance(std::make_shared<NoHalfTime>());
    Containers::SetScene(scene);
    // Pumping from the engine's early update moves requests on as frames are stepped, including
    // those in Start.
    engine_.AddEarlyUpdate("http", [this] { transport_.Pump(); });
    zq::testing::RegisterShippedBundles();
    // In-memory preferences keep the run independent of settings stored on the machine. The
    // destructor unsets this raw pointer before prefs_ is freed.
    engine::Preferences::SetInstance(prefs_.get());
    std::string error;
    texts_ = *LocalizationTexts::FromJson(
        Source("content/resources/Localization/LocalizationTexts.json"), &error);
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>([this] {
      auto manager = std::make_shared<LocalizationManager>();
      manager->Init(texts_, EGameLanguages::en_GB);
      return manager;
    });
    // Hands out the same loader that Start stores the match in; with a fresh instance the scene
    // would find no match.
    UniqueInstanceLocator::RegisterClassBuilder<ISceneLoader>([this] { return loader_; });
    engine_.SetFixedDelta(1 / 60.f);
    Start();
  }
  // The scene object goes first, and two frames let its destruction finish while the services it
  // uses still exist. Only then are the locator, pool, containers and bundles cleared and the
  // global settings put back.
  ~PlayingGameplayScene() {
    if (sceneObject_ != nullptr) engine::Destroy(sceneObject_);
    engine_.RunFrames(2);
    web_->OnAppRestart();
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
    Containers::Reset();
    engine::AssetBundle::UnloadAllAssetBundles(true);
    engine::Preferences::SetInstance(nullptr);
    StreamingAssetsPathHelper::SetStreamingAssetsFolder("StreamingAssets");
  }

  void Start() {
    // Null only on the first call. On a restart the step after Destroy lets the old scene go
    // before the new one is built.
    if (sceneObject_ != nullptr) {
      engine::Destroy(sceneObject_);
      engine_.Step();
    }
    auto info = std::make_shared<MatchGameplayInfo>();
    info->MatchInput.playerLineUp = zq::testing::ElevenLineUp("p");
    info->MatchInput.opponentLineUp = zq::testing::ElevenLineUp("o");
    // Both lines use the same seed, and only the second advances it: the first match has matchSeed
    // 4 and a random source seeded with 4, the next has 5 for both.
    info->MatchInput.matchSeed = seed_;
    info->MatchInput.random = std::make_shared<FGRandom>(seed_++);
    info->MatchInput.playerStats.smallProfile.name = "Lions FC";
    info->MatchInput.opponentStats.smallProfile.name = "Harbour Town";
    // The match is stored before the scene component exists, so it is ready when the scene asks
    // for it. Taking it removes it, so each start must store a new one.
    loader_->LoadScene(EScene::Gameplay, info);
    sceneObject_ = engine_.CreateGameObject("Gameplay");
    sceneObject_->AddComponent<engine::RectTransform>();
    scene_ = sceneObject_->AddComponent<P_GameScene>();
    scene_->Initialize([] {});
    // Past the introduction: the clock runs.
    for (int i = 0; i < 250; ++i) engine_.Step();
  }

  bool Playing() const {
    MatchManager* manager = scene_->CurrentMatchManager();
    return manager != nullptr && !manager->TimeHasEnded();
  }

  // One frame; false when the half has ended and a new scene must start.
  bool Frame() {
    engine_.Step();
    // The manager belongs to the scene, so it is asked for anew each frame and not cached. No
    // manager counts as ended, which makes the caller start a new scene.
    MatchManager* manager = scene_->CurrentMatchManager();
    return manager != nullptr && !manager->TimeHasEnded();
  }

 private:
  engine::TestEngine engine_;
  // Declared before web_, which was built on it, so web_ is released first.
  engine::CurlTransport transport_;
  std::shared_ptr<WebRequestSystem> web_;
  std::unique_ptr<engine::Preferences> prefs_ = engine::Preferences::InMemory();
  std::shared_ptr<MatchHandingLoader> loader_ = std::make_shared<MatchHandingLoader>();
  LocalizationTexts texts_;
  engine::GameObject* sceneObject_ = nullptr;
  P_GameScene* scene_ = nullptr;
  uint32_t seed_ = 4;
};

void BM_GameplaySceneFrame(benchmark::State& state) {
  PlayingGameplayScene scene;
  // Without this check a scene that never began would make Frame return false on each iteration,
  // and the benchmark would report times for frames with no match in them. SkipWithError does not
  // leave the function, hence the return.
  if (!scene.Playing()) {
    state.SkipWithError("the Gameplay scene did not start its first half");
    return;
  }
  for (auto _ : state) {
    if (!scene.Frame()) {
      state.PauseTiming();
      scene.Start();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_GameplaySceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Expands to main, so it must stand outside the unnamed namespace.
BENCHMARK_MAIN();
