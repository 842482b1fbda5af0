/*
 * Keeps all pool state in one shared object: stacks of plain objects by type key, stacks of
 * components by template id, the builders and the parking object. Both pops create a missing
 * stack, while recycling only looks it up, so a key must be popped once before anything can be
 * parked under it. On an empty stack a pop returns null, and the header's Get templates then make
 * the object. Clearing detaches the stacks before releasing their contents, so code that runs
 * during the release sees an already empty pool.
 */
#include "frame/pool/object_pool.h"

#include <unordered_map>
#include <vector>

#include "frame/logging/logger_util.h"
#include "platform/engine/engine.h"

namespace zq {
namespace {

struct PoolState {
  std::unordered_map<std::type_index, std::vector<std::shared_ptr<IPoolableObject>>> classPool;
  std::unordered_map<std::type_index, ObjectPool::PoolInstanceBuilder> registredBuilders;
  // Held as a Ref, so a destroyed parking object reads as null and PoolContainer makes another.
  engine::Ref<engine::GameObject> poolObject;
  std::unordered_map<int64_t, std::vector<engine::Ref<PoolableComponent>>> componentPool;
};

// The state is built on the first call, so a builder registered during static initialization finds
// the maps ready.
PoolState& Pools() {
  static PoolState state;
  return state;
}

}  // namespace

std::shared_ptr<IPoolableObject> ObjectPool::Pop(std::type_index key) {
  // Taking a type creates its stack, so that its first recycle is accepted.
  auto& stack = Pools().classPool[key];
  if (stack.empty()) return nullptr;
  std::shared_ptr<IPoolableObject> object = std::move(stack.back());
  stack.pop_back();
  return object;
}

std::shared_ptr<IPoolableObject> ObjectPool::Build(std::type_index key, const std::string& name) {
  auto& builders = Pools().registredBuilders;
  auto it = builders.find(key);
  if (it == builders.end() || !it->second) {
    throw std::logic_error(name + " doesn't have registered Builder");
  }
  // Called through a copy, because a builder that unregisters its own key while running would
  // otherwise destroy the function being executed.
  const PoolInstanceBuilder builder = it->second;
  std::shared_ptr<IPoolableObject> object = builder();
  if (!object) throw std::logic_error(name + " builder returned nothing");
  return object;
}

void ObjectPool::Recycle(std::shared_ptr<IPoolableObject> object, std::type_index key) {
  if (!object) return;
  auto& pool = Pools().classPool;
  auto it = pool.find(key);
  if (it == pool.end()) {
    LoggerUtil::LogError(LoggerTags::ObjectPooling,
                         "Trying to recycle an object that was not created using the Pool! : "
                         "Type = " +
                             FullTypeName(key));
    return;
  }
  // Duplicates are not checked here: PoolableClass::RecycleUnder sets parked_ first and returns
  // early on a second call.
  it->second.push_back(std::move(object));
}

void ObjectPool::RegisterBuilder(std::type_index key, const std::string& name,
                                 PoolInstanceBuilder builder) {
  auto [it, added] = Pools().registredBuilders.try_emplace(key, std::move(builder));
  if (!added) throw std::logic_error(name + " already has a registered Builder");
}

// Objects still lent under this key are logged and dropped when they come back, unless the key has
// been popped again by then.
void ObjectPool::UnregisterBuilder(std::type_index key) {
  PoolState& state = Pools();
  state.registredBuilders.erase(key);
  auto it = state.classPool.find(key);
  if (it == state.classPool.end()) return;
  // Moved out before the objects go, in case dropping one recycles another.
  auto stack = std::move(it->second);
  state.classPool.erase(it);
}

void ObjectPool::Clear() {
  PoolState& state = Pools();
  auto pool = std::move(state.classPool);
  // A moved-from map has unspecified contents, so it is cleared explicitly.
  state.classPool.clear();
  pool.clear();
  ClearComponents();
}

// The persistent parking object, made on first need.
static engine::GameObject* PoolContainer(bool create) {
  PoolState& state = Pools();
  if (engine::GameObject* existing = state.poolObject.Get()) return existing;
  if (!create || !engine::Engine::Current()) return nullptr;
  engine::GameObject* object = engine::CreateGameObject("ObjectPool");
  engine::DontDestroyOnLoad(object);
  state.poolObject = object;
  return object;
}

// Works from the back: with A, B, C parked and C's object destroyed, C is discarded, B is returned
// and A stays.
PoolableComponent* ObjectPool::PopComponent(int64_t key) {
  auto& stack = Pools().componentPool[key];
  while (!stack.empty()) {
    engine::Ref<PoolableComponent> top = stack.back();
    stack.pop_back();
    // A parked component whose object was destroyed meanwhile is skipped.
    if (PoolableComponent* component = top.Get()) return component;
  }
  return nullptr;
}

void ObjectPool::Recycle(PoolableComponent* pObject) {
  if (!pObject) return;
  PoolState& state = Pools();
  // Without an engine the application is shutting down: nothing to park into.
  engine::GameObject* container = PoolContainer(/*create=*/true);
  if (!container) return;
  // Set before the object is deactivated and moved, so IsServing is already false for any code
  // those calls run.
  pObject->parked_ = true;
  engine::GameObject& object = pObject->GetGameObject();
  object.SetActive(false);
  object.SetParent(container);
  auto it = state.componentPool.find(pObject->templateId);
  if (it == state.componentPool.end()) {
    LoggerUtil::LogError(LoggerTags::ObjectPooling,
                         "Trying to recycle an object that was not created using the Pool! :: "
                         "id = " +
                             std::to_string(pObject->templateId));
    return;
  }
  // A second entry for the same component would let two borrowers receive it, so the whole stack
  // is searched before pushing.
  for (const auto& parked : it->second) {
    if (parked.Get() == pObject) return;
  }
  it->second.emplace_back(pObject);
}

void ObjectPool::ClearComponents() {
  PoolState& state = Pools();
  auto stacks = std::move(state.componentPool);
  state.componentPool.clear();
  if (!engine::Engine::Current()) return;
  for (auto& [key, stack] : stacks) {
    for (auto& parked : stack) {
      if (PoolableComponent* component = parked.Get()) engine::Destroy(&component->GetGameObject());
    }
  }
}

size_t ObjectPool::ParkedComponentCount(int64_t templateId) {
  auto& pool = Pools().componentPool;
  auto it = pool.find(templateId);
  // Counts entries, including those whose object has since been destroyed, as they stay until
  // PopComponent reaches them.
  return it == pool.end() ? 0 : it->second.size();
}

size_t ObjectPool::ParkedCount(std::type_index key) {
  // Looked up with find, because operator[] would create a stack and make Recycle accept a key
  // that was never popped.
  auto& pool = Pools().classPool;
  auto it = pool.find(key);
  return it == pool.end() ? 0 : it->second.size();
}

}  // namespace zq
