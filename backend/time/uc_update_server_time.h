// UC_UpdateServerTime: asks the backend for its clock. A pooled use case: UpdateServerTime calls
// the cloud-script function "GetServerTime" without the waiting screen and returns a promise
// fulfilled with the answer's serverTime (milliseconds since the Unix epoch) or failed with the
// call's ZqError. The use case goes back to the pool 0.1 s after the promise settles; recycling
// resets the promise.
//
//   ObjectPool::Get<UC_UpdateServerTime>()->UpdateServerTime()
//       .OnSuccess([](const int64_t& ms) { ... });
//
// Install makes it the request ServerTimeSystem synchronises with; the app calls it once, where
// the backend connection is installed.
#pragma once

#include <cstdint>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class UC_UpdateServerTime final : public PoolableClass {
 public:
  // Sets ServerTimeSystem's server-time request to a pooled UC_UpdateServerTime.
  static void Install();

  Promise<int64_t>& UpdateServerTime();

 private:
  void OnRecycled() override;

  Promise<int64_t> _promise;
};

}  // namespace zq
