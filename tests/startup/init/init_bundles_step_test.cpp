// The start-up's bundle steps in an Init scene, against the embedded backend's packed bundles:
// the download is asked for only above the server's limit, cancelling restarts and accepting
// downloads with the progress bar.
#include "startup/init/init_bundles_step.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "backend/assets/r_asset_bundle_manifest.h"
#include "backend/content/ds_cache_content.h"
#include "backend/transport/web_request_system.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "frame/utils/streaming_assets_path_helper.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/device/application.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/backend/local_backend.h"
#include "records/startup_records.h"
#include "startup/init/init_assets_step.h"
#include "startup/init/init_utils.h"
#include "startup/init/p_init2_button_pop_up.h"
#include "startup/init/p_init_scene.h"
#include "ui/manager/general_utils.h"

namespace zq {
namespace {

// Turns each bundle event into a short word, in order of arrival, so a test can compare the whole
// sequence at once. Other event types add nothing, which keeps those exact comparisons valid when
// further telemetry is sent.
class RecordingTelemetry final : public ITelemetryDispatcher {
 public:
  void Dispatch(const BaseTelemetryEvent& event) override {
    if (dynamic_cast<const AbPanelShownTelemetryEvent*>(&event)) names.push_back("shown");
    if (dynamic_cast<const AbAutoDownloadTelemetryEvent*>(&event)) names.push_back("auto");
    if (auto* action = dynamic_cast<const AbPanelPlayerActionTelemetryEvent*>(&event)) {
      names.push_back(action->HasPressedToDownload ? "accepted" : "declined");
    }
  }
  std::vector<std::string> names;
};

// Plays one or more client runs within a single test. StartRun builds a complete run and EndRun
// takes it down again; the engine, the transport and the run counter stay for the whole test.
class InitBundlesStepTest : public ::testing::Test {
 protected:
  // A localization builder an earlier test's project container registered would answer every
  // key with its own missing language: these runs read the keys.
  void SetUp() override { UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>(); }
  void TearDown() override {
    EndRun();
    // The hook captures a local counter of the test by reference, so it must leave the static
    // event once the test body has returned.
    GeneralUtils::OnRestart.Remove(restartHook_);
    StreamingAssetsPathHelper::SetStreamingAssetsFolder("StreamingAssets");
    engine::Application::SetPersistentDataPath({});
  }

  // A first run of the client on a fresh data folder, with the server's limit, up to the bundle
  // decision.
  void StartRun(float limit) {
    // Ending the previous run first lets a test call StartRun repeatedly. On the first call there
    // is no run yet, and this only clears the shared state.
    EndRun();
    // The process id keeps parallel test processes apart and the counter separates the runs of one
    // test: process 4321 starts with zq_init_bundles_4321_1. The counter begins again with each
    // fixture, so an earlier test may have used the same name, hence the remove_all before the
    // folder is created.
    folder_ = std::filesystem::temp_directory_path() /
              ("zq_init_bundles_" + std::to_string(::getpid()) + "_" + std::to_string(++runs_));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "shipped");
    engine::Application::SetPersistentDataPath(folder_);
    StreamingAssetsPathHelper::SetStreamingAssetsFolder(folder_ / "shipped");
    // The engine and the transport outlive the runs, so the pump is added once per test and not
    // once per run.
    if (!pumping_) engine_.AddEarlyUpdate("http", [this] { transport_.Pump(); });
    pumping_ = true;
    prefs_ = engine::Preferences::Open(folder_);
    // The static gets a raw pointer while prefs_ keeps ownership, so EndRun must clear the static
    // before it frees the object.
    engine::Preferences::SetInstance(prefs_.get());
    sdk::backend::LocalBackendSettings settings{folder_, "content/server"};
    settings.contentFilesFolder = ZQ_PACKED_BUNDLES_DIR;
    backend_ = std::make_shared<sdk::backend::LocalBackend>(settings, transport_, nullptr);
    web_ = std::make_shared<WebRequestSystem>(WebRequestSystemConfig(), transport_);
    telemetry_ = std::make_shared<RecordingTelemetry>();
    auto global = std::make_shared<DS_Cache_GlobalConfiguration>();
    auto configuration = std::make_shared<Server::GlobalConfiguration>();
    configuration->AssetBundles.autoDownloadBytesSizeLimit = limit;
    global->SetConfiguration(configuration);
    auto project = std::make_shared<di::Container>();
    project->Bind<IWebRequestSystem>().FromInstance(web_);
    project->Bind<sdk::backend::IBackendClient>().FromInstance(backend_);
    // The transport is a member of the fixture. The empty deleter lets the container share it
    // without ever deleting it.
    project->Bind<engine::IHttpTransport>().FromInstance(
        std::shared_ptr<engine::IHttpTransport>(&transport_, [](engine::IHttpTransport*) {}));
    project->Bind<DS_Cache_GlobalConfiguration>().FromInstance(global);
    project->Bind<ITelemetryDispatcher>().FromInstance(
        std::static_pointer_cast<ITelemetryDispatcher>(telemetry_));
    Containers::Reset();
    Containers::SetProject(project);
    bool done = false;
    // The scene below gets only the assets and bundles steps, so the login and the manifest
    // version are completed here first.
    backend_->LoginWithCustomID({.CustomId = "bundles", .CreateAccount = true},
                                [&](const sdk::backend::LoginResult&) { done = true; }, {});
    // A failed ASSERT leaves only StartRun and not the test, so the callers check Finished() or
    // Asked() themselves.
    ASSERT_TRUE(engine_.RunUntil([&] { return done; }, 1.0));
    Promise<>& version = ObjectPool::Get<R_AssetBundleManifest>()->SetAssetVersion("1");
    ASSERT_TRUE(engine_.RunUntil(
        [&] { return version.State() != IBasePromise::EPromiseState::Pending; }, 5.0));

