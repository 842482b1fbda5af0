// UC_PlayerSquadSubscription: the callback receives the squad after every change of the squad cache
// (add, replace, update, remove). A pooled use case that goes back to the pool as soon as it has
// added or removed the callback; the subscription lasts until the subscriber removes it (removing
// one never added does nothing). The subscriber removes a callback bound to an object before the
// object goes.
#pragma once

#include <memory>
#include <vector>

#include "match/engine/units/unit.h"

#include "base/callback.h"
#include "frame/pool/poolable_class.h"

namespace zq {

class UC_PlayerSquadSubscription final : public PoolableClass {
 public:
  using Handler = base::Callback<void(const std::vector<std::shared_ptr<Unit>>&)>;

  void Subscribe(const Handler& callback);
  void Unsubscribe(const Handler& callback);

 private:
  void OnRecycled() override {}
};

}  // namespace zq
