#include "startup/composition/project_context_installer.h"

#include <string>
#include <utility>
#include <vector>

#include "account/device/initialize_device_info.h"
#include "account/device_link/device_link_play_fab_system.h"
#include "account/device_link/facebook_system.h"
#include "account/notifications/energy_local_notification_manager.h"
#include "account/notifications/gacha_local_notification_manager.h"
#include "account/notifications/local_notification_manager.h"
#include "account/notifications/schedule_local_notifications_android.h"
#include "account/plx/plx_installer.h"
#include "account/profile/uc_set_user_profile_language.h"
#include "account/push/uc_register_push_notifications.h"
#include "analytics/app_center/app_center_analytics_service.h"
#include "analytics/appsflyer/appsflyer_service.h"
#include "analytics/firebase/firebase_analytics_service.h"
#include "analytics/live_ops/scale_sdk_service.h"
#include "analytics/playfab/playfab_analytics_service.h"
#include "analytics/tracking/tracking_commands_installer.h"
#include "analytics/user_state/telemetry_user_state_installer.h"
#include "backend/assets/i_streaming_assets_facade.h"
#include "backend/catalog/ds_cache_catalog_units.h"
#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/version_adapter.h"
#include "backend/competitions/r_tours.h"
#include "backend/game_state/ds_cache_device_info.h"
#include "backend/transport/i_web_request_system.h"
#include "backend/user/ds_cache_user_data.h"
#include "economy/claims/claims_installer.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/currencies/uc_modify_currency.h"
#include "economy/match/caches_match_data_source.h"
#include "frame/audio/audio_service_installer.h"
#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/errors/fatal_error_hook.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/localization/localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/pool/pool_adapter.h"
#include "frame/storage/i_json_serializer.h"
#include "frame/storage/i_local_storage.h"
#include "frame/storage/player_pref_storage_installer.h"
#include "frame/telemetry/telemetry_installer.h"
#include "frame/time/i_server_time_system.h"
#include "frame/time/server_time_installer.h"
#include "frame/utils/log_system_installer.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/device/application.h"
#include "platform/engine/prefs/preferences.h"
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
#include "startup/composition/claim_groups_config.h"
#include "startup/composition/composition_signals.h"
#include "startup/init/data_caches_installer.h"
#include "store/ads/appodeal_advertisement_manager.h"
#include "store/iap/iap_popups.h"
#include "store/iap/iap_system.h"
#include "store/iap/playfab_apple_store_receipt_validator.h"
#include "store/iap/playfab_google_store_receipt_validator.h"
#include "store/packs/store_pack_entity_repository.h"
#include "store/stores/store_service.h"
#include "tutorial/tutorial_installer.h"
#include "ui/effects/gleam_effect_factory.h"
#include "ui/fitting/i_get_device_letterboxing.h"
#include "ui/input/input_helper.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/uc_show_window.h"
#include "ui/navigation/uc_update_swipe_navigation.h"