    root_ = engine_.CreateGameObject("Init");
    scene_ = P_InitScene::Create(root_);
    std::vector<std::unique_ptr<IInitStep>> steps;
    steps.push_back(std::make_unique<InitAssetsStep>());
    steps.push_back(std::make_unique<InitBundlesStep>());
    scene_->SetSteps(std::move(steps));
    scene_->Initialize([] {});
    // The run stops at whichever comes first: the flow has finished without a question, or the
    // popup waits for an answer.
    ASSERT_TRUE(engine_.RunUntil([&] { return Finished() || Asked(); }, 10.0));
  }

  // Takes the run down from the scene outwards: the scene object goes first, then the shared
  // registries and bundles, then the backend, the preferences and the data folder.
  void EndRun() {
    if (root_) engine_.Destroy(root_);
    root_ = nullptr;
    scene_ = nullptr;
    // Gives the engine a frame to complete the destruction while the services the scene was using
    // still exist.
    engine_.RunFrames(1);
    if (web_) web_->OnAppRestart();
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
    engine::AssetBundle::UnloadAllAssetBundles(true);
    Containers::Reset();
    backend_.reset();
    engine::Preferences::SetInstance(nullptr);
    prefs_.reset();
    // The error_code overload reports a failed removal instead of throwing, so a leftover folder
    // does not fail the test. Before the first run the path is empty and nothing is removed.
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

  // Also false while there is no scene or flow, so it can be polled at any point of a run.
  bool Finished() const {
    return scene_ && scene_->Flow() && scene_->Flow()->State() == InitFlow::EState::Finished;
  }
  bool Asked() const { return scene_ && scene_->_init2ButtonPopUp->IsShown(); }

  engine::TestEngine engine_;
  engine::CurlTransport transport_;
  bool pumping_ = false;
  int runs_ = 0;
  std::filesystem::path folder_;
  std::unique_ptr<engine::Preferences> prefs_;
  std::shared_ptr<sdk::backend::LocalBackend> backend_;
  std::shared_ptr<WebRequestSystem> web_;
  std::shared_ptr<RecordingTelemetry> telemetry_;
  engine::GameObject* root_ = nullptr;
  P_InitScene* scene_ = nullptr;
  base::EventHandle restartHook_;
};

TEST_F(InitBundlesStepTest, AsksOnlyAboveTheLimitAndCancellingRestarts) {
  // No bundle size can exceed this limit, so the run downloads unasked and yields the real total
  // from which the next two limits are made.
  StartRun(std::numeric_limits<float>::max());
  ASSERT_TRUE(Finished());
  // The limit is a float, which holds every whole number exactly only up to 16,777,216. The
  // one-byte difference tested below is certain only while the total is no greater than that.
  const int64_t total = scene_->TotalBundlesSize();
  ASSERT_GT(total, 0);
  EXPECT_EQ(telemetry_->names, std::vector<std::string>{"auto"});
  EXPECT_FALSE(scene_->IsProgressShown());

  // Exactly the limit downloads silently.
  StartRun(static_cast<float>(total));
  EXPECT_TRUE(Finished());
  EXPECT_FALSE(Asked());

  // One byte more than the limit asks, naming the readable size, with no close button.
  StartRun(static_cast<float>(total - 1));
  ASSERT_TRUE(Asked());
  const Generic2ButtonsPopupParams* params = scene_->_init2ButtonPopUp->Params();
  ASSERT_NE(params, nullptr);
  EXPECT_NE(params->Message.find(InitUtils::BytesToReadableString(total)), std::string::npos)
      << params->Message;
  EXPECT_EQ(params->ButtonCloseCallback, nullptr);
  // Each run has its own recorder, so the "auto" of the earlier runs is not in this list.
  EXPECT_EQ(telemetry_->names, std::vector<std::string>{"shown"});
  int restarts = 0;
  restartHook_ = GeneralUtils::OnRestart.Add([&] { ++restarts; });
  scene_->_init2ButtonPopUp->button2->OnPointerDown();
  scene_->_init2ButtonPopUp->button2->OnPointerClick();
  engine_.RunFrames(3);
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(Asked());
  // Declining does not let the flow go on. It only raises the restart, which the hook counts here.
  EXPECT_FALSE(Finished());
  EXPECT_EQ(telemetry_->names, (std::vector<std::string>{"shown", "declined"}));
}

TEST_F(InitBundlesStepTest, AcceptingDownloadsWithTheProgressBar) {
  // With a limit of zero, bundles of any size are above it, so the question must come.
  StartRun(0.f);
  ASSERT_TRUE(Asked());
  scene_->_init2ButtonPopUp->button1->OnPointerDown();
  scene_->_init2ButtonPopUp->button1->OnPointerClick();
  // Checked before another frame runs: the click itself has to set the status.
  EXPECT_EQ(scene_->StatusKey(), "loading_downloadingAssetBundles");
  // The bar is sampled on each poll, so the test does not depend on it still being visible at the
  // end. The caption keeps the last text read while it was shown.
  bool progressShown = false;
  std::string caption;
  ASSERT_TRUE(engine_.RunUntil(
      [&] {
        if (scene_->IsProgressShown()) {
          progressShown = true;
          caption = scene_->progressBarPresenter->View()->progressText->Text();
        }
        return Finished();
      },
      10.0));
  EXPECT_TRUE(progressShown);
  // The bar reads the download in bytes, done over total.
  EXPECT_NE(caption.find("B / "), std::string::npos) << caption;
  EXPECT_EQ(caption.substr(caption.size() - 1), "B") << caption;
  EXPECT_TRUE(scene_->BundlesDownloaded());
  EXPECT_EQ(telemetry_->names, (std::vector<std::string>{"shown", "accepted"}));
}

TEST(InitUtilsTest, BytesToReadableStringDividesOnlyWhileTheQuotientStaysAboveOne) {
  // 1024 / 1024 is exactly 1, not above it, so the value stays in bytes, while 2048 gives 2 and
  // moves to KB. In the same way 1048576 stops at 1,024 KB and one byte more reaches MB. The last
  // value, 5,368,709,120, does not fit in 32 bits, so the shift needs int64_t.
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {500, "500.00B"},        {1024, "1,024.00B"}, {2048, "2.00KB"},
      {1048576, "1,024.00KB"}, {1048577, "1.00MB"}, {int64_t{5} << 30, "5.00GB"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(InitUtils::BytesToReadableString(bytes), text) << bytes;
  }
}

}  // namespace
}  // namespace zq
