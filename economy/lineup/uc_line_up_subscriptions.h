// The subscriptions to the line-up cache's events. Each is a pooled use case that goes back to
// the pool as soon as it has added or removed the callback; the subscription lasts until the
// subscriber removes it (removing one never added does nothing). A subscriber removes a callback
// bound to an object before the object goes.
//
//   UC_ActiveLineUpSubscription  (active index) when another line-up becomes the active one.
//   UC_LineUpSubscription        (id, line-up) for each line-up, normal or league, stored anew,
//                                taking a unit's new values or losing units.
//   UC_LineUpListSubscription    (line-ups, active index) when the whole list of normal
//                                line-ups is replaced.
#pragma once

#include <memory>
#include <vector>

#include "base/callback.h"
#include "frame/pool/poolable_class.h"
#include "match/engine/lineup/line_up.h"

namespace zq {

class UC_ActiveLineUpSubscription final : public PoolableClass {
 public:
  using Handler = base::Callback<void(int)>;

  void Subscribe(const Handler& pUpdateCallback);
  void Unsubscribe(const Handler& pUpdateCallback);

 private:
  void OnRecycled() override {}
};

class UC_LineUpSubscription final : public PoolableClass {
 public:
  using Handler = base::Callback<void(int, const std::shared_ptr<LineUp>&)>;

  void Subscribe(const Handler& pUpdateCallback);
  void Unsubscribe(const Handler& pUpdateCallback);

 private:
  void OnRecycled() override {}
};

class UC_LineUpListSubscription final : public PoolableClass {
 public:
  using Handler = base::Callback<void(const std::vector<std::shared_ptr<LineUp>>&, int)>;

  void Subscribe(const Handler& pUpdateCallback);
  void Unsubscribe(const Handler& pUpdateCallback);

 private:
  void OnRecycled() override {}
};

}  // namespace zq
