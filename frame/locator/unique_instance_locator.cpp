/*
 * Keeps process-wide maps from a type key to its single instance, builder or scene component; the
 * header's templates turn a type into that key and cast the result back. A request looks for a
 * stored instance first, and only on a miss makes or builds one and stores it. Plain instances are
 * owned here through shared_ptr, while scene components are held by an engine reference that can
 * go empty when their object is destroyed. Both kinds draw a number from one counter when stored,
 * which gives clearing its order.
 */
#include "frame/locator/unique_instance_locator.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "frame/logging/logger_util.h"

namespace zq {
namespace {

struct Slot {
  std::shared_ptr<IUniqueInstance> instance;
  uint64_t order = 0;
};

// The interface pointer is kept beside the component because the cast needs the concrete type,
// which is known only in RegisterSceneComponent.
struct SceneSlot {
  engine::Ref<engine::Component> component;
  IUniqueInstance* instance = nullptr;  // the same object, valid while `component` is
  uint64_t order = 0;
};

struct Registry {
  std::unordered_map<std::type_index, Slot> instances;
  std::unordered_map<std::type_index, SceneSlot> monoInstances;
  std::unordered_map<std::type_index, UniqueInstanceLocator::UniqueInstanceBuilder> builders;
  // Needed because unordered maps keep no insertion order. If building A requests B, B is stored
  // first with 0 and A gets 1, so ClearAll clears B before A.
  uint64_t nextOrder = 0;
};

Registry& TheRegistry() {
  // Built on first call, so a builder registered during static initialisation finds a constructed
  // registry.
  static Registry registry;
  return registry;
}

}  // namespace

std::shared_ptr<IUniqueInstance> UniqueInstanceLocator::Find(std::type_index key) {
  auto& instances = TheRegistry().instances;
  auto it = instances.find(key);
  return it == instances.end() ? nullptr : it->second.instance;
}

void UniqueInstanceLocator::Store(std::type_index key, std::shared_ptr<IUniqueInstance> instance) {
  Registry& registry = TheRegistry();
  registry.instances[key] = Slot{std::move(instance), registry.nextOrder++};
}

// Leaves storing to the caller, so a builder that throws or returns null leaves no entry and the
// next request tries again.
std::shared_ptr<IUniqueInstance> UniqueInstanceLocator::Build(std::type_index key,
                                                              const std::string& name) {
  auto& builders = TheRegistry().builders;
  auto it = builders.find(key);
  if (it == builders.end() || !it->second) {
    throw std::logic_error(name + " doesn't have registered Builder");
  }
  // A copy: the builder may register builders itself.
  const UniqueInstanceBuilder builder = it->second;
  std::shared_ptr<IUniqueInstance> instance = builder();
  if (!instance) throw std::logic_error(name + " builder returned nothing");
  return instance;
}

// An instance already stored under the key stays in use; the new builder runs only once that one
// has been dropped.
void UniqueInstanceLocator::RegisterBuilder(std::type_index key, UniqueInstanceBuilder builder) {
  TheRegistry().builders[key] = std::move(builder);
}

void UniqueInstanceLocator::UnregisterBuilder(std::type_index key) {
  Registry& registry = TheRegistry();
  registry.builders.erase(key);
  auto it = registry.instances.find(key);
  if (it == registry.instances.end()) return;
  // Moved out and erased before Clear() runs, so a Clear() that looks up its own key finds neither
  // instance nor builder.
  std::shared_ptr<IUniqueInstance> instance = std::move(it->second.instance);
  registry.instances.erase(it);
  instance->Clear();
}

bool UniqueInstanceLocator::HasBuilder(std::type_index key) {
  return TheRegistry().builders.contains(key);
}

void UniqueInstanceLocator::RemoveInstance(std::type_index key) {
  // Kept alive until the map no longer refers to it, in case removal destroys it.
  std::shared_ptr<IUniqueInstance> keep = Find(key);
  TheRegistry().instances.erase(key);
}

void UniqueInstanceLocator::ClearAll() {
  Registry& registry = TheRegistry();
  // Take every instance out first: a Clear() that asks for, removes or destroys other unique
  // instances then neither changes this walk nor sees half-cleared entries.
  std::vector<Slot> taken;
  taken.reserve(registry.instances.size());
  for (auto& [key, slot] : registry.instances) taken.push_back(std::move(slot));
  registry.instances.clear();
  std::sort(taken.begin(), taken.end(),
            [](const Slot& a, const Slot& b) { return a.order < b.order; });
  for (const Slot& slot : taken) slot.instance->Clear();
  // Releases the locator's plain instances before the components are collected, so those not held
  // elsewhere are destroyed first.
  taken.clear();

  std::vector<SceneSlot> components;
  components.reserve(registry.monoInstances.size());
  for (auto& [key, slot] : registry.monoInstances) components.push_back(std::move(slot));
  registry.monoInstances.clear();
  std::sort(components.begin(), components.end(),
            [](const SceneSlot& a, const SceneSlot& b) { return a.order < b.order; });
  // A component whose object an earlier Clear() destroyed reads as gone and is skipped.
  for (const SceneSlot& slot : components) {
    if (slot.component) slot.instance->Clear();
  }
}

size_t UniqueInstanceLocator::InstanceCount() {
  return TheRegistry().instances.size();
}

// Counts entries, including one whose object is destroyed but which no lookup has dropped yet.
size_t UniqueInstanceLocator::SceneComponentCount() {
  return TheRegistry().monoInstances.size();
}

// Not a pure lookup: a dead entry is erased on the way.
engine::Component* UniqueInstanceLocator::FindSceneComponent(std::type_index key) {
  auto& map = TheRegistry().monoInstances;
  auto it = map.find(key);
  if (it == map.end()) return nullptr;
  if (engine::Component* component = it->second.component.Get()) return component;
  // Its object is gone: forget it, so that the next request makes a new one.
  map.erase(it);
  return nullptr;
}

void UniqueInstanceLocator::StoreSceneComponent(std::type_index key, const std::string& name,
                                                engine::Ref<engine::Component> component,
                                                IUniqueInstance* instance) {
  // A dead entry is dropped by this check and can be replaced. Registering the same live component
  // again also counts as twice, which is why GetSceneComponent compares before it registers.
  if (FindSceneComponent(key)) {
    LoggerUtil::LogError(LoggerTags::ObjectPooling,
                         "Trying to register instance twice! Type = " + name);
    return;
  }
  Registry& registry = TheRegistry();
  registry.monoInstances[key] = SceneSlot{std::move(component), instance, registry.nextOrder++};
}

void UniqueInstanceLocator::RemoveSceneComponent(std::type_index key) {
  TheRegistry().monoInstances.erase(key);
}

}  // namespace zq
