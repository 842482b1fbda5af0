// PoolableComponent: base of pooled scene components (presenters, views, list entries,
// effects). The pool keeps one stack per template; a component is instantiated from its
// template once, handed out active under a parent, and parked inactive under the pool's own
// persistent object when it goes back.
//
//   auto* entry = ObjectPool::Get<V_ListEntry>(*entryTemplate, content, false);
//   ...
//   entry->ForceRecycle();
//
// Like pooled plain objects, each hand-out has its own generation (IsServing), for operations
// that may finish after the component went back.
#pragma once

#include <cstdint>
#include <typeindex>

#include "frame/pool/i_poolable_object.h"
#include "platform/engine/component.h"

namespace zq {

class PoolableComponent : public engine::Component, public IPoolableObject {
 public:
  void PoolInit(bool pUseTypeToRecycle) override {}
  void OnRecycled() override {}
  // Both go back to the stack of the component's template.
  void ForceRecycle() override;
  void ForceRecycleAs(std::type_index key) override;
  using IPoolableObject::ForceRecycle;
  void PoolLent() override;

  // The identity of the template the pool made this component from, stamped on every hand-out.
  int64_t templateId = 0;

  uint64_t PoolGeneration() const { return generation_; }
  bool IsServing(uint64_t generation) const { return !parked_ && generation_ == generation; }
  bool IsParked() const { return parked_; }

 private:
  friend class ObjectPool;
  void RecycleMe();

  uint64_t generation_ = 0;
  bool parked_ = false;
};

}  // namespace zq
