// engine::GameObject: a named node of a scene hierarchy that holds components.
//
// A game object has an active flag of its own (ActiveSelf) and is active in the hierarchy when
// it and all its ancestors are active. Its components run (see component.h) while it is active
// in the hierarchy of a loaded scene; objects of a template never run.
//
// Ownership: a scene owns its root objects, an object owns its children and its components, a
// template owns its objects. Create objects with engine::CreateGameObject or engine::Instantiate
// and let them go with engine::Destroy (deferred to the end of the frame); hold engine::Ref
// everywhere else.
//
//   engine::GameObject* panel = engine::CreateGameObject("Panel", parent);
//   auto* view = panel->AddComponent<MyView>(42);
//   panel->SetActive(false);   // MyView::OnDisable runs now
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fwd.h"
#include "platform/engine/object.h"

namespace engine {

namespace internal {
// Only the engine's object store can make game objects.
class ObjectKey {
  friend class engine::internal::Lifecycle;
  ObjectKey() = default;
};
}  // namespace internal

class GameObject final : public Object {
 public:
  GameObject(internal::ObjectKey, std::string name);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  bool ActiveSelf() const { return active_self_; }
  // This object and all its ancestors are active (whether or not it is in a loaded scene).
  bool ActiveInHierarchy() const;
  // Runs OnEnable / OnDisable (and a first Awake) on this object and its descendants as their
  // state changes.
  void SetActive(bool active);
  // Active in the hierarchy of a loaded scene: its components run.
  bool IsLive() const { return live_; }

  GameObject* Parent() const { return parent_; }
  // Moves this object under `parent` (in the parent's scene), or to the roots of its own scene
  // when `parent` is null. A parent inside this object's own subtree is refused.
  void SetParent(GameObject* parent);
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t index) const { return children_[index].get(); }
  int SiblingIndex() const;
  // Finds a descendant by a path of names separated by '/', "." being this object itself.
  GameObject* Find(std::string_view path) const;
  // Finds the first direct child with this name.
  GameObject* FindChild(std::string_view name) const;

  // The scene this object is in; invalid for the objects of a template.
  Scene GetScene() const;

  // Creates a component in place and attaches it; its Awake and OnEnable run at once when the
  // object is live.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  // Attaches an already made component (from a registry factory); returns it.
  Component* AddComponent(std::unique_ptr<Component> component);

  // The first component that is a T. Each object remembers its answer for each type asked
  // about, until its components change, so a lookup repeated every frame costs no casts.
  template <class T>
  T* GetComponent() const {
    const void* key = &kLookupKey<T>;
    for (const Lookup& l : lookups_) {
      if (l.key == key) return static_cast<T*>(l.found);
    }
    T* found = nullptr;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    }
    lookups_.push_back({key, const_cast<void*>(static_cast<const void*>(found))});
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth first from this object; only objects active in the hierarchy unless include_inactive.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (!include_inactive && !child->active_self_) continue;
      if (T* t = child->GetComponentInChildren<T>(include_inactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, include_inactive);
    return out;
  }
  // This object or the nearest ancestor with a T.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(size_t index) const { return components_[index].get(); }

  // engine::Destroy was called on it (or an ancestor) and the end of the frame has not come.
  bool IsDestroyPending() const;

 private:
  friend class Component;
  friend class Engine;
  friend class ChangeMarks;
  friend class internal::Lifecycle;

  void Attach(std::unique_ptr<Component> component);
  // One remembered GetComponent answer: the type's key and the component as that type (or null).
  struct Lookup {
    const void* key;
    void* found;
  };
  template <class T>
  static constexpr char kLookupKey = 0;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) {
      if (!include_inactive && !child->active_self_) continue;
      child->CollectInChildren(out, include_inactive);
    }
  }

  std::string name_;
  std::string tag_;
  bool active_self_ = true;
  bool live_ = false;
  bool dying_ = false;
  bool destroy_queued_ = false;
  GameObject* parent_ = nullptr;
  internal::SceneData* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // Cleared whenever components_ changes.
  mutable std::vector<Lookup> lookups_;
  // Epochs of the last change of this object's placement and of anything in its sub-tree
  // (platform/engine/change_marks.h).
  uint64_t placement_marked_at_ = 0;
  uint64_t subtree_marked_at_ = 0;
};

// Component lookups that need GameObject complete.
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool include_inactive) const {
  return owner_->GetComponentInChildren<T>(include_inactive);
}

}  // namespace engine

#include "platform/engine/scene.h"
