/*
 * Sends a component back to its template's stack by one path, whatever key is given, and numbers
 * each hand-out.
 */
#include "frame/pool/poolable_component.h"

#include "frame/pool/object_pool.h"

namespace zq {

void PoolableComponent::ForceRecycle() {
  RecycleMe();
}

void PoolableComponent::ForceRecycleAs(std::type_index) {
  RecycleMe();
}

void PoolableComponent::PoolLent() {
  parked_ = false;
  ++generation_;
}

void PoolableComponent::RecycleMe() {
  OnRecycled();
  ObjectPool::Recycle(this);
}

}  // namespace zq
