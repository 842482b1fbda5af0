/*
 * Binds the login, consents and legal conditions systems in the container, either the real ones or
 * their dummies. The real systems share one configuration object: the installer fills in what is
 * known at start, and what a login writes later is seen by all three. Each factory also notes the
 * system it makes in a shared record, through which ResetSystems can reach the live systems
 * without the container.
 */
#include "account/plx/plx_installer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "account/plx/dummy_plx_systems.h"
#include "account/plx/plx_authentication_system.h"
#include "account/plx/plx_legal_conditions_system.h"
#include "account/plx/plx_legal_consents_system.h"
#include "account/plx/plx_user_language_update.h"
#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/transport/i_web_request_system.h"
#include "frame/storage/i_local_storage.h"
#include "platform/engine/device/application.h"
#include "records/plx_token_records.h"

namespace zq {

namespace {

// The systems the container has made so far: a game restart empties them, so the next start
// logs in again and reads the policy and consents afresh.
struct PlxSystemsMade {
  // Weak pointers, so this record doesn't keep a system alive after its owners release it.
  std::weak_ptr<PlxAuthenticationSystem> authentication;
  std::weak_ptr<PlxLegalConsentsSystem> consents;
  std::weak_ptr<PlxLegalConditionsSystem> conditions;

  // Systems that were never made, or are already destroyed, are skipped.
  void Reset() const {
    if (auto live = consents.lock()) live->Reset();
    if (auto live = conditions.lock()) live->Reset();
    if (auto live = authentication.lock()) live->Reset();
  }
};

// The systems of the last installation.
std::shared_ptr<PlxSystemsMade>& Made() {
  // Empty until the first real installation. Being a local static, it is created on first use and
  // doesn't depend on the initialization order of other globals.
  static std::shared_ptr<PlxSystemsMade> made;
  return made;
}

}  // namespace

void PlxInstaller::ResetSystems() {
  // Does nothing before an installation. The local copy of the pointer keeps the record alive
  // while the systems are being reset.
  if (auto made = Made()) made->Reset();
}

std::string PlxInstaller::GetUserAgent(const std::string& productName, const std::string& platform,
                                       const std::string& appVersion) {
  // For example, "Game", "Android" and "1.2.0" give "Game-Android/1.2.0".
  return productName + "-" + platform + "/" + appVersion;
}

EPlatformTypes PlxInstaller::GetPlatformType() {
  using engine::Application;
  const engine::Platform platform = Application::CurrentPlatform();
  // Only Android and iOS devices are measured; other platforms report Phone.
  if (platform != engine::Platform::Android && platform != engine::Platform::IOS) {
    return EPlatformTypes::Phone;
  }
  const double width = engine::Device::ScreenWidth();
  const double height = engine::Device::ScreenHeight();
  const double dpi = engine::Device::ScreenDpi();
  // Taking the longer side makes the test independent of the screen's orientation. A density of
  // zero or less must be caught here, before the division below.
  if (std::max(width, height) < kTabletMinLongerSide || dpi <= 0) return EPlatformTypes::Phone;
  // Pythagoras in pixels, divided by pixels per inch: 2048 x 1536 at 264 dpi is 2560 / 264, about
  // 9.7 inches. Both the pixel and the inch limit must be reached to count as a tablet.
  const double diagonalInches = std::sqrt(width * width + height * height) / dpi;
  return diagonalInches >= kTabletMinDiagonalInches ? EPlatformTypes::Tablet
                                                    : EPlatformTypes::Phone;
}

void PlxInstaller::Install(di::Container& container, const std::string& productName,
                           const std::string& platform, const std::string& appVersion) {
  // Held by shared_ptr and captured by the three factories, so the configuration lives on after
  // this method returns.
  auto configuration = std::make_shared<PlxConfiguration>();
  PlxGeneralConfiguration& general = configuration->GeneralConfiguration;
  general.GuestIdStorageKey = kGuestIdStorageKey;
  general.ServerStorageKey = kServerStorageKey;
  general.PlatformType = GetPlatformType();
  general.AppVersion = appVersion;
  general.UserAgent = GetUserAgent(productName, platform, appVersion);

  auto made = std::make_shared<PlxSystemsMade>();
  container.Bind<IAuthenticationSystem>()
      .To<PlxAuthenticationSystem>()
      .FromMethod([configuration, made](di::Container& c) {
        auto system = std::make_shared<PlxAuthenticationSystem>(
            configuration, c.Resolve<IWebRequestSystem>(), c.Resolve<ILocalStorage>());
        made->authentication = system;
        return system;
      })
      .AsSingle();
  container.Bind<ILegalConsentsSystem>()
      .To<PlxLegalConsentsSystem>()
      .FromMethod([configuration, made](di::Container& c) {
        // Consents and conditions get their login system from the container through its interface,
        // so that binding must exist when this factory runs.
        auto system = std::make_shared<PlxLegalConsentsSystem>(
            configuration, c.Resolve<IAuthenticationSystem>(), c.Resolve<IWebRequestSystem>());
        made->consents = system;
        return system;
      })
      .AsSingle();
  container.Bind<ILegalConditionsSystem>()
      .To<PlxLegalConditionsSystem>()
      .FromMethod([configuration, made](di::Container& c) {
        auto system = std::make_shared<PlxLegalConditionsSystem>(
            configuration, c.Resolve<IAuthenticationSystem>(), c.Resolve<IWebRequestSystem>());
        made->conditions = system;
        return system;
      })
      .AsSingle();
  // Replaces the record of an earlier installation, so ResetSystems from now on reaches only
  // systems made by this one.
  Made() = made;
  // The token call's callers come from the pool.
  using TokenCaller = COM_CallMethodOnServer<Server::ServerRequest, Server::GetPlxTokenResponse>;
  container.BindFactory<TokenCaller>().FromMethod(
      [](di::Container&) { return ObjectPool::Get<TokenCaller>(); });
  // A language chosen in the settings reaches the platform with the guest's data.
  PlxUserLanguageUpdate::Install(container);
}

// Binds the same three interfaces, so code that resolves them needs no change. The dummies are not
// entered in the record, and ResetSystems doesn't touch them; the token caller factory and the
// language update are not installed either.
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
