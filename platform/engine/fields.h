// Serialized fields of component types: how a template's JSON sets a component's members, and
// how engine::Instantiate copies them.
//
// A component type lists its fields once, with a name and a member pointer (or a getter and a
// setter), in a static DescribeFields:
//
//   class ScoreView : public engine::Component {
//    public:
//     static void DescribeFields(engine::FieldList<ScoreView>& f) {
//       f.Add("maxScore", &ScoreView::maxScore_)
//        .Add("tint", &ScoreView::tint_)
//        .Add("label", &ScoreView::label_);          // engine::Ref<Label>, a path in the template
//     }
//    private:
//     int32_t maxScore_ = 10;
//     engine::Color tint_;
//     engine::Ref<Label> label_;
//   };
//
// Supported member types (FieldCodec): bool, int32_t, int64_t, float, double, std::string,
// enums (as integers), Vector2, Vector3, Color, Ref<GameObject>, Ref<C> for a component type C,
// and std::vector of any of these. JSON forms: numbers, booleans, strings; vectors as [x, y(, z)]
// or {"x": .., "y": ..}; colours as [r, g, b(, a)], {"r": .., ...} or "#RRGGBB" / "#RRGGBBAA";
// references as a path of object names from the template's root ("." is the root itself,
// "Panel/Button" a descendant), or null. A reference to a component takes the first component
// of that type on the object at the path.
//
// Copies (Instantiate) go field by field; a reference to an object or component inside the
// copied tree is redirected to its copy, one outside stays as it is.
//
// Other member types take a specialisation of engine::FieldCodec<T> with the same two
// functions (Read and Copy).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace engine {

// Reading a template: resolves reference paths from the template's root.
class FieldReadContext {
 public:
  explicit FieldReadContext(GameObject* root) : root_(root) {}
  // nullptr when the path names no object.
  GameObject* Resolve(const std::string& path) const;

 private:
  GameObject* root_;
};

