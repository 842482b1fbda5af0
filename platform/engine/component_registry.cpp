/*
 * Keeps component types findable by name and by C++ type: types_ owns the entries, while the two
 * maps hold plain pointers into it and Add keeps them in step.
 */
#include "platform/engine/component_registry.h"

#include "platform/engine/video_player.h"

namespace engine {

const FieldDescriptor* ComponentType::FindField(std::string_view name) const {
  for (const auto& f : fields_) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  return registry;
}

ComponentRegistry::ComponentRegistry() {
  Register<VideoPlayer>("VideoPlayer");
}

const ComponentType& ComponentRegistry::Add(ComponentType type) {
  auto owned = std::make_unique<ComponentType>(std::move(type));
  ComponentType* raw = owned.get();
  // A replaced entry stays allocated (copies may be under way with it); the maps move on.
  if (auto it = by_name_.find(raw->Name()); it != by_name_.end()) {
    by_type_.erase(it->second->Type());
    by_name_.erase(it);
  }
  // The new name and the new type may have belonged to two different entries, so both are cleared:
  // with A as "x" and B as "y", registering A as "y" drops B above and A's "x" here.
  if (auto it = by_type_.find(raw->Type()); it != by_type_.end()) {
    by_name_.erase(it->second->Name());
    by_type_.erase(it);
  }
  by_name_[raw->Name()] = raw;
  by_type_.emplace(raw->Type(), raw);
  types_.push_back(std::move(owned));
  return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it != by_name_.end() ? it->second : nullptr;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = by_type_.find(type);
  return it != by_type_.end() ? it->second : nullptr;
}

}  // namespace engine
