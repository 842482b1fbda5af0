// engine::Template and engine::Instantiate: prefabs as JSON object trees, and deep copies.
//
// A template is the JSON form of an object tree:
//
//   {"name": "Popup", "active": true, "tag": "",
//    "components": [{"type": "PopupView", "fields": {"title": "Title", "closeAfter": 2.5}}],
//    "children": [{"name": "Title", "components": [{"type": "Label"}]}]}
//
// "name" is required; "active" (default true), "tag", "components" and "children" are optional.
// Component types and their fields come from engine::ComponentRegistry; fields not given keep
// the type's defaults, and references name objects of the same template by path (fields.h).
// Parsing checks everything and gives an error text naming the object, component and field at
// fault; it never throws and never gives half a template.
//
// A parsed template holds its objects asleep (no Awake, no Update, in no scene): Root() and its
// components can be read (an asset loader hands out "the template's component"), and
// Instantiate copies them into a scene, where the copy wakes.
//
//   auto parsed = engine::Template::Parse(json_text, "Popup");
//   if (!parsed) { log(parsed.error); return; }
//   engine::GameObject* popup = engine::Instantiate(*parsed.value, canvas);
//
// Instantiate also copies a live object (or the object of a component): the copy takes the
// registered fields' current values; components of unregistered types are left out (an error
// line says so).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"

namespace engine {

class Template;

struct TemplateParse {
  std::shared_ptr<Template> value;
  std::string error;  // empty on success

  explicit operator bool() const { return value != nullptr; }
};

class Template : public Asset {
 public:
  static TemplateParse Parse(std::string_view json_text, std::string name = "");
  static TemplateParse FromJson(const nlohmann::json& json, std::string name = "");

  ~Template() override;

  // The template's root object (asleep). Its components are the template's components.
  GameObject& Root() const { return *root_; }
  template <class T>
  T* GetComponent() const {
    return root_->GetComponent<T>();
  }

  // Use Parse; public for std::make_shared.
  Template(std::string name, std::unique_ptr<GameObject> root);

 private:
  std::unique_ptr<GameObject> root_;
};

// A deep copy of `original` under `parent`, or at the root of the active scene. The copy wakes
// (Awake, OnEnable) once whole and with its fields set.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
GameObject* Instantiate(const Template& original, GameObject* parent = nullptr);
// At the root of `scene` (what a scene builder does with a template).
GameObject* Instantiate(const Template& original, Scene scene);
// Copies the component's object and returns the copy's matching component.
template <class T>
requires std::derived_from<T, Component> T* Instantiate(const T& original,
                                                        GameObject* parent = nullptr);

namespace internal {
// The copy's component matching `original` after copying its object, or nullptr.
Component* InstantiateComponent(const Component& original, GameObject* parent);
}  // namespace internal

template <class T>
requires std::derived_from<T, Component> T* Instantiate(const T& original, GameObject* parent) {
  return dynamic_cast<T*>(internal::InstantiateComponent(original, parent));
}

}  // namespace engine
