// IDeviceLinkSystem: the device-link service (storefront login and account link), bound in the
// project container. The frame's start-up calls only Initialize; the full service comes with
// the account subsystem, StandInDeviceLinkSystem answers until then.
#pragma once

#include <functional>

namespace zq {

class IDeviceLinkSystem {
 public:
  virtual ~IDeviceLinkSystem() = default;
  // Initialises the storefront login, then calls onSuccess or onFail.
  virtual void Initialize(std::function<void()> onSuccess, std::function<void()> onFail) = 0;
  // Whether the player has linked the account with the storefront.
  virtual bool IsTheUserLinkedWithFacebookStorefront() const = 0;
};

}  // namespace zq