namespace zq {

namespace {
// The object pool's builders outlive every container and cannot be registered twice.
bool poolBuildersRegistered = false;

// The permissions the storefront login asks for.
const std::vector<std::string> kStorefrontPermissions{"public_profile", "email"};

sdk::SdkSettings LoadSdkSettings() {
  auto loaded = sdk::SdkSettings::Load();
  if (!loaded) {
    LoggerUtil::LogError(LoggerTags::Default,
                         "SDK settings could not be read ({0}); the SDKs start without keys",
                         loaded.Error().ToString());
    return {};
  }
  return std::move(loaded).Value();
}

ClaimPaths LoadClaimPaths() {
  auto loaded = ClaimGroupsConfig::Load();
  if (!loaded) {
    LoggerUtil::LogError(LoggerTags::Default,
                         "Claim groups could not be read ({0}); no claim group is known",
                         loaded.Error().ToString());
    return {};
  }
  return loaded->Claims();
}
}  // namespace

ProjectContextInstaller::ProjectContextInstaller(std::shared_ptr<di::Container> container,
                                                 ProjectContextSettings settings)
    : di::Installer(*container), container_(std::move(container)), settings_(std::move(settings)) {
  sdk_ = settings_.sdkSettings ? *settings_.sdkSettings : LoadSdkSettings();
}

std::shared_ptr<di::Container> ProjectContextInstaller::Build(ProjectContextSettings settings) {
  auto container = std::make_shared<di::Container>();
  ProjectContextInstaller installer(container, std::move(settings));
  installer.InstallBindings();
  container->FinishInstall();
  return container;
}

void ProjectContextInstaller::Teardown() {
  container_->Dispose();
}

void ProjectContextInstaller::InstallBindings() {
  di::Container& c = *container_;
  // 1. Code that resolves through the static locator reaches this container from here on.
  Containers::SetProject(container_);
  // 2.
  InstallGeneral();
  // 3.
  di::Install<PlayerPrefStorageInstaller>(c);
  // 4.
  InstallClaims();
  // 5.
  InstallLocalNotifications();
  // 6.
  InstallLocalization();
  // 7.
  InstallTutorial();
  // 8.
  InstallMonetization();
  // 9.
  if (settings_.switchEngineLogOff) di::Install<LogSystemInstaller>(c);
  // 10. The version-data installer binds nothing.
  // 11.
  InstallStoreService();
  // 12.
  if (settings_.installWebRequestSystem) settings_.installWebRequestSystem(c);
  // 13.
  InstallAuthentication();
  // 14.
  InstallAnalytics();
  // 15.
  di::Install<AudioServiceInstaller>(c);
  // 16.
  InstallDeviceLink();
  // 17.
  di::Install<TelemetryUserStateInstaller>(c);
  // 18.
  InstallSignals();
  // 19.
  InstallDataSources();
  // 20.
  InstallUseCases();
  // 21. Helpers: the screen and interaction reporting commands. The unit parser comes with the
  //     match data source of the catalog caches; the frame-callbacks component, owned by its
  //     scene object, is reached through the locator.
  di::Install<TrackingCommandsInstaller>(c);
  // 22.
  InstallJsonSerializer();
  // 23.
  InstallStorePacks();
  // 24. Factories: one banner configuration factory for the banner use cases of every scene.
  c.Bind<BannerConfigurationFactory>().AsSingle();
  // 25.
  InstallAppCenter();
}

// Caches, repositories, server callers, unique-instance and pool builders, interfaces.
void ProjectContextInstaller::InstallGeneral() {
  di::Container& c = *container_;
  // The server-data, league, announcement, album and global-configuration caches with their
  // repositories, the currency and pending-claims builders, and the caller's revision pin.
  InstallDataCaches(c);
  // Errors the data layer cannot go on from reach the error popup, whose button restarts.
  FatalErrorHook::Set(&GeneralUtils::DefaultFatalErrorHandler);
  if (!poolBuildersRegistered) {
    poolBuildersRegistered = true;
    ObjectPool::RegisterClassBuilder<IR_Tours>([] { return std::make_shared<R_Tours>(); });
    ObjectPool::RegisterClassBuilder<
        ICOM_CallMethodOnServer<Server::GetAvailableToursErrorResponse>>([] {
      return std::make_shared<COM_CallMethodOnServer<Server::GetAvailableToursErrorResponse>>();
    });
  }
  if (!UniqueInstanceLocator::HasBuilder<IPoolAdapter>()) {
    UniqueInstanceLocator::RegisterClassBuilder<IPoolAdapter>(
        [] { return std::make_shared<PoolAdapter>(); });
  }
  if (!UniqueInstanceLocator::HasBuilder<IGleamEffectFactory>()) {
    GleamEffectFactory::RegisterBuilder();
  }
  if (!UniqueInstanceLocator::HasBuilder<IUC_UpdateSwipeNavigation>()) {
    UC_UpdateSwipeNavigation::RegisterBuilder();
  }
  if (!UniqueInstanceLocator::HasBuilder<InputHelper>()) InputHelper::RegisterBuilder();
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) {
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
        [] { return std::make_shared<LocalizationManager>(); });
  }
  // The server clock: the locator's builder, and the container asking the locator.
  di::Install<ServerTimeInstaller>(c);
  c.Bind<IPoolAdapter>().To<PoolAdapter>().AsSingle();
  // The device settings of the application start, noted once for the whole process.
  InitializeDeviceInfo::Initialize();
  // A pooled use case per resolve, which its user recycles.
  c.Bind<IUC_ModifyCurrency>()
      .FromMethod([](di::Container&) { return ObjectPool::Get<UC_ModifyCurrency>(); })
      .AsTransient();
}

