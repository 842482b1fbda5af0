#include "startup/composition/stand_in_services.h"

#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "platform/di/container.h"

namespace zq {

StandInStorefrontSystem::StandInStorefrontSystem(
    std::vector<std::string> permissions, std::shared_ptr<sdk::social::ISocialLogin> socialLogin)
    : permissions_(std::move(permissions)), socialLogin_(std::move(socialLogin)) {
  LoggerUtil::Log(LoggerTags::Default, "Started FacebookSystem");
}

StandInDeviceLinkPlayFabSystem::StandInDeviceLinkPlayFabSystem(
    std::shared_ptr<ILocalStorage> localStorage, std::shared_ptr<IStorefrontSystem> storefront,
    std::shared_ptr<IWebRequestSystem> webRequestSystem)
    : localStorage_(std::move(localStorage)),
      storefront_(std::move(storefront)),
      webRequestSystem_(std::move(webRequestSystem)) {
  const bool stored = localStorage_ && localStorage_->HasKey(kStorageKey);
  LoggerUtil::Log(LoggerTags::Default, "Started DeviceLinkPlayFabSystem ({0})",
                  stored ? "link state stored" : "never linked");
}

void StandInDeviceLinkPlayFabSystem::Initialize(std::function<void()> onSuccess,
                                                std::function<void()>) {
  if (onSuccess) onSuccess();
}

void StandInLocalNotificationManager::Initialize() {
  initialized_ = true;
  LoggerUtil::Log(LoggerTags::Notifications, "Initialized {0}", name_);
}

void StandInLocalNotificationManager::Dispose() {
  initialized_ = false;
}

void StandInInitServices::InitializeLocalNotifications() {
  di::Container* project = Containers::Project();
  if (!project) return;
  auto start = [](StandInLocalNotificationManager* manager) {
    if (manager && !manager->Initialized()) manager->Initialize();
  };
  start(dynamic_cast<StandInLocalNotificationManager*>(
      project->TryResolve<IGachaLocalNotificationManager>().get()));
  start(dynamic_cast<StandInLocalNotificationManager*>(
      project->TryResolve<IEnergyLocalNotificationManager>().get()));
}

void StandInInitServices::InitializeAppCenter() {
  LoggerUtil::Log(LoggerTags::Default, "App analytics started");
}

}  // namespace zq
