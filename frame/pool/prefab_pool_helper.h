// PrefabPoolHelper<T>: keeps together the pooled instances of one template that a list view
// hands out, so that they can all go back in one call. Itself a pooled plain object.
//
//   auto helper = ObjectPool::Get<PrefabPoolHelper<V_Entry>>();
//   helper->RegisterPrefab(entryTemplate);
//   for (...) helper->GetNewInstance(content, false)->Show(...);
//   helper->RecycleAllInstances();
#pragma once

#include <algorithm>
#include <cstdint>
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

  PrefabPoolHelper() {
    instances_.reserve(kInitialCapacity);
    generations_.reserve(kInitialCapacity);
  }

  // `pPrefab` is the template's component.
  void RegisterPrefab(const T* pPrefab) { templateAsset_ = const_cast<T*>(pPrefab); }
  // A template is registered and still exists.
  bool HasPrefab() const { return static_cast<bool>(templateAsset_); }
  // Grows the instance list's room to at least pCapacity; never shrinks it.
  void SetCapacity(size_t pCapacity) {
    if (instances_.capacity() < pCapacity) instances_.reserve(pCapacity);
    if (generations_.capacity() < pCapacity) generations_.reserve(pCapacity);
  }

  T* GetNewInstance(engine::GameObject* pParent, bool pWorldPositionStays = false) {
    T* prefab = templateAsset_.Get();
    if (!prefab) return nullptr;
    T* instance = ObjectPool::Get<T>(*prefab, pParent, pWorldPositionStays);
    if (instance) {
      instances_.emplace_back(instance);
      generations_.push_back(instance->PoolGeneration());
    }
    return instance;
  }

  // The instances handed out through this helper and not yet recycled through it.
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
    const size_t index = static_cast<size_t>(it - instances_.begin());
    const uint64_t generation = generations_[index];
    instances_.erase(it);
    generations_.erase(generations_.begin() + static_cast<std::ptrdiff_t>(index));
    // One that went back by itself may serve another borrower by now: not ours to recycle.
    if (pInstance->IsServing(generation)) pInstance->ForceRecycle();
  }

  // Every instance still serving this helper goes back, in list order; one that went back by
  // itself meanwhile (and may have been lent again) is left alone.
  void RecycleAllInstances() {
    std::vector<engine::Ref<T>> instances;
    std::vector<uint64_t> generations;
    instances.swap(instances_);
    generations.swap(generations_);
    for (size_t i = 0; i < instances.size(); ++i) {
      T* instance = instances[i].Get();
      if (instance && instance->IsServing(generations[i])) instance->ForceRecycle();
    }
    instances.clear();
    generations.clear();
    instances_.swap(instances);  // keep the room
    generations_.swap(generations);
  }

  void OnRecycled() override {
    templateAsset_.Reset();
    RecycleAllInstances();
  }

 private:
  engine::Ref<T> templateAsset_;
  std::vector<engine::Ref<T>> instances_;
  // The hand-out generation of each instance, in step with instances_.
  std::vector<uint64_t> generations_;
};

}  // namespace zq
