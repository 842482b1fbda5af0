// UC_UserProgressionSubscription: the callback receives every progression the cache stores, as
// passed (multiplier included). A pooled use case that goes back to the pool as soon as it has
// added or removed the callback; the subscription lasts until the subscriber removes it (removing
// one never added does nothing). The subscriber removes a callback bound to an object before the
// object goes.
#pragma once

#include "records/shared_values.h"

#include "base/callback.h"
#include "frame/pool/poolable_class.h"

namespace zq {

class UC_UserProgressionSubscription final : public PoolableClass {
 public:
  using Handler = base::Callback<void(const Server::UserProgression&)>;

  void Subscribe(const Handler& callback);
  void UnSubscribe(const Handler& callback);

 private:
  void OnRecycled() override {}
};

}  // namespace zq
