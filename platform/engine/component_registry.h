// engine::ComponentRegistry: the component types templates can name.
//
// Each type registers once, at start-up, with the name templates use, a factory and its
// serialized fields (see fields.h). Templates (template.h) make components by name through it,
// and engine::Instantiate copies components field by field through it; a component type that is
// not registered cannot appear in a template and is left out of copies (with an error line).
//
//   // Uses ScoreView::DescribeFields when the type has one.
//   engine::ComponentRegistry::Global().Register<ScoreView>("ScoreView");
//
// The engine's own component types (VideoPlayer) are registered from the start.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace engine {

class ComponentType {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  ComponentType(std::string name, std::type_index type, Factory factory,
                std::vector<FieldDescriptor> fields)
      : name_(std::move(name)),
        type_(type),
        factory_(std::move(factory)),
        fields_(std::move(fields)) {}

  const std::string& Name() const { return name_; }
  std::type_index Type() const { return type_; }
  std::unique_ptr<Component> Make() const { return factory_(); }
  const std::vector<FieldDescriptor>& Fields() const { return fields_; }
  const FieldDescriptor* FindField(std::string_view name) const;

 private:
  std::string name_;
  std::type_index type_;
  Factory factory_;
  std::vector<FieldDescriptor> fields_;
};

template <class C>
concept DescribesFields = requires(FieldList<C>& f) {
  C::DescribeFields(f);
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Global();

  // Registers C under `name` with its DescribeFields (if it has one) and a default-constructing
  // factory. Registering the same type or name again replaces the entry.
  template <class C>
  const ComponentType& Register(std::string name) {
    return Register<C>(std::move(name), [](FieldList<C>& f) {
      if constexpr (DescribesFields<C>) C::DescribeFields(f);
    });
  }
  template <class C, class Describe>
  const ComponentType& Register(std::string name, Describe describe,
                                ComponentType::Factory factory = nullptr) {
    std::vector<FieldDescriptor> fields;
    FieldList<C> list(&fields);
    describe(list);
    if (!factory) {
      if constexpr (std::is_default_constructible_v<C>) {
        factory = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
      }
    }
    return Add(ComponentType(std::move(name), std::type_index(typeid(C)), std::move(factory),
                             std::move(fields)));
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;

 private:
  ComponentRegistry();
  const ComponentType& Add(ComponentType type);

  std::vector<std::unique_ptr<ComponentType>> types_;
  std::map<std::string, ComponentType*, std::less<>> by_name_;
  std::map<std::type_index, ComponentType*> by_type_;
};

}  // namespace engine
