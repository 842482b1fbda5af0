#include "account/plx/plx_installer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "account/plx/dummy_plx_systems.h"
#include "account/plx/plx_authentication_system.h"
#include "account/plx/plx_legal_conditions_system.h"
#include "account/plx/plx_legal_consents_system.h"
#include "account/plx/plx_user_language_update.h"
#include "backend/transport/i_web_request_system.h"
#include "frame/storage/i_local_storage.h"
#include "platform/engine/device/application.h"

namespace zq {

std::string PlxInstaller::GetUserAgent(const std::string& productName, const std::string& platform,
                                       const std::string& appVersion) {
  return productName + "-" + platform + "/" + appVersion;
}

EPlatformTypes PlxInstaller::GetPlatformType() {
  using engine::Application;
  const engine::Platform platform = Application::CurrentPlatform();
  if (platform != engine::Platform::Android && platform != engine::Platform::IOS) {
    return EPlatformTypes::Phone;
  }
  const double width = engine::Device::ScreenWidth();
  const double height = engine::Device::ScreenHeight();
  const double dpi = engine::Device::ScreenDpi();
  if (std::max(width, height) < kTabletMinLongerSide || dpi <= 0) return EPlatformTypes::Phone;
  const double diagonalInches = std::sqrt(width * width + height * height) / dpi;
  return diagonalInches >= kTabletMinDiagonalInches ? EPlatformTypes::Tablet
                                                    : EPlatformTypes::Phone;
}

void PlxInstaller::Install(di::Container& container, const std::string& productName,
                           const std::string& platform, const std::string& appVersion) {
  auto configuration = std::make_shared<PlxConfiguration>();
  PlxGeneralConfiguration& general = configuration->GeneralConfiguration;
  general.GuestIdStorageKey = kGuestIdStorageKey;
  general.ServerStorageKey = kServerStorageKey;
  general.PlatformType = GetPlatformType();
  general.AppVersion = appVersion;
  general.UserAgent = GetUserAgent(productName, platform, appVersion);

  container.Bind<IAuthenticationSystem>()
      .To<PlxAuthenticationSystem>()
      .FromMethod([configuration](di::Container& c) {
        return std::make_shared<PlxAuthenticationSystem>(
            configuration, c.Resolve<IWebRequestSystem>(), c.Resolve<ILocalStorage>());
      })
      .AsSingle();
  container.Bind<ILegalConsentsSystem>()
      .To<PlxLegalConsentsSystem>()
      .FromMethod([configuration](di::Container& c) {
        return std::make_shared<PlxLegalConsentsSystem>(
            configuration, c.Resolve<IAuthenticationSystem>(), c.Resolve<IWebRequestSystem>());
      })
      .AsSingle();
  container.Bind<ILegalConditionsSystem>()
      .To<PlxLegalConditionsSystem>()
      .FromMethod([configuration](di::Container& c) {
        return std::make_shared<PlxLegalConditionsSystem>(
            configuration, c.Resolve<IAuthenticationSystem>(), c.Resolve<IWebRequestSystem>());
      })
      .AsSingle();
  // A language chosen in the settings reaches the platform with the guest's data.
  PlxUserLanguageUpdate::Install(container);
}

void PlxInstaller::InstallDummyPlx(di::Container& container) {
  container.Bind<IAuthenticationSystem>()
      .To<DummyAuthenticationSystem>()
      .FromMethod([](di::Container&) { return std::make_shared<DummyAuthenticationSystem>(); })
      .AsSingle();
  container.Bind<ILegalConsentsSystem>()
      .To<DummyLegalConsentsSystem>()
      .FromMethod([](di::Container&) { return std::make_shared<DummyLegalConsentsSystem>(); })
      .AsSingle();
  container.Bind<ILegalConditionsSystem>()
      .To<DummyLegalConditionsSystem>()
      .FromMethod([](di::Container&) { return std::make_shared<DummyLegalConditionsSystem>(); })
      .AsSingle();
}

}  // namespace zq
