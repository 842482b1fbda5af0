// PlxInstaller: binds the consent-platform client in the project container. It builds the one
// PlxConfiguration the three systems share (the two storage keys, the device class, the
// application version and the user agent "<product>-<platform>/<version>", the endpoints) and
// binds, each single over that configuration, IAuthenticationSystem to PlxAuthenticationSystem,
// ILegalConsentsSystem to PlxLegalConsentsSystem and ILegalConditionsSystem to
// PlxLegalConditionsSystem, in that order. The systems take the container's web request system
// and local storage when first resolved.
//
//   PlxInstaller::Install(project, "zq-client", "Android", "1.4.2");
//
// The project container outlives a game restart, the login state, the policy and the consents
// do not: the composition root calls ResetSystems on every restart, so the next start reads
// them again. The token call's cloud-script callers come from the pool (a factory is bound).
#pragma once

#include <string>

#include "account/plx/plx_configuration.h"
#include "platform/di/container.h"

namespace zq {

class PlxInstaller {
 public:
  static constexpr const char* kGuestIdStorageKey = "GuestIdStoreKey";
  static constexpr const char* kServerStorageKey = "ServerStoreKey";
  // A tablet's longer screen side has at least this many pixels, and its diagonal this many
  // inches.
  static constexpr int kTabletMinLongerSide = 800;
  static constexpr double kTabletMinDiagonalInches = 6.5;

  static void Install(di::Container& container, const std::string& productName,
                      const std::string& platform, const std::string& appVersion);
  // Binds the three interfaces to the stand-alone systems instead (account/plx/
  // dummy_plx_systems.h), each single: IAuthenticationSystem, ILegalConsentsSystem and
  // ILegalConditionsSystem, in that order. No call reaches the platform; every answer comes at
  // once.
  static void InstallDummyPlx(di::Container& container);
  // Resets the systems the last Install's container has made so far (none made: nothing).
  static void ResetSystems();

  // "<product>-<platform>/<version>".
  static std::string GetUserAgent(const std::string& productName, const std::string& platform,
                                  const std::string& appVersion);
  // Tablet for a phone platform's device with a large screen (an unknown screen density is no
  // tablet), else Phone.
  static EPlatformTypes GetPlatformType();
};

}  // namespace zq
