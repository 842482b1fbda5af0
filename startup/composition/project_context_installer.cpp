#include "startup/composition/project_context_installer.h"

#include <string>
#include <utility>
#include <vector>

#include "backend/assets/i_streaming_assets_facade.h"
#include "backend/catalog/ds_cache_catalog_units.h"
#include "backend/competitions/r_tours.h"
#include "backend/transport/i_web_request_system.h"
#include "backend/user/ds_cache_user_data.h"
#include "frame/audio/audio_service_installer.h"
#include "frame/global/app_settings.h"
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
#include "frame/time/server_time_installer.h"
#include "frame/utils/log_system_installer.h"
#include "platform/di/signal_bus.h"
#include "startup/composition/composition_signals.h"
#include "startup/composition/stand_in_services.h"
#include "startup/init/data_caches_installer.h"
#include "ui/navigation/uc_update_swipe_navigation.h"

namespace zq {

namespace {
// Deployment settings of the SDKs (never logged).
constexpr const char* kAppsFlyerDeveloperKey = "appsFlyer.developerKey";
constexpr const char* kScaleSdkAccessToken = "scaleSdk.accessToken";

// The object pool's builders outlive every container and cannot be registered twice.
bool poolBuildersRegistered = false;
}  // namespace

ProjectContextInstaller::ProjectContextInstaller(std::shared_ptr<di::Container> container,
                                                 ProjectContextSettings settings)
    : di::Installer(*container), container_(std::move(container)), settings_(std::move(settings)) {}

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
  // 4. Claims: bound with the economy's claim manager when it is built.
  // 5.
  InstallLocalNotifications();
  // 6.
  InstallLocalization();
  // 7.
  InstallTutorial();
  // 8. Monetization: bound with the advertising manager when the store and ads are built.
  // 9.
  if (settings_.switchEngineLogOff) di::Install<LogSystemInstaller>(c);
  // 10. The version-data installer binds nothing.
  // 11. Store service: bound with the store purchases when the store is built.
  // 12.
  if (settings_.installWebRequestSystem) settings_.installWebRequestSystem(c);
  // 13. Authentication: the consent-platform services are bound by their installer when the
  //     start-up calls them.
  // 14.
  InstallAnalytics();
  // 15.
  di::Install<AudioServiceInstaller>(c);
  // 16.
  InstallDeviceLink();
  // 17. The telemetry user state comes with analytics reporting.
  // 18.
  InstallSignals();
  // 19.
  InstallDataSources();
  // 20.
  InstallUseCases();
  // 21. Helpers: the unit parser and the screen and interaction reporting commands come with
  //     their subsystems; the frame-callbacks component is reached through the locator.
  // 22.
  InstallJsonSerializer();
  // 23.
  InstallStorePacks();
  // 24. Factories: the banner configuration factory comes with the home screen.
  // 25. The crash-reporting start-up component comes with its SDK.
}

// Caches, repositories, server callers, unique-instance and pool builders, interfaces.
void ProjectContextInstaller::InstallGeneral() {
  di::Container& c = *container_;
  // The server-data, league, announcement, album and global-configuration caches with their
  // repositories, the currency and pending-claims builders, and the caller's revision pin.
  InstallDataCaches(c);
  if (!poolBuildersRegistered) {
    poolBuildersRegistered = true;
    ObjectPool::RegisterClassBuilder<IR_Tours>([] { return std::make_shared<R_Tours>(); });
  }
  if (!UniqueInstanceLocator::HasBuilder<IPoolAdapter>()) {
    UniqueInstanceLocator::RegisterClassBuilder<IPoolAdapter>(
        [] { return std::make_shared<PoolAdapter>(); });
  }
  if (!UniqueInstanceLocator::HasBuilder<IUC_UpdateSwipeNavigation>()) {
    UC_UpdateSwipeNavigation::RegisterBuilder();
  }
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) {
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
        [] { return std::make_shared<LocalizationManager>(); });
  }
  // The server clock: the locator's builder, and the container asking the locator.
  di::Install<ServerTimeInstaller>(c);
  c.Bind<IPoolAdapter>().To<PoolAdapter>().AsSingle();
}

