// UC_FormationSubscription: the callback receives the player's formations after every change of
// them. A pooled use case that goes back to the pool as soon as it has added or removed the
// callback; the subscription lasts until the subscriber removes it (removing one never added does
// nothing). The subscriber removes a callback bound to an object before the object goes.
#pragma once

#include <memory>
#include <vector>

#include "match/engine/formations/formation.h"

#include "base/callback.h"
#include "frame/pool/poolable_class.h"

namespace zq {

class UC_FormationSubscription final : public PoolableClass {
 public:
  using Handler = base::Callback<void(const std::vector<std::shared_ptr<Formation>>&)>;

  void Subscribe(const Handler& callback);
  void UnSubscribe(const Handler& callback);

 private:
  void OnRecycled() override {}
};

}  // namespace zq
