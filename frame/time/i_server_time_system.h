// IServerTimeSystem: the server's clock as the client keeps it between synchronisations. A
// unique instance (UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()), also bound
// in the project container so that every resolve hands out the locator's current instance.
#pragma once

#include <cstdint>

#include "base/time.h"
#include "frame/locator/i_unique_instance.h"
#include "frame/promise/promise.h"

namespace zq {

class IServerTimeSystem : public IUniqueInstance {
 public:
  // Sets the clock to a server timestamp (milliseconds since the Unix epoch) and starts it.
  virtual void Init(int64_t pServerTimestamp) = 0;
  // The current server time.
  virtual base::TimePoint GetServerTime() const = 0;
  // Asks the server for its time; the promise settles with the new time or the call's error.
  virtual IPromise<base::TimePoint>& SynchWithServerTime() = 0;

  // The registered clock's server time, or the device's clock when none is registered (tests).
  static base::TimePoint NowOrDeviceClock();
};

}  // namespace zq