void ProjectContextInstaller::InstallClaims() {
  ClaimPaths paths = settings_.claimPaths ? *settings_.claimPaths : LoadClaimPaths();
  ClaimsInstaller::Install(*container_, std::move(paths), settings_.claimGraphicLoader);
}

void ProjectContextInstaller::InstallLocalNotifications() {
  di::Container& c = *container_;
  auto localize = [] { return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>(); };
  c.Bind<IGachaLocalNotificationManager, di::IInitializable, di::IDisposable>()
      .To<GachaLocalNotificationManager>()
      .FromMethod([localize](di::Container& c) {
        return std::make_shared<GachaLocalNotificationManager>(
            c.Resolve<IScheduleLocalNotifications>(), localize);
      })
      .AsSingle();
  c.Bind<IEnergyLocalNotificationManager, di::IInitializable, di::IDisposable>()
      .To<EnergyLocalNotificationManager>()
      .FromMethod([localize](di::Container& c) {
        return EnergyLocalNotificationManager::WithBalancing(
            c.Resolve<IScheduleLocalNotifications>(), localize);
      })
      .AsSingle();
  // The configured reminders: made on the init scene's first request.
  c.Bind<ILocalNotificationManager>()
      .To<LocalNotificationManager>()
      .FromMethod([localize](di::Container& c) {
        return std::make_shared<LocalNotificationManager>(c.Resolve<IScheduleLocalNotifications>(),
                                                          localize);
      })
      .AsSingle();
  c.Bind<IScheduleLocalNotifications>()
      .To<ScheduleLocalNotificationsAndroid>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<ScheduleLocalNotificationsAndroid>(
            c.Resolve<sdk::notifications::ILocalNotifications>());
      })
      .AsSingle();
  // The device's scheduler, beneath the notification managers.
  c.Bind<sdk::notifications::ILocalNotifications>()
      .To<sdk::notifications::LocalDeviceNotifications>()
      .AsSingle();
}

void ProjectContextInstaller::InstallLocalization() {
  // Always the locator's current manager, asked on every resolve, and a factory of it.
  auto current = [](di::Container&) {
    return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  };
  container_->BindFactory<ILocalizationManager>().FromMethod(current);
  container_->Bind<ILocalizationManager>().FromMethod(current);
}

void ProjectContextInstaller::InstallTutorial() {
  TutorialInstaller::Install(*container_);
}

void ProjectContextInstaller::InstallMonetization() {
  // The rewarded-video SDK and the advertising manager over it, with the application key of the
  // SDK settings.
  container_->Bind<sdk::ads::IRewardedVideoAds>().To<sdk::ads::LocalRewardedVideoAds>().AsSingle();
  container_->Bind<IInternetConnectionState>().To<InternetConnectionState>().AsSingle();
  container_->Bind<IAdvertisementManager>()
      .To<AppodealAdvertisementManager>()
      .WithArguments(sdk_.Ads)
      .FromMethod([](di::Container& c, const sdk::AdsSettings& settings) {
        return std::make_shared<AppodealAdvertisementManager>(
            c.Resolve<sdk::ads::IRewardedVideoAds>(),
            MonetizationConfig(settings.AppKey,
                               settings.TestMode ? TestMode::Enable : TestMode::Disable),
            c.Resolve<IInternetConnectionState>(), c.TryResolve<IAudio>(),
            c.TryResolve<ITelemetryDispatcher>());
      })
      .AsSingle();
}

