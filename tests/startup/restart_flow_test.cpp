// The restart on the real scene chain: a fatal failure shows the error popup naming its code;
// closing it goes through CleanUp and Splash back to Init, with the pools and the unique
// instances emptied on the way and built again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backend/assets/ds_cache_asset_bundle.h"
#include "backend/content/ds_cache_content.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "backend/transport/web_request_system.h"
#include "frame/errors/zq_error.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/scenes/client_boot.h"
#include "frame/scenes/i_scene_loader.h"
#include "frame/scenes/splash_manager.h"
#include "frame/utils/streaming_assets_path_helper.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/bundles/asset_bundle_manifest.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/log/log.h"
#include "platform/engine/test_engine.h"
#include "startup/init/p_init_scene.h"
#include "startup/startup_scenes.h"
#include "tests/backend/assets/shipped_bundles.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/uc_show_ui_presenter.h"
#include "ui/manager/ui_manager.h"
#include "ui/popups/p_generic1_button_popup.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {
namespace {

// Boots the client on a test engine with the packed Android bundles and runs it until a wanted
// scene object appears. Boot prepares the project container and the scene chain, and RunUntilInit
// is the checkpoint both before and after a restart. One test follows the popup step by step and
// compares instance counts around the restart, while the other goes through
// RestartThroughTheFatalPopup and compares data held in the project container with data held by
// the unique instances. This state is global to the process, so TearDown has to empty it.
const std::filesystem::path kShipped =
    std::filesystem::path(ZQ_PACKED_BUNDLES_DIR) / "AssetBundle" / "Android";

class RestartFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { StreamingAssetsPathHelper::SetStreamingAssetsFolder(kShipped); }
  void TearDown() override {
    // web_ is null when a test ends before Boot has created it.
    if (web_) web_->OnAppRestart();
    UniqueInstanceLocator::ClearAll();
    // ClearAll is not enough here: the registered builders are dropped as well, so that the next
    // boot starts without those of this one.
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
    UniqueInstanceLocator::UnregisterClassBuilder<ISceneLoader>();
    ObjectPool::Clear();
    Containers::Reset();
    LoggerUtil::ResetForTesting();
    engine::AssetBundle::UnloadAllAssetBundles(true);
    // The folder is set through a static call and outlives the fixture, so it is put back for
    // whatever test runs next.
    StreamingAssetsPathHelper::SetStreamingAssetsFolder("StreamingAssets");
  }

  void Boot() {
    // Shipped bundles are read through the web request system, as on a device.
    web_ = std::make_shared<WebRequestSystem>(WebRequestSystemConfig(), transport_);
    auto project = std::make_shared<di::Container>();
    project->Bind<IWebRequestSystem>().FromInstance(web_);
    // The container is in place before BootClient runs, so the boot finds the web request system
    // already bound.
    Containers::SetProject(project);
    // Transfers move forward when the engine runs its early update. A test that waits for a bundle
    // must therefore run frames; blocking would wait forever.
    engine.AddEarlyUpdate("http", [this] { transport_.Pump(); });
    ClientBootOptions options;
    options.resourcesFolder = std::string(ZQ_SOURCE_DIR) + "/content/resources";
    options.sceneChain.splashVideos = {{"one", 6, 30.0}};
    // The scenes go into the options before BootClient takes them. With an empty step list the
    // Init scene can finish without a backend.
    RegisterStartupScenes(options.sceneChain.scenes, {.initSteps = {}});
    BootClient(engine, options);
    BindStartupStandIns(*Containers::Project());
  }

  bool RunUntilInit() {
    return engine.RunUntil(
        [] {
          // Init is absent while Splash, Loading or PreInit is up, so null just means keep
          // running. An Init scene that exists but is not yet initialized does not count either.
          auto* init = engine::FindObjectOfType<P_InitScene>();
          return init && init->IsInitialized();
        },
        10.0);
  }

