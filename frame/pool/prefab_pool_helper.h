// PrefabPoolHelper<T>: keeps together the pooled instances of one template that a list view
// hands out, so that they can all go back in one call. Itself a pooled plain object.
//
//   auto helper = ObjectPool::Get<PrefabPoolHelper<V_Entry>>();
//   helper->RegisterPrefab(entryTemplate);
//   for (...) helper->GetNewInstance(content, false)->Show(...);
//   helper->RecycleAllInstances();
#pragma once

#include <algorithm>
#include <vector>

#include "frame/locator/type_name.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/pool/poolable_class.h"
#include "platform/engine/ref.h"

namespace zq {

template <class T>
class PrefabPoolHelper : public PoolableClass {
  static_assert(std::is_base_of_v<PoolableComponent, T>, "T must be a PoolableComponent");

 public:
  static constexpr size_t kInitialCapacity = 10;

  PrefabPoolHelper() { instances_.reserve(kInitialCapacity); }

  // `pPrefab` is the template's component.
  void RegisterPrefab(const T* pPrefab) { templateAsset_ = const_cast<T*>(pPrefab); }
  // A template is registered and still exists.
  bool HasPrefab() const { return static_cast<bool>(templateAsset_); }
  // Grows the instance list's room to at least pCapacity; never shrinks it.
  void SetCapacity(size_t pCapacity) {
    if (instances_.capacity() < pCapacity) instances_.reserve(pCapacity);
  }

  T* GetNewInstance(engine::GameObject* pParent, bool pWorldPositionStays = false) {
    T* prefab = templateAsset_.Get();
    if (!prefab) return nullptr;
    T* instance = ObjectPool::Get<T>(*prefab, pParent, pWorldPositionStays);
    if (instance) instances_.emplace_back(instance);
    return instance;
  }

  // The instances handed out through this helper and not yet recycled.
  const std::vector<engine::Ref<T>>& GetAllInstances() const { return instances_; }

  void RecycleInstance(T* pInstance) {
    auto it =
        std::find_if(instances_.begin(), instances_.end(),
                     [pInstance](const engine::Ref<T>& ref) { return ref.Get() == pInstance; });
    if (!pInstance || it == instances_.end()) {
      LoggerUtil::LogError(LoggerTags::ObjectPooling,
                           "Trying to recycle an object that was not created using the "
                           "PoolHelper! : Type = " +
                               FullTypeName<T>());
      return;
    }
    instances_.erase(it);
    pInstance->ForceRecycle();
  }

  // Every instance goes back, in list order.
  void RecycleAllInstances() {
    std::vector<engine::Ref<T>> instances;
    instances.swap(instances_);
    for (const engine::Ref<T>& ref : instances) {
      if (T* instance = ref.Get()) instance->ForceRecycle();
    }
    instances.clear();
    instances_.swap(instances);  // keep the room
  }

  void OnRecycled() override {
    templateAsset_.Reset();
    RecycleAllInstances();
  }

 private:
  engine::Ref<T> templateAsset_;
  std::vector<engine::Ref<T>> instances_;
};

}  // namespace zq
