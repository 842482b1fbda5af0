/*
 * Turns JSON into a sleeping object tree and makes deep copies of trees, both in two passes.
 * Parsing first builds all objects and components, then reads the component fields; copying first
 * makes the new tree and records which copy stands for which original, then copies the fields. The
 * split lets a field refer to an object anywhere in the tree. A copy is attached to its parent or
 * scene last, when its fields are set. Parse errors go back to the caller as text, while copy
 * errors go to ReportEngineError.
 */
#include "platform/engine/template.h"

#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/component_registry.h"
#include "platform/engine/diagnostics.h"
#include "platform/engine/engine.h"
#include "platform/engine/fields.h"
#include "platform/engine/internal/lifecycle.h"
#include "platform/engine/internal/scene_data.h"
#include "platform/engine/json_document.h"

namespace engine {

using internal::Lifecycle;

Template::Template(std::string name, std::unique_ptr<GameObject> root)
    : Asset(std::move(name)), root_(std::move(root)) {}

Template::~Template() = default;

// ---------------------------------------------------------------- parsing

namespace {

// Deep templates are refused rather than risking the stack.
constexpr int kMaxDepth = 64;

// A component's "fields" value, kept for the second pass. The pointer leads into the caller's
// JSON, which must outlive the Builder; the component belongs to an object of the tree being
// built.
struct PendingFields {
  Component* component;
  const ComponentType* type;
  const nlohmann::json* fields;
  std::string where;  // "object 'A/B': component 'T'"
};

// Serves one template: call Build on the root node and, if it succeeds, ReadFields on the result.
// Error holds the text after either one fails.
class Builder {
 public:
  explicit Builder(std::string name) : template_name_(std::move(name)) {}

  std::unique_ptr<GameObject> Build(const nlohmann::json& node, const std::string& path,
                                    int depth) {
    // The root has depth 0, so a node at depth 64 is accepted and one at depth 65 is refused.
    if (depth > kMaxDepth) return Fail(path, "nested deeper than " + std::to_string(kMaxDepth));
    if (!node.is_object()) return Fail(path, "expected an object");
    auto name_it = node.find("name");
    if (name_it == node.end() || !name_it->is_string()) return Fail(path, "needs a \"name\" text");
    std::string name = name_it->get<std::string>();
    // Names are joined with '/' into paths, so a slash inside a name would make a path ambiguous.
    if (name.empty() || name.find('/') != std::string::npos) {
      return Fail(path, "name '" + name + "' must be non-empty and without '/'");
    }
    // Child "Title" of root "Popup" gets the path "Popup/Title", used in error texts and handed
    // down to its own children.
    std::string here = path.empty() ? name : path + "/" + name;
    auto object = Lifecycle::NewObject(name);
    // Every key is visited so that a misspelt one is an error instead of being ignored.
    // nlohmann::json sorts its keys, so "children" is handled before "components" whatever the
    // order in the text.
    for (auto it = node.begin(); it != node.end(); ++it) {
      const std::string& key = it.key();
      const nlohmann::json& value = it.value();
      if (key == "name") continue;
      if (key == "active") {
        if (!value.is_boolean()) return Fail(here, "\"active\" must be true or false");
        Lifecycle::SetActiveSelfQuietly(*object, value.get<bool>());
      } else if (key == "tag") {
        if (!value.is_string()) return Fail(here, "\"tag\" must be a text");
        object->SetTag(value.get<std::string>());
      } else if (key == "components") {
        if (!value.is_array()) return Fail(here, "\"components\" must be an array");
        for (const auto& c : value) {
          if (!AddComponent(*object, c, here)) return nullptr;
        }
      } else if (key == "children") {
        if (!value.is_array()) return Fail(here, "\"children\" must be an array");
        for (const auto& child : value) {
          auto built = Build(child, here, depth + 1);
          // The failing child has already recorded its error, so the null is just passed up and
          // the partial tree is freed on the way.
          if (!built) return nullptr;
          Lifecycle::AppendChild(*object, std::move(built));
        }
      } else {
        return Fail(here, "unknown key \"" + key + "\"");
      }
    }
    return object;
  }

