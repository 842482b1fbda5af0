#include "startup/composition/project_context_installer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/catalog/ds_cache_catalog_units.h"
#include "backend/user/i_device_link_system.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/storage/i_local_storage.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "frame/time/i_server_time_system.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/log/log.h"
#include "platform/engine/test_engine.h"
#include "startup/composition/composition_signals.h"
#include "startup/composition/stand_in_services.h"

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

  auto reported = [&](auto service) { return service->Reported(); };
  using Names = std::vector<std::string>;
  EXPECT_EQ(reported(project->Resolve<StandInPlayFabAnalyticsService>()), Names{});
  EXPECT_EQ(reported(project->Resolve<StandInAppsFlyerService>()), Names{"LoginTelemetryEvent"});
  EXPECT_EQ(reported(project->Resolve<StandInFirebaseAnalyticsService>()),
            (Names{"LoginTelemetryEvent", "OpenScreenTelemetryEvent"}));
  EXPECT_EQ(reported(project->Resolve<StandInAppCenterAnalyticsService>()),
            Names{"OpenScreenTelemetryEvent"});
  EXPECT_EQ(reported(project->Resolve<StandInScaleSdkService>()), Names{"LoginTelemetryEvent"});
  EXPECT_EQ(project->Resolve<StandInPlayFabAnalyticsService>()->Subscriptions(), 26u);
}

TEST_F(ProjectContextInstallerTest, LocatorAndContainerHandOutTheSameServices) {
  std::shared_ptr<di::Container> project = ProjectContextInstaller::Build();
  EXPECT_EQ(project->Resolve<IServerTimeSystem>(),
            UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>());
  EXPECT_EQ(project->Resolve<ILocalizationManager>(),
            UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>());
  auto album = project->Resolve<IDS_Cache_AlbumCatalog>();
  auto units = project->Resolve<IDS_Cache_CatalogUnits>();
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_CatalogUnits>();
  EXPECT_EQ(static_cast<IDS_Cache_AlbumCatalog*>(cache.get()), album.get());
  EXPECT_EQ(static_cast<IDS_Cache_CatalogUnits*>(cache.get()), units.get());
  // Singles are one object per container.
  EXPECT_EQ(project->Resolve<ILocalStorage>(), project->Resolve<ILocalStorage>());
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
  auto gacha = std::dynamic_pointer_cast<StandInGachaLocalNotificationManager>(
      project->Resolve<IGachaLocalNotificationManager>());
  ASSERT_TRUE(gacha);
  EXPECT_TRUE(gacha->Initialized());
  installer.Teardown();
  EXPECT_FALSE(gacha->Initialized());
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

}  // namespace
}  // namespace zq
