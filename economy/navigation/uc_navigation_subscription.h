// UC_NavigationSubscription: the callback receives the swipe-navigation switch (on or off) on every
// write of it. A pooled use case that goes back to the pool as soon as it has added or removed the
// callback; the subscription lasts until the subscriber removes it (removing one never added does
// nothing). The subscriber removes a callback bound to an object before the object goes.
#pragma once

#include "base/callback.h"
#include "frame/pool/poolable_class.h"

namespace zq {

class UC_NavigationSubscription final : public PoolableClass {
 public:
  using Handler = base::Callback<void(bool)>;

  void Subscribe(const Handler& callback);
  void UnSubscribe(const Handler& callback);

 private:
  void OnRecycled() override {}
};

}  // namespace zq