  // Must run after Build has finished the whole tree, because the reader is given the root and a
  // field may name an object that comes later in the JSON. Stops at the first bad field.
  bool ReadFields(GameObject& root) {
    FieldReader reader(&root);
    for (const auto& p : pending_) {
      if (!p.fields->is_object()) {
        error_ = Prefix() + p.where + ": \"fields\" must be an object";
        return false;
      }
      for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        const FieldDescriptor* field = p.type->FindField(it.key());
        if (field == nullptr) {
          error_ = Prefix() + p.where + ": unknown field '" + it.key() + "'";
          return false;
        }
        if (!field->read(*p.component, it.value(), reader)) {
          // The reader's path runs below the field: "field 'sprite.size[1]': ...".
          base::json::JsonError err = reader.TakeError();
          std::string place = it.key();
          // An index joins directly and a member name joins with a dot: field 'sizes' with path
          // "[1]" gives "sizes[1]".
          if (!err.path.empty()) place += (err.path[0] == '[' ? "" : ".") + err.path;
          error_ = Prefix() + p.where + ": field '" + place + "': " + err.message;
          return false;
        }
      }
    }
    return true;
  }

  const std::string& Error() const { return error_; }

 private:
  bool AddComponent(GameObject& object, const nlohmann::json& c, const std::string& here) {
    if (!c.is_object()) {
      Fail(here, "a component must be an object");
      return false;
    }
    auto type_it = c.find("type");
    if (type_it == c.end() || !type_it->is_string()) {
      Fail(here, "a component needs a \"type\" text");
      return false;
    }
    std::string type_name = type_it->get<std::string>();
    const ComponentType* type = ComponentRegistry::Global().Find(type_name);
    if (type == nullptr) {
      Fail(here, "unknown component type '" + type_name + "'");
      return false;
    }
    std::unique_ptr<Component> made = type->Make();
    if (!made) {
      Fail(here, "component type '" + type_name + "' cannot be made from a template");
      return false;
    }
    // Checked before the component is attached, so a bad key leaves nothing queued for the second
    // pass.
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (it.key() != "type" && it.key() != "fields") {
        Fail(here, "component '" + type_name + "': unknown key \"" + it.key() + "\"");
        return false;
      }
    }
    Component* raw = object.AddComponent(std::move(made));
    if (auto f = c.find("fields"); f != c.end()) {
      // Only the position of the fields is stored here; a component without "fields" is not queued
      // and keeps its defaults.
      pending_.push_back({raw, type, &*f, "object '" + here + "': component '" + type_name + "'"});
    }
    return true;
  }

  // Records the first error only and returns null, which lets Build fail in a single return
  // statement. AddComponent ignores that null and returns false itself.
  std::unique_ptr<GameObject> Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) {
      error_ = Prefix() + "object '" + (where.empty() ? "(root)" : where) + "': " + what;
    }
    return nullptr;
  }

  std::string Prefix() const {
    return "template" + (template_name_.empty() ? std::string() : " '" + template_name_ + "'") +
           ": ";
  }

  std::string template_name_;
  std::string error_;
  std::vector<PendingFields> pending_;
};

}  // namespace

TemplateParse Template::Parse(std::string_view json_text, std::string name) {
  nlohmann::json json = ParseJsonDocument(json_text);
  if (json.is_discarded()) {
    return {nullptr,
            "template" + (name.empty() ? std::string() : " '" + name + "'") + ": not valid JSON"};
  }
  return FromJson(json, std::move(name));
}

TemplateParse Template::FromJson(const nlohmann::json& json, std::string name) {
  // The builder gets a copy of the name, since the name is needed again below for the asset.
  Builder builder(name);
  std::unique_ptr<GameObject> root = builder.Build(json, "", 0);
  if (!root || !builder.ReadFields(*root)) return {nullptr, builder.Error()};
  // Filled in only after parsing, so errors in an unnamed template start with plain "template: "
  // while a good one takes its root's name.
  if (name.empty()) name = root->Name();
  return {std::make_shared<Template>(std::move(name), std::move(root)), ""};
}

// ---------------------------------------------------------------- copies

