// IPoolAdapter and PoolAdapter: the pool's face for pooled objects and injected code, a unique
// instance (UniqueInstanceLocator::GetRegisteredClass<IPoolAdapter>() once the general installer
// has registered its builder). The adapter holds no state: every call goes to the static
// ObjectPool.
#pragma once

#include <memory>
#include <typeindex>

#include "frame/locator/i_unique_instance.h"
#include "frame/pool/object_pool.h"

namespace zq {

class IPoolAdapter : public IUniqueInstance {
 public:
  virtual void Recycle(std::shared_ptr<IPoolableObject> pObject, std::type_index key) = 0;
  virtual void RecycleComponent(PoolableComponent* pObject) = 0;

  template <class T>
  std::shared_ptr<T> Get() {
    return ObjectPool::Get<T>();
  }
  template <class T>
  std::shared_ptr<T> GetRegisteredObject() {
    return ObjectPool::GetRegisteredObject<T>();
  }
};

class PoolAdapter : public IPoolAdapter {
 public:
  void Recycle(std::shared_ptr<IPoolableObject> pObject, std::type_index key) override {
    ObjectPool::Recycle(std::move(pObject), key);
  }
  void RecycleComponent(PoolableComponent* pObject) override { ObjectPool::Recycle(pObject); }
  void Clear() override { ObjectPool::Clear(); }
};

}  // namespace zq