void ProjectContextInstaller::InstallStoreService() {
  // The platform store's purchases; the store service, its builders and the purchase system
  // over them come with the store.
  container_->Bind<sdk::purchases::IStorePurchasing>()
      .To<sdk::purchases::LocalStorePurchasing>()
      .WithArguments(sdk_.Purchases)
      .FromMethod([](di::Container&, const sdk::PurchasesSettings& settings) {
        // The device keeps the pending purchases between runs, as a platform store does; the
        // store's signing key is its own, made in the data folder on first use.
        return std::make_shared<sdk::purchases::LocalStorePurchasing>(
            settings, &engine::Preferences::Instance(), engine::Application::PersistentDataPath());
      })
      .AsSingle();
  // The stores of the main catalog and the items they publish for the shop screen.
  container_->Bind<IDS_StoreScreenItemsByCurrencyType>()
      .To<DS_StoreScreenItemsByCurrencyType>()
      .AsSingle();
  container_->Bind<IStoreItemBuilder>().To<StoreItemBuilder>().AsSingle();
  container_->Bind<IStoreBuilder>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<StoreBuilder>(c.Resolve<IDS_StoreScreenItemsByCurrencyType>());
      })
      .AsSingle();
  container_->Bind<IStoreService>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<StoreService>(c.Resolve<IStoreBuilder>(),
                                              c.Resolve<IStoreItemBuilder>());
      })
      .AsSingle();
  // The in-app purchase system, its receipts checked by the backend.
  // Its own popups: a failure no caller waits for, a purchase of an earlier run granted.
  container_->Bind<IIapPopups>().To<IapPopups>().AsSingle();
  // The validator is the platform's: the App Store's on iOS, Google Play's elsewhere (the
  // store stand-in's receipts are in Google Play's shape). The products go to the store packs.
  container_->Bind<IIapSystem>()
      .FromMethod([](di::Container& c) {
        std::shared_ptr<IStorePurchaseReceiptValidator> validator;
        if (engine::Application::CurrentPlatform() == engine::Platform::IOS) {
          validator = std::make_shared<PlayFabAppleStoreReceiptValidator>();
        } else {
          validator = std::make_shared<PlayFabGoogleStoreReceiptValidator>();
        }
        return std::make_shared<IapSystem>(c.Resolve<sdk::purchases::IStorePurchasing>(),
                                           std::move(validator), c.TryResolve<IIapConfigSink>());
      })
      .AsSingle();
}

void ProjectContextInstaller::InstallAuthentication() {
  // The consent platform, told the product, the platform as the engine names it and the
  // version without its internal field.
  PlxInstaller::Install(*container_, engine::Application::ProductName(),
                        std::string(engine::PlatformName(engine::Application::CurrentPlatform())),
                        VersionAdapter::IgnoreInternalVersionField(engine::Application::Version()));
  // The project container outlives a restart; the login, the policy and the consents do not.
  static const base::EventHandle restartHook =
      GeneralUtils::OnRestart.Add([] { PlxInstaller::ResetSystems(); });
  (void)restartHook;
}