namespace {

// Links an original component to its copy and its type, so the field pass need not search the tree
// or the registry again.
struct CopiedComponent {
  const Component* original;
  Component* copy;
  const ComponentType* type;
};

// First pass of a copy: makes the objects and components with default field values, and fills ctx
// and copied for the second pass. An object is handled before its children.
std::unique_ptr<GameObject> CopyTree(const GameObject& original, FieldCopyContext& ctx,
                                     std::vector<CopiedComponent>& copied) {
  auto copy = Lifecycle::NewObject(original.Name());
  copy->SetTag(original.Tag());
  Lifecycle::SetActiveSelfQuietly(*copy, original.ActiveSelf());
  ctx.Map(&original, copy.get());
  for (size_t i = 0; i < original.ComponentCount(); ++i) {
    const Component& c = *original.ComponentAt(i);
    // typeid on a reference gives the component's actual class, not Component, so the copy is made
    // with the same type.
    const ComponentType* type = ComponentRegistry::Global().Find(std::type_index(typeid(c)));
    std::unique_ptr<Component> made = type != nullptr ? type->Make() : nullptr;
    if (!made) {
      ReportEngineError("Instantiate('" + original.Name() + "'): component " + c.TypeName() +
                        " is not registered and was left out of the copy");
      // A component left out is neither mapped nor listed, so the field pass skips it; the rest of
      // the object is still copied.
      continue;
    }
    Component* raw = copy->AddComponent(std::move(made));
    ctx.Map(&c, raw);
    copied.push_back({&c, raw, type});
  }
  for (size_t i = 0; i < original.ChildCount(); ++i) {
    Lifecycle::AppendChild(*copy, CopyTree(*original.Child(i), ctx, copied));
  }
  return copy;
}

GameObject* CopyAndPlace(const GameObject& original, GameObject* parent, internal::SceneData* scene,
                         FieldCopyContext& ctx) {
  std::vector<CopiedComponent> copied;
  std::unique_ptr<GameObject> copy = CopyTree(original, ctx, copied);
  // Starts once the whole tree is mapped. If a field of the root refers to a child, that child's
  // copy is already in ctx when the field is copied.
  for (const auto& c : copied) {
    for (const auto& field : c.type->Fields()) field.copy(*c.original, *c.copy, ctx);
  }
  // Handle 0 means the parent is in no scene. Otherwise Place attaches the finished copy, so code
  // that runs on waking finds the tree whole. Attaching last also means that copying an object
  // under itself does not copy the new tree again.
  if (parent != nullptr && parent->GetScene().Handle() == 0) {
    // Under a template's object: the copy stays asleep there.
    return Lifecycle::AppendChild(*parent, std::move(copy));
  }
  return Lifecycle::Place(std::move(copy), parent, scene);
}

internal::SceneData* ActiveSceneData() {
  Engine* e = Engine::Current();
  if (e == nullptr) return nullptr;
  return e->FindSceneData(e->ActiveScene());
}

}  // namespace

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
  FieldCopyContext ctx;
  // The active scene is looked up only when there is no parent; with a parent, the scene passed on
  // is null.
  internal::SceneData* scene = parent != nullptr ? nullptr : ActiveSceneData();
  if (parent == nullptr && scene == nullptr) {
    ReportEngineError("Instantiate('" + original.Name() + "'): no engine or active scene");
    return nullptr;
  }
  return CopyAndPlace(original, parent, scene, ctx);
}

GameObject* Instantiate(const Template& original, GameObject* parent) {
  return Instantiate(original.Root(), parent);
}

// Uses the given scene instead of the active one, because LoadNow runs a builder before it makes
// the new scene active.
GameObject* Instantiate(const Template& original, Scene scene) {
  Engine* e = Engine::Current();
  internal::SceneData* data = e != nullptr ? e->FindSceneData(scene) : nullptr;
  if (data == nullptr) {
    ReportEngineError("Instantiate('" + original.Name() + "'): the scene is not loaded");
    return nullptr;
  }
  FieldCopyContext ctx;
  return CopyAndPlace(original.Root(), nullptr, data, ctx);
}

namespace internal {

Component* InstantiateComponent(const Component& original, GameObject* parent) {
  FieldCopyContext ctx;
  internal::SceneData* scene = parent != nullptr ? nullptr : ActiveSceneData();
  if (parent == nullptr && scene == nullptr) {
    ReportEngineError("Instantiate: no engine or active scene");
    return nullptr;
  }
  CopyAndPlace(original.GetGameObject(), parent, scene, ctx);
  // The map pairs each component with its own copy, so the right one is found even if the object
  // has several of the same type.
  return dynamic_cast<Component*>(ctx.Find(&original));
}

}  // namespace internal

}  // namespace engine