// Copying an object tree: what each original became.
class FieldCopyContext {
 public:
  void Map(const Object* original, Object* copy) { map_[original] = copy; }
  // The copy of `original`, or nullptr when it is outside the copied tree.
  Object* Find(const Object* original) const {
    auto it = map_.find(original);
    return it != map_.end() ? it->second : nullptr;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

// Read returns an error text, or std::nullopt on success.
template <class T, class Enable = void>
struct FieldCodec;

namespace internal {
std::optional<std::string> ReadFloat(const nlohmann::json& j, double& out);
std::optional<std::string> ReadInteger(const nlohmann::json& j, int64_t min, int64_t max,
                                       int64_t& out);
std::optional<std::string> ReadFloats(const nlohmann::json& j, const char* const* keys,
                                      size_t required, size_t count, float* out);
std::optional<std::string> ReadColor(const nlohmann::json& j, Color& out);
std::optional<std::string> ReadPath(const nlohmann::json& j, const FieldReadContext& ctx,
                                    GameObject*& out);
}  // namespace internal

template <>
struct FieldCodec<bool> {
  static std::optional<std::string> Read(const nlohmann::json& j, bool& out,
                                         const FieldReadContext&) {
    if (!j.is_boolean()) return "expected true or false";
    out = j.get<bool>();
    return std::nullopt;
  }
  static void Copy(const bool& from, bool& to, const FieldCopyContext&) { to = from; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static std::optional<std::string> Read(const nlohmann::json& j, T& out, const FieldReadContext&) {
    int64_t v = 0;
    constexpr int64_t lo = static_cast<int64_t>(std::numeric_limits<T>::min());
    constexpr int64_t hi = (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t))
                               ? std::numeric_limits<int64_t>::max()
                               : static_cast<int64_t>(std::numeric_limits<T>::max());
    if (auto err = internal::ReadInteger(j, lo, hi, v)) return err;
    out = static_cast<T>(v);
    return std::nullopt;
  }
  static void Copy(const T& from, T& to, const FieldCopyContext&) { to = from; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static std::optional<std::string> Read(const nlohmann::json& j, T& out, const FieldReadContext&) {
    using U = std::underlying_type_t<T>;
    int64_t v = 0;
    if (auto err = internal::ReadInteger(j, static_cast<int64_t>(std::numeric_limits<U>::min()),
                                         static_cast<int64_t>(std::numeric_limits<U>::max()), v)) {
      return err;
    }
    out = static_cast<T>(v);
    return std::nullopt;
  }
  static void Copy(const T& from, T& to, const FieldCopyContext&) { to = from; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static std::optional<std::string> Read(const nlohmann::json& j, T& out, const FieldReadContext&) {
    double v = 0;
    if (auto err = internal::ReadFloat(j, v)) return err;
    out = static_cast<T>(v);
    return std::nullopt;
  }
  static void Copy(const T& from, T& to, const FieldCopyContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
  static std::optional<std::string> Read(const nlohmann::json& j, std::string& out,
                                         const FieldReadContext&) {
    if (!j.is_string()) return "expected a string";
    out = j.get<std::string>();
    return std::nullopt;
  }
  static void Copy(const std::string& from, std::string& to, const FieldCopyContext&) { to = from; }
};

template <>
struct FieldCodec<Vector2> {
  static std::optional<std::string> Read(const nlohmann::json& j, Vector2& out,
                                         const FieldReadContext&) {
    static const char* const keys[] = {"x", "y"};
    float v[2] = {out.x, out.y};
    if (auto err = internal::ReadFloats(j, keys, 2, 2, v)) return err;
    out = {v[0], v[1]};
    return std::nullopt;
  }
  static void Copy(const Vector2& from, Vector2& to, const FieldCopyContext&) { to = from; }
};

template <>
struct FieldCodec<Vector3> {
  static std::optional<std::string> Read(const nlohmann::json& j, Vector3& out,
                                         const FieldReadContext&) {
    static const char* const keys[] = {"x", "y", "z"};
    float v[3] = {out.x, out.y, 0.0f};
    if (auto err = internal::ReadFloats(j, keys, 2, 3, v)) return err;
    out = {v[0], v[1], v[2]};
    return std::nullopt;
  }
  static void Copy(const Vector3& from, Vector3& to, const FieldCopyContext&) { to = from; }
};

template <>
struct FieldCodec<Color> {
  static std::optional<std::string> Read(const nlohmann::json& j, Color& out,
                                         const FieldReadContext&) {
    return internal::ReadColor(j, out);
  }
  static void Copy(const Color& from, Color& to, const FieldCopyContext&) { to = from; }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static std::optional<std::string> Read(const nlohmann::json& j, Ref<T>& out,
                                         const FieldReadContext& ctx) {
    GameObject* go = nullptr;
    if (auto err = internal::ReadPath(j, ctx, go)) return err;
    if (go == nullptr) {
      out = nullptr;
      return std::nullopt;
    }
    if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>) {
      out = go;
    } else {
      T* c = go->GetComponent<T>();
      if (c == nullptr) return "no such component on '" + j.get<std::string>() + "'";
      out = c;
    }
    return std::nullopt;
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const FieldCopyContext& ctx) {
    T* original = from.Get();
    if (original == nullptr) {
      to = nullptr;
      return;
    }
    if (Object* copy = ctx.Find(original)) {
      to = dynamic_cast<T*>(copy);
    } else {
      to = from;
    }
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::optional<std::string> Read(const nlohmann::json& j, std::vector<T>& out,
                                         const FieldReadContext& ctx) {
    if (!j.is_array()) return "expected an array";
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (auto err = FieldCodec<T>::Read(j[i], items[i], ctx)) {
        return "item " + std::to_string(i) + ": " + *err;
      }
    }
    out = std::move(items);
    return std::nullopt;
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const FieldCopyContext& ctx) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], to[i], ctx);
  }
};

// One field of a component type, with its type erased.
struct FieldDescriptor {
  std::string name;
  std::function<std::optional<std::string>(Component&, const nlohmann::json&,
                                           const FieldReadContext&)>
      read;
  std::function<void(const Component&, Component&, const FieldCopyContext&)> copy;
};

// What a component type's DescribeFields fills in.
template <class C>
class FieldList {
 public:
  explicit FieldList(std::vector<FieldDescriptor>* out) : out_(out) {}

  template <class M>
  FieldList& Add(std::string name, M C::*member) {
    out_->push_back(FieldDescriptor{
        std::move(name),
        [member](Component& c, const nlohmann::json& j, const FieldReadContext& ctx) {
          return FieldCodec<M>::Read(j, static_cast<C&>(c).*member, ctx);
        },
        [member](const Component& from, Component& to, const FieldCopyContext& ctx) {
          FieldCodec<M>::Copy(static_cast<const C&>(from).*member, static_cast<C&>(to).*member,
                              ctx);
        }});
    return *this;
  }

  // A field behind a getter and a setter (a property).
  template <class M>
  FieldList& AddProperty(std::string name, std::function<M(const C&)> get,
                         std::function<void(C&, M)> set) {
    out_->push_back(FieldDescriptor{
        std::move(name),
        [get, set](Component& c, const nlohmann::json& j,
                   const FieldReadContext& ctx) -> std::optional<std::string> {
          M value = get(static_cast<const C&>(c));
          if (auto err = FieldCodec<M>::Read(j, value, ctx)) return err;
          set(static_cast<C&>(c), std::move(value));
          return std::nullopt;
        },
        [get, set](const Component& from, Component& to, const FieldCopyContext& ctx) {
          M value = get(static_cast<const C&>(to));
          FieldCodec<M>::Copy(get(static_cast<const C&>(from)), value, ctx);
          set(static_cast<C&>(to), std::move(value));
        }});
    return *this;
  }

 private:
  std::vector<FieldDescriptor>* out_;
};

}  // namespace engine
