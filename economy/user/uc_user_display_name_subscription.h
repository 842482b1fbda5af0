// UC_UserDisplayNameSubscription: the callback receives the new display name after every successful
// change. A pooled use case that goes back to the pool as soon as it has added or removed the
// callback; the subscription lasts until the subscriber removes it (removing one never added does
// nothing). The subscriber removes a callback bound to an object before the object goes.
#pragma once

#include <string>

#include "base/callback.h"
#include "frame/pool/poolable_class.h"

namespace zq {

class UC_UserDisplayNameSubscription final : public PoolableClass {
 public:
  using Handler = base::Callback<void(const std::string&)>;

  void Subscribe(const Handler& callback);
  void Unsubscribe(const Handler& callback);

 private:
  void OnRecycled() override {}
};

}  // namespace zq
