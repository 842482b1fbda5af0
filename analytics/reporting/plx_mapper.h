// PLXMapper: the identification fields of the consent platform that the screen and interaction
// reports carry. One per reporting service that uses it; it counts the events it has mapped
// (from 1 at process start, not stored).
//
// CollectData, once per mapped event, in this order and each only when it has a value:
// UserId (the platform's guest id), UserType "Guest", GuestId (the advertising id), ClientId
// and AppVersion (of the platform configuration), EventTime (server time,
// "yyyy-MM-ddTHH:mm:ss.ffffff"), SessionId (guest id, "_", server time "yyyyMMddhhmmss" on the
// 12-hour clock), Ticks (the fixed 3155378975999999999), EventSequence, Language (the platform
// language code up to its first "-"). Without a consent platform (no authentication system, or
// one without a configuration) the platform's fields are left out and the rest is reported.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/plx/i_authentication_system.h"
#include "base/time.h"
#include "platform/di/container.h"

namespace zq {

class PLXMapper {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;
  static constexpr const char* kTicks = "3155378975999999999";

  // `serverTime` gives the current server time; by default the server time system of the
  // locator (the device clock when none is registered).
  explicit PLXMapper(std::shared_ptr<IAuthenticationSystem> authSystem,
                     std::function<base::TimePoint()> serverTime = {});

  static base::TimePoint CurrentServerTime();

  // The platform fields of one more event.
  Fields CollectData();

 private:
  std::shared_ptr<IAuthenticationSystem> authSystem;
  std::shared_ptr<PlxConfiguration> plxConfiguration;
  std::function<base::TimePoint()> serverTime_;
  int32_t eventSequence = 0;
};

// The consent platform's login of the container, or nullptr when it has none. Its login talks
// through the web request system, so a composition without one has no consent platform either.
std::shared_ptr<IAuthenticationSystem> ConsentPlatformLogin(di::Container& container);

}  // namespace zq