  // The fatal error handler's popup, closed by its button: the restart a player goes through.
  void RestartThroughTheFatalPopup() {
    GeneralUtils::DefaultFatalErrorHandler(
        ZqError(ZqErrorCode::ExecuteCloudScriptError, "the function failed"));
    P_Generic1ButtonPopup* popup = nullptr;
    // The predicate stores the popup as it finds it, so the pointer is set once the wait succeeds.
    // A fatal assertion here leaves this helper only, which is why the caller wraps it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(engine.RunUntil(
        [&] { return (popup = engine::FindObjectOfType<P_Generic1ButtonPopup>()) != nullptr; },
        2.0));
    ASSERT_TRUE(popup->button);
    popup->button->OnPointerDown();
    popup->button->OnPointerClick();
    // Splash must be seen first. The old Init scene is still initialized when the button is
    // clicked, so calling RunUntilInit straight away could succeed on it before any restart had
    // happened.
    ASSERT_TRUE(
        engine.RunUntil([] { return engine::FindObjectOfType<SplashManager>() != nullptr; }, 5.0));
    ASSERT_TRUE(RunUntilInit());
  }

  // Members are built from top to bottom and destroyed in reverse: the log capture exists before
  // the engine starts and outlives it, and web_ is released before the transport_ it was given.
  engine::Log::Capture capture;
  engine::TestEngine engine;
  engine::CurlTransport transport_;
  std::shared_ptr<WebRequestSystem> web_;
};

TEST_F(RestartFlowTest, TheFatalPopupNamesTheCodeAndClosingItRestartsToInitWithEverythingRebuilt) {
  Boot();
  ASSERT_TRUE(RunUntilInit());
  testing::RegisterShippedBundles(kShipped);
  // Held as a Ref and not as a raw pointer, because it has to be tested after the restart has
  // destroyed the manager; a Ref then reads as false.
  engine::Ref<UIManager> firstManager = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  ASSERT_TRUE(firstManager);

  GeneralUtils::DefaultFatalErrorHandler(
      ZqError(ZqErrorCode::ExecuteCloudScriptError, "the function failed"));
  P_Generic1ButtonPopup* popup = nullptr;
  ASSERT_TRUE(engine.RunUntil(
      [&] { return (popup = engine::FindObjectOfType<P_Generic1ButtonPopup>()) != nullptr; }, 2.0));
  ASSERT_TRUE(popup->message);
  EXPECT_NE(popup->message->Text().find("ExecuteCloudScriptError"), std::string::npos)
      << popup->message->Text();
  // The button is shown and so is the close button: closing it either way restarts.
  EXPECT_TRUE(popup->ButtonShown());
  EXPECT_TRUE(popup->CloseShown());
  ASSERT_TRUE(popup->buttonCanvasGroup);
  EXPECT_EQ(popup->buttonCanvasGroup->Alpha(), 1.f);
  // Two more frames give the open popup time to log a complaint about how it was created before
  // the log is searched.
  engine.RunFrames(2);
  EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "not created using the Pool"));

  // The counts are taken with the popup still open and serve as the reference for the checks at
  // Splash and at the second Init.
  const size_t instancesBefore = UniqueInstanceLocator::InstanceCount();
  const size_t sceneComponentsBefore = UniqueInstanceLocator::SceneComponentCount();
  EXPECT_GT(instancesBefore, 0u);
  EXPECT_GE(sceneComponentsBefore, 1u);
  // Parks exactly one object in the pool, so that a count of zero at Splash proves the pool was
  // emptied and not merely unused.
  ObjectPool::Get<Generic2ButtonsPanelParams>()->ForceRecycle();
  EXPECT_EQ(ObjectPool::ParkedCount<Generic2ButtonsPanelParams>(), 1u);

  ASSERT_TRUE(popup->button);
  popup->button->OnPointerDown();
  popup->button->OnPointerClick();

  // CleanUp empties everything; Splash is the first scene of the next pass.
  ASSERT_TRUE(
      engine.RunUntil([] { return engine::FindObjectOfType<SplashManager>() != nullptr; }, 5.0));
  EXPECT_FALSE(firstManager);
  EXPECT_EQ(UniqueInstanceLocator::PeekSceneComponent<UIManager>(), nullptr);
  EXPECT_EQ(ObjectPool::ParkedCount<Generic2ButtonsPanelParams>(), 0u);
  // Fewer, not zero: Splash is already running, and the new pass may have created instances of its
  // own.
  EXPECT_LT(UniqueInstanceLocator::InstanceCount(), instancesBefore);

  ASSERT_TRUE(RunUntilInit());
  UIManager* secondManager = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  ASSERT_NE(secondManager, nullptr);
  EXPECT_FALSE(GeneralUtils::IsRestartPending());
  // The same count as before the restart means the scene components were replaced, not added
  // beside the old ones.
  EXPECT_EQ(UniqueInstanceLocator::SceneComponentCount(), sceneComponentsBefore);
  EXPECT_EQ(engine::FindObjectOfType<P_Generic1ButtonPopup>(), nullptr);
}

