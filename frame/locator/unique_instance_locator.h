// UniqueInstanceLocator: single instances by type, outside the dependency-injection container.
// It keeps the in-memory caches (GetClass<T>: made with T's default constructor on first
// request), the system services of interface keys built by registered builders
// (GetRegisteredClass<I>), and the scene components that act as services
// (GetSceneComponent<T>: made on a new scene object on first request).
//
//   UniqueInstanceLocator::RegisterClassBuilder<ISceneLoader>(
//       [] { return std::make_shared<SceneLoader>(); });
//   auto loader = UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>();
//   auto cache = UniqueInstanceLocator::GetClass<DS_Cache_UserData>();
//
// A class fetched by its own type and an interface fetched by the interface are two entries,
// even when the interface's builder makes the same class. ClearAll (on every restart) calls
// Clear() on every instance, in the order they were made, and drops them all; the builders stay,
// so the next request builds a fresh instance. An instance's Clear() may ask for, remove or
// destroy other unique instances: the walk runs over the instances taken out beforehand.
//
// Asking for an interface key without a builder is a programming error (std::logic_error).
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <utility>

#include "frame/locator/i_unique_instance.h"
#include "frame/locator/type_name.h"
#include "platform/engine/engine.h"

namespace zq {

class UniqueInstanceLocator {
 public:
  using UniqueInstanceBuilder = std::function<std::shared_ptr<IUniqueInstance>()>;

  // The single T; made with its default constructor when there is none.
  template <class T>
  static std::shared_ptr<T> GetClass() {
    static_assert(std::is_base_of_v<IUniqueInstance, T>, "T must be an IUniqueInstance");
    const std::type_index key(typeid(T));
    std::shared_ptr<IUniqueInstance> instance = Find(key);
    if (!instance) {
      instance = std::make_shared<T>();
      Store(key, instance);
    }
    return std::dynamic_pointer_cast<T>(instance);
  }

  // The single instance stored or built for the key T.
  template <class T>
  static std::shared_ptr<T> GetRegisteredClass() {
    const std::type_index key(typeid(T));
    std::shared_ptr<IUniqueInstance> instance = Find(key);
    if (!instance) {
      instance = Build(key, ShortTypeName<T>());
      Store(key, instance);
    }
    auto typed = std::dynamic_pointer_cast<T>(instance);
    if (!typed) throw std::logic_error(ShortTypeName<T>() + " builder made another type");
    return typed;
  }

  // The instance stored under T, or null; never builds.
  template <class T>
  static std::shared_ptr<T> Peek() {
    return std::dynamic_pointer_cast<T>(Find(std::type_index(typeid(T))));
  }

  // Stores the builder of the key T, replacing an earlier one. `builder` returns a shared_ptr
  // to a class implementing T and IUniqueInstance.
  template <class T, class F>
  static void RegisterClassBuilder(F builder) {
    RegisterBuilder(
        std::type_index(typeid(T)),
        [builder = std::move(builder)]() -> std::shared_ptr<IUniqueInstance> { return builder(); });
  }

  // Removes T's builder; an instance stored under T is cleared and dropped.
  template <class T>
  static void UnregisterClassBuilder() {
    UnregisterBuilder(std::type_index(typeid(T)));
  }

  template <class T>
  static bool HasBuilder() {
    return HasBuilder(std::type_index(typeid(T)));
  }

  // The single T component. Without one (or when its object has been destroyed) a new scene
  // object named after T's full type name is made in the active scene, a T added to it and
  // registered.
  template <class T>
  static T* GetSceneComponent() {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IUniqueInstance, T>,
                  "T must be an engine component and an IUniqueInstance");
    const std::type_index key(typeid(T));
    if (engine::Component* found = FindSceneComponent(key)) return static_cast<T*>(found);
    engine::GameObject* object = engine::CreateGameObject(FullTypeName<T>());
    if (!object) return nullptr;
    T* component = object->AddComponent<T>();
    // Its Awake may have registered it already.
    if (FindSceneComponent(key) != component) RegisterSceneComponent<T>(component);
    return component;
  }

  // The T component registered and alive, or null; never makes one.
  template <class T>
  static T* PeekSceneComponent() {
    return static_cast<T*>(FindSceneComponent(std::type_index(typeid(T))));
  }

  // Stores the component under T; when T is already present the error "Trying to register
  // instance twice! Type = <T>" is logged with tag ObjectPooling and the first one stays.
  template <class T>
  static void RegisterSceneComponent(T* pInstance) {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IUniqueInstance, T>,
                  "T must be an engine component and an IUniqueInstance");
    if (!pInstance) return;
    StoreSceneComponent(std::type_index(typeid(T)), FullTypeName<T>(),
                        engine::Ref<engine::Component>(pInstance),
                        static_cast<IUniqueInstance*>(pInstance));
  }

  // Drops what is stored under T (a scene component for a component type, a plain instance
  // otherwise) without clearing it; nothing when there is none.
  template <class T>
  static void Remove() {
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      RemoveSceneComponent(std::type_index(typeid(T)));
    } else {
      RemoveInstance(std::type_index(typeid(T)));
    }
  }

  // Clear() on every plain instance, in the order they were made, then on every scene
  // component still alive, in the order they were registered; both registries end empty.
  // Builders stay.
  static void ClearAll();

  static size_t InstanceCount();
  static size_t SceneComponentCount();

 private:
  static std::shared_ptr<IUniqueInstance> Find(std::type_index key);
  static void Store(std::type_index key, std::shared_ptr<IUniqueInstance> instance);
  static std::shared_ptr<IUniqueInstance> Build(std::type_index key, const std::string& name);
  static void RegisterBuilder(std::type_index key, UniqueInstanceBuilder builder);
  static void UnregisterBuilder(std::type_index key);
  static bool HasBuilder(std::type_index key);
  static void RemoveInstance(std::type_index key);
  static engine::Component* FindSceneComponent(std::type_index key);
  static void StoreSceneComponent(std::type_index key, const std::string& name,
                                  engine::Ref<engine::Component> component,
                                  IUniqueInstance* instance);
  static void RemoveSceneComponent(std::type_index key);
};

}  // namespace zq