void ProjectContextInstaller::InstallAnalytics() {
  di::Container& c = *container_;
  // The dispatcher first, so that every reporter below can subscribe.
  di::Install<TelemetryInstaller>(c);
  // The vendor SDKs the reporters hand their events to.
  c.Bind<sdk::analytics::IEventLog>().To<sdk::analytics::LocalEventLog>().AsSingle();
  c.Bind<sdk::attribution::IAttribution>().To<sdk::attribution::LocalAttribution>().AsSingle();
  c.Bind<sdk::crashes::ICrashReporting>().To<sdk::crashes::LocalCrashReporting>().AsSingle();
  // The hub's tracked events are sent once the hub runs (step 25 binds what starts it).
  c.Bind<sdk::analytics::IEventTracking>()
      .To<sdk::analytics::LocalEventTracking>()
      .FromMethod([](di::Container& c) {
        std::weak_ptr<sdk::crashes::ICrashReporting> hub =
            c.Resolve<sdk::crashes::ICrashReporting>();
        return std::make_shared<sdk::analytics::LocalEventTracking>([hub] {
          auto held = hub.lock();
          return held && held->IsStarted();
        });
      })
      .AsSingle();
  c.Bind<sdk::liveops::ILiveOps>().To<sdk::liveops::LocalLiveOps>().AsSingle();
  // The reporters, each built with the container. The attribution SDK runs on the settings'
  // key and the application's package identifier; the live-operations SDK on the settings'
  // package identifier and token.
  di::Install<PlayFabAnalyticsInstaller>(c);
  di::Install<AppsFlyerInstaller>(
      c, AppsFlyerInstaller::Config{.AppsFlyerDeveloperKey = sdk_.Attribution.DeveloperKey,
                                    .AppleAppId = sdk_.Attribution.AppleAppId,
                                    .AndroidPackageName = sdk_.LiveOps.PackageIdentifier,
                                    .IsDebug = sdk_.Attribution.IsDebug});
  di::Install<FirebaseInstaller>(c);
  di::Install<AppCenterAnalyticsInstaller>(c);
  di::Install<ScaleSdkInstaller>(c, sdk::liveops::LiveOpsConfiguration{
                                        sdk_.LiveOps.PackageIdentifier, sdk_.LiveOps.AccessToken});
}

void ProjectContextInstaller::InstallDeviceLink() {
  di::Container& c = *container_;
  c.Bind<sdk::social::ISocialLogin>()
      .To<sdk::social::LocalSocialLogin>()
      .WithArguments(sdk_.Social)
      .FromMethod([](di::Container&, const sdk::SocialSettings& settings) {
        return std::make_shared<sdk::social::LocalSocialLogin>(settings);
      })
      .AsSingle();
  c.Bind<IStorefrontSystem>()
      .To<FacebookSystem>()
      .WithArguments(kStorefrontPermissions)
      .FromMethod([](di::Container& c, const std::vector<std::string>& permissions) {
        return std::make_shared<FacebookSystem>(FacebookSystem::Configuration{permissions},
                                                c.Resolve<sdk::social::ISocialLogin>());
      })
      .AsSingle()
      .NonLazy();
  // The account link's configuration takes the storage, the storefront and the web request
  // system as they are now, so steps 3, 12 and the storefront come first.
  DeviceLinkPlayFabSystem::Configuration configuration;
  configuration.LocalStorage = c.Resolve<ILocalStorage>();
  configuration.FacebookSystem = c.Resolve<IStorefrontSystem>();
  configuration.WebRequestSystem = c.TryResolve<IWebRequestSystem>();
  DeviceLinkActions actions = DeviceLinkActions::For(engine::Application::CurrentPlatform(),
                                                     configuration.WebRequestSystem);
  configuration.LoginWithoutStorefront = actions.Login;
  configuration.LinkAccountAction = actions.Link;
  configuration.IsTheUserLinkedWithFacebookStorefrontKey = DeviceLinkPlayFabSystem::kStorageKey;
  c.Bind<IDeviceLinkSystem>()
      .To<DeviceLinkPlayFabSystem>()
      .FromMethod([configuration](di::Container&) {
        return std::make_shared<DeviceLinkPlayFabSystem>(configuration);
      })
      .AsSingle()
      .NonLazy();
}

void ProjectContextInstaller::InstallSignals() {
  di::Container& c = *container_;
  di::InstallSignalBus(c);
  auto bus = c.Resolve<di::SignalBus>();
  bus->DeclareSignalOptional<CompatibleVersionChangedSignal>();
  bus->DeclareSignalOptional<MatchRewardsClosedSignal>();
  bus->DeclareSignalOptional<LineUpUpdatedSignal>();
  bus->DeclareSignalOptional<TintBackgroundSignal>();
  bus->DeclareSignalOptional<UpdateRatioBackgroundSignal>();
  bus->DeclareSignalOptional<ScaleRatioBackgroundSignal>();
}