void ProjectContextInstaller::InstallLocalNotifications() {
  di::Container& c = *container_;
  c.Bind<IGachaLocalNotificationManager, di::IInitializable, di::IDisposable>()
      .To<StandInGachaLocalNotificationManager>()
      .AsSingle();
  c.Bind<IEnergyLocalNotificationManager, di::IInitializable, di::IDisposable>()
      .To<StandInEnergyLocalNotificationManager>()
      .AsSingle();
}

void ProjectContextInstaller::InstallLocalization() {
  // Always the locator's current manager, asked on every resolve.
  container_->Bind<ILocalizationManager>().FromMethod([](di::Container&) {
    return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  });
}

void ProjectContextInstaller::InstallTutorial() {
  container_->Bind<ITutorialManager, ITutorialPlayingQuery>()
      .To<StandInTutorialManager>()
      .AsSingle();
}

void ProjectContextInstaller::InstallAnalytics() {
  di::Container& c = *container_;
  // The dispatcher first, so that every reporter below can subscribe.
  di::Install<TelemetryInstaller>(c);
  c.Bind<StandInPlayFabAnalyticsService>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<StandInPlayFabAnalyticsService>(c.Resolve<ITelemetryObserver>());
      })
      .AsSingle()
      .NonLazy();
  c.Bind<StandInAppsFlyerService>()
      .WithArguments(!AppSettings::Get(kAppsFlyerDeveloperKey).empty())
      .FromMethod([](di::Container& c, bool hasKey) {
        return std::make_shared<StandInAppsFlyerService>(c.Resolve<ITelemetryObserver>(), hasKey);
      })
      .AsSingle()
      .NonLazy();
  c.Bind<StandInFirebaseAnalyticsService>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<StandInFirebaseAnalyticsService>(c.Resolve<ITelemetryObserver>());
      })
      .AsSingle()
      .NonLazy();
  c.Bind<StandInAppCenterAnalyticsService>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<StandInAppCenterAnalyticsService>(c.Resolve<ITelemetryObserver>());
      })
      .AsSingle()
      .NonLazy();
  c.Bind<StandInScaleSdkService>()
      .WithArguments(!AppSettings::Get(kScaleSdkAccessToken).empty())
      .FromMethod([](di::Container& c, bool hasToken) {
        return std::make_shared<StandInScaleSdkService>(c.Resolve<ITelemetryObserver>(), hasToken);
      })
      .AsSingle()
      .NonLazy();
}

void ProjectContextInstaller::InstallDeviceLink() {
  di::Container& c = *container_;
  c.Bind<IStorefrontSystem>()
      .To<StandInStorefrontSystem>()
      .WithArguments(std::vector<std::string>{"public_profile", "email"})
      .FromMethod([](di::Container&, const std::vector<std::string>& permissions) {
        return std::make_shared<StandInStorefrontSystem>(permissions);
      })
      .AsSingle()
      .NonLazy();
  // The account link's configuration takes the storage, the storefront and the web request
  // system as they are now, so steps 3, 12 and the storefront come first.
  auto storage = c.Resolve<ILocalStorage>();
  auto storefront = c.Resolve<IStorefrontSystem>();
  auto webRequests = c.TryResolve<IWebRequestSystem>();
  c.Bind<IDeviceLinkSystem>()
      .To<StandInDeviceLinkPlayFabSystem>()
      .FromMethod([storage, storefront, webRequests](di::Container&) {
        return std::make_shared<StandInDeviceLinkPlayFabSystem>(storage, storefront, webRequests);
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
  container_->Bind<IDS_Cache_AlbumCatalog, IDS_Cache_CatalogUnits>()
      .To<DS_Cache_CatalogUnits>()
      .FromMethod(
          [](di::Container&) { return UniqueInstanceLocator::GetClass<DS_Cache_CatalogUnits>(); });
}

void ProjectContextInstaller::InstallUseCases() {
  // The connection state, window, letterboxing, push and profile-language use cases come with
  // their subsystems.
  container_->Bind<IStreamingAssetsFacade>().To<StreamingAssetsFacade>();
}

void ProjectContextInstaller::InstallJsonSerializer() {
  container_->Bind<IJsonSerializer>().To<EngineJsonAdapter>().AsSingle();
}

void ProjectContextInstaller::InstallStorePacks() {
  // The store-pack repository comes with the store; the user cache is the locator's.
  container_->Bind<DS_Cache_UserData>().FromMethod(
      [](di::Container&) { return UniqueInstanceLocator::GetClass<DS_Cache_UserData>(); });
}

}  // namespace zq