// What the server sent once (the compatible revision, the season, the announcements) lives in
// the project container and is still there after a restart; what the unique instances held
// (unlocked modes, the match being played) is built again empty.
TEST_F(RestartFlowTest, TheProjectContainersCachesOutliveARestartAndTheUniqueInstancesDoNot) {
  Boot();
  ASSERT_TRUE(RunUntilInit());
  testing::RegisterShippedBundles(kShipped);

  // These handles are kept across the restart so that the later comparison is one of identity, not
  // just of equal contents.
  auto serverData = Containers::Resolve<IDS_Cache_ServerData>();
  auto announcements = Containers::Resolve<IR_Announcements>();
  serverData->SetCompatibleVersionServer(12);
  serverData->SetCurrentSeason("2025");
  Server::AnnouncementsData data;
  data.read.resize(1);
  data.read[0].id = "read";
  data.notRead.forceShow.resize(1);
  data.notRead.forceShow[0].id = "shown";
  data.notRead.onDemand.resize(1);
  data.notRead.onDemand[0].id = "later";
  announcements->SetAnnouncementsData(data);
  ObjectPool::Get<R_PlayerUnlocks>()->SetGameMode("tours");
  ObjectPool::Get<R_GameState>()->SetIsPlayingMatch(true);
  // A second Get sees the value set through the first, so both reach the same R_GameState. Without
  // this check, the false after the restart would prove nothing.
  ASSERT_TRUE(ObjectPool::Get<R_GameState>()->IsPlayingMatch());

  ASSERT_NO_FATAL_FAILURE(RestartThroughTheFatalPopup());

  // The same instances, bound once for the process.
  EXPECT_EQ(Containers::Resolve<IDS_Cache_ServerData>(), serverData);
  EXPECT_EQ(Containers::Resolve<IR_Announcements>(), announcements);
  EXPECT_EQ(serverData->CompatibleVersionServer(), 12);
  EXPECT_EQ(serverData->CurrentSeason(), "2025");
  std::vector<std::string> ids;
  for (const auto& a : announcements->GetAllAnnouncements()) ids.push_back(a->AnnouncementId());
  // The list comes out as forced, then on demand, then read, although the read entry was filled in
  // first.
  EXPECT_EQ(ids, (std::vector<std::string>{"shown", "later", "read"}));
  EXPECT_TRUE(announcements->GetAnyPendingAnnouncementToRead());

  EXPECT_FALSE(ObjectPool::Get<R_GameState>()->IsPlayingMatch());
  // Starts with a dummy entry, so an empty list at the end shows that the success callback ran and
  // delivered no modes. If it had not run, "not read" would still be there.
  std::vector<std::string> modes{"not read"};
  ObjectPool::Get<R_PlayerUnlocks>()->GetGameModes().OnSuccess(
      [&](const std::vector<std::string>& m) { modes = m; });
  EXPECT_TRUE(modes.empty());
}

}  // namespace
}  // namespace zq