void ProjectContextInstaller::InstallDataSources() {
  // The league, announcement, album and global-configuration caches are bound with the general
  // caches (InstallDataCaches); the store-screen items come with the store. One catalog cache
  // serves both contracts, always the locator's.
  // Server unit records become units through the catalog caches' match data source.
  BindServerUnitToUnitParser(*container_);
  // The one persistent frame-callbacks component, asked of the locator on every resolve; the
  // scene owns it, so the container hands out a view that does not.
  container_->Bind<EngineCallbacksSystem>().FromMethod([](di::Container&) {
    return std::shared_ptr<EngineCallbacksSystem>(
        std::shared_ptr<void>(), UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>());
  });
  container_->Bind<IDS_Cache_AlbumCatalog, IDS_Cache_CatalogUnits>()
      .To<DS_Cache_CatalogUnits>()
      .FromMethod(
          [](di::Container&) { return UniqueInstanceLocator::GetClass<DS_Cache_CatalogUnits>(); });
}

void ProjectContextInstaller::InstallUseCases() {
  di::Container& c = *container_;
  // The connection state use case comes with its subsystem; the push registration runs over
  // the messaging SDK bound here.
  UC_GetDeviceLetterboxing::Bind(c);
  // The UI services may have bound it already (one binding, or every resolve is ambiguous).
  if (!c.HasBinding<IUC_ShowWindow>()) {
    c.Bind<IUC_ShowWindow>()
        .FromMethod([](di::Container&) { return ObjectPool::Get<UC_ShowWindow>(); })
        .AsTransient();
  }
  c.Bind<sdk::notifications::IPushMessaging>()
      .To<sdk::notifications::LocalPushMessaging>()
      .WithArguments(sdk_.Push)
      .FromMethod([](di::Container&, const sdk::PushSettings& settings) {
        return std::make_shared<sdk::notifications::LocalPushMessaging>(settings);
      })
      .AsSingle();
  c.Bind<IRegisterPushNotifactions>()
      .To<UC_RegisterPushNotifications>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<UC_RegisterPushNotifications>(
            c.Resolve<sdk::notifications::IPushMessaging>());
      })
      .AsSingle();
  c.Bind<ISetUserProfileLanguage>()
      .To<UC_SetUserProfileLanguage>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<UC_SetUserProfileLanguage>(c.Resolve<IPoolAdapter>());
      })
      .AsTransient();
  c.Bind<IStreamingAssetsFacade>().To<StreamingAssetsFacade>();
  c.Bind<IUC_GetPlayerCurrency>()
      .FromMethod([](di::Container&) -> std::shared_ptr<IUC_GetPlayerCurrency> {
        return ObjectPool::Get<UC_GetPlayerCurrency>();
      })
      .AsTransient();
}

void ProjectContextInstaller::InstallJsonSerializer() {
  container_->Bind<IJsonSerializer>().To<EngineJsonAdapter>().AsSingle();
}

void ProjectContextInstaller::InstallAppCenter() {
  // The Init scene's crash-reporting use case starts the hub through it.
  container_->Bind<AppCenterBehavior>()
      .WithArguments(sdk_.CrashReporting.AppSecret)
      .FromMethod([](di::Container& c, const std::string& appSecret) {
        return std::make_shared<AppCenterBehavior>(c.Resolve<sdk::crashes::ICrashReporting>(),
                                                   appSecret);
      })
      .AsSingle();
}

void ProjectContextInstaller::InstallStorePacks() {
  // The user cache is the locator's.
  container_->Bind<DS_Cache_UserData>().FromMethod(
      [](di::Container&) { return UniqueInstanceLocator::GetClass<DS_Cache_UserData>(); });
  // The store packs, counted from the account's creation, on the server's clock; the real-money
  // store hands it its listing.
  auto packs = std::make_shared<StorePackEntityRepository>(
      [] { return UniqueInstanceLocator::GetClass<DS_Cache_UserData>()->Created; },
      [] {
        if (!UniqueInstanceLocator::HasBuilder<IServerTimeSystem>()) return base::UtcNow();
        return UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()->GetServerTime();
      });
  container_->Bind<StorePackEntityRepository>().FromInstance(packs);
  container_->Bind<IStoreListingSink>().FromInstance(packs);
  container_->Bind<IIapConfigSink>().FromInstance(packs);
}

}  // namespace zq
