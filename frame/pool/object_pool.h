// ObjectPool: the static store of recycled objects. Plain pooled objects (PoolableClass) are
// kept in one stack per type key and lent out as shared_ptrs; types taken by an interface key
// are built by registered builders. Scene components are pooled per template (see
// Get<T>(template, parent, worldPositionStays) below).
//
//   auto useCase = ObjectPool::Get<UC_CollectGacha>();       // recycled or new
//   ObjectPool::RegisterClassBuilder<IR_Tours>([] { return std::make_shared<R_Tours>(); });
//   auto tours = ObjectPool::GetRegisteredObject<IR_Tours>();
//
// Stacks hand out the most recently recycled object first. PoolInit runs once, when an object
// is made; a recycled object is handed out unchanged. Clear (on every restart) drops every
// parked object and destroys every parked component; the builders stay.
//
// Objects give themselves back (PoolableClass::RecycleMe, DelayedRecycle); Recycle is the
// operation they use. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>

#include "frame/locator/type_name.h"
#include "frame/pool/i_poolable_object.h"
#include "frame/pool/poolable_component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"

namespace zq {

class ObjectPool {
 public:
  using PoolInstanceBuilder = std::function<std::shared_ptr<IPoolableObject>()>;

  // A T, recycled or new (made with its default constructor, then PoolInit(false)).
  template <class T>
  static std::shared_ptr<T> Get() {
    static_assert(std::is_base_of_v<IPoolableObject, T>, "T must be an IPoolableObject");
    const std::type_index key(typeid(T));
    std::shared_ptr<IPoolableObject> object = Pop(key);
    if (!object) {
      object = std::make_shared<T>();
      object->PoolInit(false);
    }
    object->PoolLent();
    return std::dynamic_pointer_cast<T>(object);
  }

  // A T built by T's registered builder (then PoolInit(true)), or a recycled one. Without a
  // builder: std::logic_error "<T> doesn't have registered Builder" (a programming error).
  template <class T>
  static std::shared_ptr<T> GetRegisteredObject() {
    const std::type_index key(typeid(T));
    std::shared_ptr<IPoolableObject> object = Pop(key);
    if (!object) {
      object = Build(key, ShortTypeName<T>());
      object->PoolInit(true);
    }
    object->PoolLent();
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (!typed) throw std::logic_error(ShortTypeName<T>() + " builder made another type");
    return typed;
  }

  // An active T under `pParent`: the most recently parked one made from `pPrefab` (the
  // template's component), or a new copy of the template (then PoolInit(false)). Components
  // have no world placement here, so `pWorldPositionStays` changes nothing.
  template <class T>
  static T* Get(const T& pPrefab, engine::GameObject* pParent, bool pWorldPositionStays = false) {
    static_assert(std::is_base_of_v<PoolableComponent, T>, "T must be a PoolableComponent");
    const int64_t key = pPrefab.InstanceId();
    T* component = static_cast<T*>(PopComponent(key));
    if (component) {
      component->GetGameObject().SetParent(pParent);
    } else {
      component = engine::Instantiate(pPrefab, pParent);
      if (!component) return nullptr;
      component->PoolInit(false);
    }
    component->GetGameObject().SetActive(true);
    component->templateId = key;
    component->PoolLent();
    return component;
  }

  // Parks a component: deactivated, moved under the pool's object, pushed on its template's
  // stack unless already there. A template the pool never handed out logs an error with tag
  // ObjectPooling and leaves the component parked without a stack. Nothing once the pool's
  // object is gone (the application is shutting down).
  static void Recycle(PoolableComponent* pObject);

  // Components parked for a template (0 without a stack).
  static size_t ParkedComponentCount(int64_t templateId);

  // Parks `object` on the stack of `key`; a key the pool never handed out logs an error with
  // tag ObjectPooling and drops the object.
  static void Recycle(std::shared_ptr<IPoolableObject> object, std::type_index key);

  // Adds the builder of the key T. A type has at most one builder: a second registration is a
  // programming error (std::logic_error).
  template <class T, class F>
  static void RegisterClassBuilder(F builder) {
    RegisterBuilder(
        std::type_index(typeid(T)), ShortTypeName<T>(),
        [builder = std::move(builder)]() -> std::shared_ptr<IPoolableObject> { return builder(); });
  }
  // Empties and removes the stack of T and removes T's builder.
  template <class T>
  static void UnregisterClassBuilder() {
    UnregisterBuilder(std::type_index(typeid(T)));
  }

  // Drops every parked plain object and destroys every parked component; builders stay.
  static void Clear();

  // Parked plain objects under `key` (0 when the key has no stack).
  static size_t ParkedCount(std::type_index key);
  template <class T>
  static size_t ParkedCount() {
    return ParkedCount(std::type_index(typeid(T)));
  }

  // A factory of the container that hands out pooled objects instead of new ones.
  template <class T>
  class Factory {
   public:
    std::shared_ptr<T> Create() const { return ObjectPool::Get<T>(); }
  };

 private:
  static std::shared_ptr<IPoolableObject> Pop(std::type_index key);
  static std::shared_ptr<IPoolableObject> Build(std::type_index key, const std::string& name);
  static void RegisterBuilder(std::type_index key, const std::string& name,
                              PoolInstanceBuilder builder);
  static void UnregisterBuilder(std::type_index key);
  static PoolableComponent* PopComponent(int64_t key);
  static void ClearComponents();
};

}  // namespace zq
