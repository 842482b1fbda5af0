// IPoolableObject: what the object pool needs of a pooled object.
#pragma once

#include <typeindex>

namespace zq {

class IPoolableObject {
 public:
  virtual ~IPoolableObject() = default;

  // Called once, when the pool creates the object; true when it was built by a registered
  // builder (taken by an interface key).
  virtual void PoolInit(bool pUseTypeToRecycle) = 0;
  // Reset hook, called just before the object goes back to the pool.
  virtual void OnRecycled() = 0;
  // Goes back at once under the object's own type.
  virtual void ForceRecycle() = 0;
  // Goes back at once under the key `key` (ForceRecycle<T>()).
  virtual void ForceRecycleAs(std::type_index key) = 0;
  template <class T>
  void ForceRecycle() {
    ForceRecycleAs(std::type_index(typeid(T)));
  }

  // Called by the pool each time it hands the object out, recycled or new (after PoolInit).
  virtual void PoolLent() {}
};

}  // namespace zq
