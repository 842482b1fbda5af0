#include "startup/composition/project_context_installer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "account/device_link/facebook_system.h"
#include "account/notifications/gacha_local_notification_manager.h"
#include "account/plx/i_authentication_system.h"
#include "account/plx/i_legal_conditions_system.h"
#include "account/plx/i_legal_consents_system.h"
#include "analytics/app_center/app_center_analytics_service.h"
#include "analytics/appsflyer/appsflyer_service.h"
#include "analytics/firebase/firebase_analytics_service.h"
#include "analytics/live_ops/scale_sdk_service.h"
#include "analytics/playfab/playfab_analytics_service.h"
#include "backend/catalog/ds_cache_catalog_units.h"
#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/offers/ds_cache_offers.h"
#include "backend/user/i_device_link_system.h"
#include "economy/claims/claim_manager.h"
#include "economy/claims/uc_claim_completed.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/currencies/uc_modify_currency.h"
#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/storage/i_local_storage.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "frame/time/i_server_time_system.h"
#include "match/engine/gameplay/server_unit_to_unit_parser.h"
#include "platform/di/factory.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/log/log.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/ads/local_rewarded_video_ads.h"
#include "platform/sdk/analytics/attribution/local_attribution.h"
#include "platform/sdk/analytics/crashes/local_crash_reporting.h"
#include "platform/sdk/analytics/events/local_event_log.h"
#include "platform/sdk/analytics/liveops/local_live_ops.h"
#include "platform/sdk/analytics/tracking/local_event_tracking.h"
#include "platform/sdk/notifications/local_device_notifications.h"
#include "platform/sdk/notifications/local_push_messaging.h"
#include "platform/sdk/purchases/local_store_purchasing.h"
#include "platform/sdk/social/local_social_login.h"
#include "records/tour_records.h"
#include "screens/home/banners.h"
#include "startup/composition/app_center_behavior.h"
#include "startup/composition/composition_signals.h"
#include "startup/composition/init_services.h"
#include "store/iap/iap_popups.h"
#include "store/iap/iap_system.h"
#include "store/packs/store_pack_entity_repository.h"
#include "store/stores/i_iap_config_sink.h"
#include "store/stores/i_store_listing_sink.h"
#include "ui/manager/i_tutorial_manager.h"
#include "ui/manager/uc_show_window.h"

namespace zq {
namespace {

// Logger settings with every tag on (entries follow the order of the tags).
std::string AllTagsOn() {
  std::string entries;
  for (int i = 0; i < kLoggerTagsCount; ++i) {
    if (!entries.empty()) entries += ",";
    entries +=
        R"({"Tag":"t","Color":[1,1,1,1],"Error":true,"Warning":true,"Log":true,"Verbose":false})";
  }
  return R"({"LoggerPropertiesEntries":[)" + entries + "]}";
}

// The keys the SDK tests start with.
constexpr const char* kDeveloperKey = "TestAttributionKey0001";
constexpr const char* kAppSecret = "test-crash-reporting-secret";
constexpr const char* kLiveOpsToken = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ0ZXN0In0.c2lnbmF0dXJl";

sdk::SdkSettings TestSdkSettings() {
  sdk::SdkSettings settings;
  settings.Attribution.DeveloperKey = kDeveloperKey;
  settings.Attribution.AppleAppId = "1000000009";
  settings.Attribution.IsDebug = true;
  settings.CrashReporting.AppSecret = kAppSecret;
  settings.LiveOps.PackageIdentifier = "com.zq.test";
  settings.LiveOps.AccessToken = kLiveOpsToken;
  settings.Social.AppId = "social-app";
  settings.Push.SenderId = "sender-1";
  return settings;
}

template <class Local, class Contract>
std::shared_ptr<Local> ResolveLocal(di::Container& c) {
  return std::dynamic_pointer_cast<Local>(c.Resolve<Contract>());
}

class ProjectContextInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Forget();
    LoggerUtil::Backend backend;
    backend.write = [this](ELogUtilType, const std::string& line, const void*) {
      lines_.push_back(line);
    };
    backend.loadResource = [](std::string_view) -> std::optional<std::string> {
      return AllTagsOn();
    };
    LoggerUtil::SetBackend(backend);
  }
  void TearDown() override {
    Forget();
    engine::Log::SetEnabled(true);
    LoggerUtil::SetBackend({});
    LoggerUtil::ResetForTesting();
  }
  static void Forget() {
    Containers::Reset();
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
  }

