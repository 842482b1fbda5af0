#include "frame/pool/object_pool.h"

#include <unordered_map>
#include <vector>

#include "frame/logging/logger_util.h"

namespace zq {
namespace {

struct PoolState {
  std::unordered_map<std::type_index, std::vector<std::shared_ptr<IPoolableObject>>> classPool;
  std::unordered_map<std::type_index, ObjectPool::PoolInstanceBuilder> registredBuilders;
};

PoolState& State() {
  static PoolState state;
  return state;
}

}  // namespace

std::shared_ptr<IPoolableObject> ObjectPool::Pop(std::type_index key) {
  // Taking a type creates its stack, so that its first recycle is accepted.
  auto& stack = State().classPool[key];
  if (stack.empty()) return nullptr;
  std::shared_ptr<IPoolableObject> object = std::move(stack.back());
  stack.pop_back();
  return object;
}

std::shared_ptr<IPoolableObject> ObjectPool::Build(std::type_index key, const std::string& name) {
  auto& builders = State().registredBuilders;
  auto it = builders.find(key);
  if (it == builders.end() || !it->second) {
    throw std::logic_error(name + " doesn't have registered Builder");
  }
  const PoolInstanceBuilder builder = it->second;
  std::shared_ptr<IPoolableObject> object = builder();
  if (!object) throw std::logic_error(name + " builder returned nothing");
  return object;
}

void ObjectPool::Recycle(std::shared_ptr<IPoolableObject> object, std::type_index key) {
  if (!object) return;
  auto& pool = State().classPool;
  auto it = pool.find(key);
  if (it == pool.end()) {
    LoggerUtil::LogError(LoggerTags::ObjectPooling,
                         "Trying to recycle an object that was not created using the Pool! : "
                         "Type = " +
                             FullTypeName(key));
    return;
  }
  it->second.push_back(std::move(object));
}

void ObjectPool::RegisterBuilder(std::type_index key, const std::string& name,
                                 PoolInstanceBuilder builder) {
  auto [it, added] = State().registredBuilders.try_emplace(key, std::move(builder));
  if (!added) throw std::logic_error(name + " already has a registered Builder");
}

void ObjectPool::UnregisterBuilder(std::type_index key) {
  PoolState& state = State();
  state.registredBuilders.erase(key);
  auto it = state.classPool.find(key);
  if (it == state.classPool.end()) return;
  // Moved out before the objects go, in case dropping one recycles another.
  auto stack = std::move(it->second);
  state.classPool.erase(it);
}

void ObjectPool::Clear() {
  PoolState& state = State();
  auto pool = std::move(state.classPool);
  state.classPool.clear();
  pool.clear();
}

size_t ObjectPool::ParkedCount(std::type_index key) {
  auto& pool = State().classPool;
  auto it = pool.find(key);
  return it == pool.end() ? 0 : it->second.size();
}

}  // namespace zq