  // The lines of services starting, in order, without their details.
  std::vector<std::string> StartLines() const {
    std::vector<std::string> out;
    for (const std::string& line : lines_) {
      for (const char* word : {"Started ", "Initialized "}) {
        const size_t at = line.find(word);
        if (at == std::string::npos) continue;
        std::string name = line.substr(at);
        name = name.substr(0, name.find(' ', std::string(word).size()));
        out.push_back(name);
      }
    }
    return out;
  }

  // A container built with the test SDK keys (and optionally other settings).
  static std::shared_ptr<di::Container> BuildWithKeys(ProjectContextSettings settings = {}) {
    if (!settings.sdkSettings) settings.sdkSettings = TestSdkSettings();
    return ProjectContextInstaller::Build(std::move(settings));
  }

  bool AnyLineContains(const std::string& text) const {
    for (const std::string& line : lines_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  engine::TestEngine engine_;
  std::vector<std::string> lines_;
};

TEST_F(ProjectContextInstallerTest, NonLazyServicesStartAndInitialiseInTheirOrder) {
  std::shared_ptr<di::Container> project = ProjectContextInstaller::Build();
  EXPECT_EQ(Containers::Project(), project.get());
  // The storefront is made while installing (the account link's installer asks for it); the
  // analytics reporters and the account link when installation ends, in binding order; then the
  // two notification managers are initialised.
  EXPECT_EQ(StartLines(), (std::vector<std::string>{
                              "Started FacebookSystem",
                              "Started PlayFabAnalyticsService",
                              "Started AppsFlyerService",
                              "Started FirebaseAnalyticsService",
                              "Started AppCenterAnalyticsService",
                              "Started ScaleSdkService",
                              "Started DeviceLinkPlayFabSystem",
                              "Initialized GachaLocalNotificationManager",
                              "Initialized EnergyLocalNotificationManager",
                          }));
  // The log switch ran.
  EXPECT_FALSE(engine::Log::Enabled());
}

TEST_F(ProjectContextInstallerTest, EventsFiredAfterInstallationReachEveryReporter) {
  std::shared_ptr<di::Container> project = ProjectContextInstaller::Build();
  auto dispatcher = project->Resolve<ITelemetryDispatcher>();
  dispatcher->Dispatch(LoginTelemetryEvent("player"));
  dispatcher->Dispatch(OpenScreenTelemetryEvent("Splash", ""));

  using Names = std::vector<std::string>;
  auto attribution =
      ResolveLocal<sdk::attribution::LocalAttribution, sdk::attribution::IAttribution>(*project);
  auto eventLog = ResolveLocal<sdk::analytics::LocalEventLog, sdk::analytics::IEventLog>(*project);
  auto tracking =
      ResolveLocal<sdk::analytics::LocalEventTracking, sdk::analytics::IEventTracking>(*project);
  auto liveOps = ResolveLocal<sdk::liveops::LocalLiveOps, sdk::liveops::ILiveOps>(*project);
  Names attributed;
  for (const auto& e : attribution->Events()) attributed.push_back(e.EventName);
  Names logged;
  for (const auto& e : eventLog->Events()) logged.push_back(e.Name);
  Names tracked;
  for (const auto& e : tracking->Events()) tracked.push_back(e.Name);
  EXPECT_EQ(attributed, Names{"af_login"});
  EXPECT_EQ(logged, (Names{"login", "openScreen"}));
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_TRUE(tracked[0].starts_with("Qrv.Apps.") && tracked[0].ends_with(".ScreenView"));
  EXPECT_EQ(liveOps->UserIds(), Names{"player"});
  EXPECT_EQ(project->Resolve<PlayFabAnalyticsService>()->Subscriptions(), 26u);
  EXPECT_EQ(project->Resolve<AppsFlyerService>()->Subscriptions(), 11u);
  EXPECT_EQ(project->Resolve<FirebaseAnalyticsService>()->Subscriptions(), 13u);
  EXPECT_EQ(project->Resolve<AppCenterAnalyticsService>()->Subscriptions(), 2u);
  EXPECT_EQ(project->Resolve<ScaleSdkService>()->Subscriptions(), 2u);
}

TEST_F(ProjectContextInstallerTest, LocatorAndContainerHandOutTheSameServices) {
  std::shared_ptr<di::Container> project = ProjectContextInstaller::Build();
  EXPECT_EQ(project->Resolve<IServerTimeSystem>(),
            UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>());
  EXPECT_EQ(project->Resolve<ILocalizationManager>(),
            UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>());
  EXPECT_EQ(project->Resolve<di::Factory<ILocalizationManager>>()->Create(),
            UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>());
  EXPECT_EQ(project->Resolve<EngineCallbacksSystem>().get(),
            UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>());
  EXPECT_EQ(project->Resolve<IServerUnitToUnitParser>(),
            project->Resolve<IServerUnitToUnitParser>());
  auto album = project->Resolve<IDS_Cache_AlbumCatalog>();
  auto units = project->Resolve<IDS_Cache_CatalogUnits>();
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_CatalogUnits>();
  EXPECT_EQ(static_cast<IDS_Cache_AlbumCatalog*>(cache.get()), album.get());
  EXPECT_EQ(static_cast<IDS_Cache_CatalogUnits*>(cache.get()), units.get());
  // Singles are one object per container.
  EXPECT_EQ(project->Resolve<ILocalStorage>(), project->Resolve<ILocalStorage>());
  EXPECT_EQ(project->Resolve<BannerConfigurationFactory>(),
            project->Resolve<BannerConfigurationFactory>());
}

TEST_F(ProjectContextInstallerTest, ProjectSignalsNeedNoSubscriber) {
  std::shared_ptr<di::Container> project = ProjectContextInstaller::Build();
  auto bus = project->Resolve<di::SignalBus>();
  std::vector<std::string> warnings;
  bus->SetMissingSubscriberHandler([&](const std::string& m) { warnings.push_back(m); });
  bus->Fire(LineUpUpdatedSignal{});
  bus->Fire(CompatibleVersionChangedSignal{});
  bus->Fire(ScaleRatioBackgroundSignal{});
  EXPECT_TRUE(warnings.empty());
}

TEST_F(ProjectContextInstallerTest, TeardownDisposesAndUnbindsEverything) {
  auto project = std::make_shared<di::Container>();
  ProjectContextInstaller installer(project, {});
  installer.InstallBindings();
  project->FinishInstall();
  // The gacha reminder manager listens once started and no more once disposed.
  auto gacha = std::dynamic_pointer_cast<GachaLocalNotificationManager>(
      project->Resolve<IGachaLocalNotificationManager>());
  ASSERT_TRUE(gacha);
  auto device = ResolveLocal<sdk::notifications::LocalDeviceNotifications,
                             sdk::notifications::ILocalNotifications>(*project);
  auto timedRewards = UniqueInstanceLocator::GetClass<DS_Cache_TimedRewards>();
  Server::TimedReward daily;
  daily.rewardType = Server::ETimedGachaTypes::Daily;
  daily.secondsToWait = 60;
  timedRewards->OnTimedRewardCollected.Raise(daily);
  EXPECT_EQ(device->Pending().size(), 1u);
  installer.Teardown();
  daily.secondsToWait = 120;
  timedRewards->OnTimedRewardCollected.Raise(daily);
  ASSERT_EQ(device->Pending().size(), 1u);
  EXPECT_EQ(device->Pending().begin()->second.Params.DelaySeconds, 60);
  EXPECT_FALSE(project->HasBinding<ILocalStorage>());
  EXPECT_FALSE(project->HasBinding<ITelemetryObserver>());
}

TEST_F(ProjectContextInstallerTest, TheWebRequestSystemIsInstalledBeforeTheAccountLinkAsksForIt) {
  std::vector<std::string> order;
  ProjectContextSettings settings;
  settings.switchEngineLogOff = false;
  settings.installWebRequestSystem = [&](di::Container& c) {
    // Storage is bound by now; the account link is not yet.
    order.push_back(c.HasBinding<ILocalStorage>() ? "storage" : "no storage");
    order.push_back(c.HasBinding<IDeviceLinkSystem>() ? "link" : "no link");
  };
  ProjectContextInstaller::Build(std::move(settings));
  EXPECT_EQ(order, (std::vector<std::string>{"storage", "no link"}));
  EXPECT_TRUE(engine::Log::Enabled());
}

TEST_F(ProjectContextInstallerTest, StepsBeforeTheWebRequestSystemAreBoundAndLaterOnesAreNot) {
  std::vector<std::string> bound;
  std::vector<std::string> unbound;
  ProjectContextSettings settings;
  settings.installWebRequestSystem = [&](di::Container& c) {
    auto note = [&](bool has, const char* name) { (has ? bound : unbound).push_back(name); };
    note(c.HasBinding<ILocalStorage>(), "storage");
    note(c.HasBinding<IClaimCompletedManager>(), "claims");
    note(c.HasBinding<sdk::notifications::ILocalNotifications>(), "local notifications");
    note(c.HasBinding<sdk::ads::IRewardedVideoAds>(), "rewarded videos");
    note(c.HasBinding<sdk::purchases::IStorePurchasing>(), "store purchases");
    note(c.HasBinding<IAuthenticationSystem>(), "authentication");
    note(c.HasBinding<sdk::attribution::IAttribution>(), "attribution");
    note(c.HasBinding<sdk::social::ISocialLogin>(), "social login");
    note(c.HasBinding<AppCenterBehavior>(), "crash-reporting start-up");
  };
  std::shared_ptr<di::Container> project = BuildWithKeys(std::move(settings));
  EXPECT_EQ(bound, (std::vector<std::string>{"storage", "claims", "local notifications",
                                             "rewarded videos", "store purchases"}));
  EXPECT_EQ(unbound, (std::vector<std::string>{"authentication", "attribution", "social login",
                                               "crash-reporting start-up"}));
  EXPECT_TRUE(project->HasBinding<IAuthenticationSystem>());
  EXPECT_TRUE(project->HasBinding<ILegalConsentsSystem>());
  EXPECT_TRUE(project->HasBinding<ILegalConditionsSystem>());
  EXPECT_TRUE(project->HasBinding<AppCenterBehavior>());
}

TEST_F(ProjectContextInstallerTest, EveryVendorSdkIsOnePlatformStandInBehindItsInterface) {
  std::shared_ptr<di::Container> project = BuildWithKeys();
  di::Container& c = *project;
  auto same = [&](auto local, auto again) {
    EXPECT_TRUE(local);
    EXPECT_EQ(local, again);
  };
  using namespace sdk;
  same(
      ResolveLocal<notifications::LocalDeviceNotifications, notifications::ILocalNotifications>(c),
      ResolveLocal<notifications::LocalDeviceNotifications, notifications::ILocalNotifications>(c));
  same(ResolveLocal<ads::LocalRewardedVideoAds, ads::IRewardedVideoAds>(c),
       ResolveLocal<ads::LocalRewardedVideoAds, ads::IRewardedVideoAds>(c));
  same(ResolveLocal<purchases::LocalStorePurchasing, purchases::IStorePurchasing>(c),
       ResolveLocal<purchases::LocalStorePurchasing, purchases::IStorePurchasing>(c));
  same(ResolveLocal<analytics::LocalEventLog, analytics::IEventLog>(c),
       ResolveLocal<analytics::LocalEventLog, analytics::IEventLog>(c));
  same(ResolveLocal<attribution::LocalAttribution, attribution::IAttribution>(c),
       ResolveLocal<attribution::LocalAttribution, attribution::IAttribution>(c));
  same(ResolveLocal<crashes::LocalCrashReporting, crashes::ICrashReporting>(c),
       ResolveLocal<crashes::LocalCrashReporting, crashes::ICrashReporting>(c));
  same(ResolveLocal<analytics::LocalEventTracking, analytics::IEventTracking>(c),
       ResolveLocal<analytics::LocalEventTracking, analytics::IEventTracking>(c));
  same(ResolveLocal<liveops::LocalLiveOps, liveops::ILiveOps>(c),
       ResolveLocal<liveops::LocalLiveOps, liveops::ILiveOps>(c));
  same(ResolveLocal<social::LocalSocialLogin, social::ISocialLogin>(c),
       ResolveLocal<social::LocalSocialLogin, social::ISocialLogin>(c));
  same(ResolveLocal<notifications::LocalPushMessaging, notifications::IPushMessaging>(c),
       ResolveLocal<notifications::LocalPushMessaging, notifications::IPushMessaging>(c));
}

TEST_F(ProjectContextInstallerTest, TheReportersStartTheirSdksWithTheKeysOfTheSettings) {
  std::shared_ptr<di::Container> project = BuildWithKeys();
  auto attribution =
      ResolveLocal<sdk::attribution::LocalAttribution, sdk::attribution::IAttribution>(*project);
  auto liveOps = ResolveLocal<sdk::liveops::LocalLiveOps, sdk::liveops::ILiveOps>(*project);
  auto eventLog = ResolveLocal<sdk::analytics::LocalEventLog, sdk::analytics::IEventLog>(*project);
  auto social = ResolveLocal<sdk::social::LocalSocialLogin, sdk::social::ISocialLogin>(*project);
  // Asked while the container finished installing.
  EXPECT_TRUE(attribution->DeveloperKeyIs(kDeveloperKey));
  // The attribution SDK's app id is the application's package identifier.
  EXPECT_EQ(attribution->AppId(), "com.zq.test");
  EXPECT_TRUE(attribution->IsDebug());
  EXPECT_EQ(attribution->InitRequests(), 1);
  EXPECT_EQ(attribution->CallbackObjectName(), AppsFlyerService::kCallbackObjectName);
  EXPECT_EQ(liveOps->Configurations(), 1);
  EXPECT_EQ(liveOps->PackageIdentifier(), "com.zq.test");
  EXPECT_TRUE(liveOps->IsStarted());
  EXPECT_EQ(eventLog->DependencyChecks(), 1);
  EXPECT_FALSE(eventLog->CollectionEnabled());
  // The storefront only keeps its configuration: it neither starts nor logs in.
  EXPECT_EQ(social->InitRequests(), 0);
  EXPECT_TRUE(social->LoginRequests().empty());
  // The SDKs answer on a later frame.
  EXPECT_FALSE(attribution->IsInitialized());
  engine_.RunFrames(2);
  EXPECT_TRUE(attribution->IsInitialized());
  EXPECT_TRUE(eventLog->CollectionEnabled());
  // No key reaches the log.
  for (const char* secret : {kDeveloperKey, kAppSecret, kLiveOpsToken}) {
    EXPECT_FALSE(AnyLineContains(secret)) << secret;
  }
}

TEST_F(ProjectContextInstallerTest, SdksWithoutKeysStayOffAndSaySo) {
  ProjectContextSettings settings;
  settings.sdkSettings = sdk::SdkSettings{};
  std::shared_ptr<di::Container> project = ProjectContextInstaller::Build(std::move(settings));
  auto attribution =
      ResolveLocal<sdk::attribution::LocalAttribution, sdk::attribution::IAttribution>(*project);
  engine_.RunFrames(2);
  EXPECT_FALSE(attribution->IsInitialized());
  EXPECT_FALSE(project->Resolve<sdk::liveops::ILiveOps>()->IsStarted());
  EXPECT_TRUE(AnyLineContains("no developer key configured"));
  EXPECT_TRUE(AnyLineContains("the live-operations SDK did not start"));
  EXPECT_TRUE(AnyLineContains("The attribution SDK did not start"));
  // Without the crash-reporting secret the hub stays off, and its tracked events are not sent.
  EXPECT_FALSE(project->Resolve<AppCenterBehavior>()->StartIfNeeded());
  auto tracking =
      ResolveLocal<sdk::analytics::LocalEventTracking, sdk::analytics::IEventTracking>(*project);
  tracking->TrackEvent("screen", {});
  EXPECT_FALSE(tracking->Events().back().Sent);
}

TEST_F(ProjectContextInstallerTest, ReadsTheSdkSettingsResourceWhenNoneAreGiven) {
  // No resource is registered here: one error line, and the SDKs start without keys.
  std::shared_ptr<di::Container> project = ProjectContextInstaller::Build();
  EXPECT_TRUE(AnyLineContains("SDK settings could not be read"));
  EXPECT_FALSE(project->Resolve<sdk::liveops::ILiveOps>()->IsStarted());
}

// The start-up's finish step starts the hub through the Init scene's use case, once however
// often a restart passes it again.
TEST_F(ProjectContextInstallerTest, TheStartUpStartsTheCrashReportingHubOnce) {
  std::shared_ptr<di::Container> project = BuildWithKeys();
  auto hub =
      ResolveLocal<sdk::crashes::LocalCrashReporting, sdk::crashes::ICrashReporting>(*project);
  ASSERT_FALSE(hub->IsStarted());
  InitServices services;
  services.InitializeAppCenter();
  services.InitializeAppCenter();
  EXPECT_TRUE(hub->IsStarted());
  EXPECT_EQ(hub->StartRequests(), 1);
  EXPECT_TRUE(AnyLineContains("App analytics started"));
}

TEST_F(ProjectContextInstallerTest, TheCrashReportingComponentStartsTheHubOnce) {
  std::shared_ptr<di::Container> project = BuildWithKeys();
  auto hub =
      ResolveLocal<sdk::crashes::LocalCrashReporting, sdk::crashes::ICrashReporting>(*project);
  auto tracking =
      ResolveLocal<sdk::analytics::LocalEventTracking, sdk::analytics::IEventTracking>(*project);
  auto behavior = project->Resolve<AppCenterBehavior>();
  EXPECT_EQ(behavior, project->Resolve<AppCenterBehavior>());
  // Nothing starts the hub while installing: the Init scene does.
  EXPECT_FALSE(hub->IsStarted());
  tracking->TrackEvent("before", {});
  EXPECT_TRUE(behavior->StartIfNeeded());
  EXPECT_TRUE(behavior->StartIfNeeded());
  EXPECT_EQ(hub->StartRequests(), 1);
  EXPECT_TRUE(hub->Runs(sdk::crashes::Service::Analytics));
  EXPECT_TRUE(hub->Runs(sdk::crashes::Service::Crashes));
  tracking->TrackEvent("after", {});
  ASSERT_EQ(tracking->Events().size(), 2u);
  EXPECT_FALSE(tracking->Events()[0].Sent);
  EXPECT_TRUE(tracking->Events()[1].Sent);
}

TEST_F(ProjectContextInstallerTest, TheStorefrontAnswersFromTheSocialLogin) {
  std::shared_ptr<di::Container> project = BuildWithKeys();
  auto storefront = project->Resolve<IStorefrontSystem>();
  EXPECT_FALSE(storefront->IsTheUserLoggedIn());
  auto social = ResolveLocal<sdk::social::LocalSocialLogin, sdk::social::ISocialLogin>(*project);
  bool started = false;
  storefront->Initialize([&] { started = true; }, [] {});
  engine_.RunUntil([&] { return started; }, 1.f);
  social->LogInAlready();
  EXPECT_TRUE(storefront->IsTheUserLoggedIn());
  auto facebook = std::dynamic_pointer_cast<FacebookSystem>(storefront);
  ASSERT_TRUE(facebook);
  EXPECT_EQ(facebook->GetConfiguration().Permissions,
            (std::vector<std::string>{"public_profile", "email"}));
}

TEST_F(ProjectContextInstallerTest, ThePurchaseSystemShowsItsPopupsAndHandsItsProductsToThePacks) {
  std::shared_ptr<di::Container> project = BuildWithKeys();
  EXPECT_TRUE(std::dynamic_pointer_cast<IapPopups>(project->Resolve<IIapPopups>()));
  EXPECT_TRUE(std::dynamic_pointer_cast<IapSystem>(project->Resolve<IIapSystem>()));
  auto packs = project->Resolve<StorePackEntityRepository>();
  EXPECT_EQ(
      std::dynamic_pointer_cast<StorePackEntityRepository>(project->Resolve<IIapConfigSink>()),
      packs);
  EXPECT_EQ(
      std::dynamic_pointer_cast<StorePackEntityRepository>(project->Resolve<IStoreListingSink>()),
      packs);
}

TEST_F(ProjectContextInstallerTest, OneClaimManagerServesItsThreeContractsWithTheGivenGroups) {
  ProjectContextSettings settings;
  ClaimPaths paths;
  paths.insert({"Unit", {"nav_squad"}});
  paths.insert({"Gacha", {"nav_shop"}});
  settings.claimPaths = paths;
  std::shared_ptr<di::Container> project = BuildWithKeys(std::move(settings));
  auto completed = project->Resolve<IClaimCompletedManager>();
  auto manager = std::dynamic_pointer_cast<ClaimManager>(completed);
  ASSERT_TRUE(manager);
  EXPECT_EQ(dynamic_cast<ClaimManager*>(project->Resolve<IClaimableManager>().get()),
            manager.get());
  EXPECT_EQ(dynamic_cast<ClaimManager*>(project->Resolve<IAddClaimManager>().get()), manager.get());
  std::vector<std::string> groups;
  for (const auto& [group, members] : manager->State().claimPaths) groups.push_back(group);
  EXPECT_EQ(groups, (std::vector<std::string>{"Unit", "Gacha"}));
  // The claim-completed use case is a new one per resolve.
  EXPECT_NE(project->Resolve<IUC_ClaimCompleted>(), project->Resolve<IUC_ClaimCompleted>());
}

TEST_F(ProjectContextInstallerTest, PooledBindingsHandOutPooledObjects) {
  std::shared_ptr<di::Container> project = BuildWithKeys();
  // Two resolves without a recycle in between are two objects.
  auto first = project->Resolve<IUC_ModifyCurrency>();
  auto second = project->Resolve<IUC_ModifyCurrency>();
  EXPECT_TRUE(first);
  EXPECT_NE(first, second);
  EXPECT_NE(project->Resolve<IUC_ShowWindow>(), project->Resolve<IUC_ShowWindow>());
  auto currency = project->Resolve<IUC_GetPlayerCurrency>();
  EXPECT_TRUE(currency);
  EXPECT_NE(currency, project->Resolve<IUC_GetPlayerCurrency>());
  // The tours caller is built by its registered pool builder.
  EXPECT_TRUE((ObjectPool::GetRegisteredObject<
               ICOM_CallMethodOnServer<Server::GetAvailableToursErrorResponse>>()));
}

}  // namespace
}  // namespace zq
