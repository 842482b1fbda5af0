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
// Supported member types (FieldCodec): bool, integers, float, double, std::string, enums (as
// integers), Vector2, Vector3, Color, Ref<GameObject>, Ref<C> for a component type C, and
// std::vector of any of these. Values are read by base::json's document reader, with its range
// checks and its error texts naming the key path below the field ("size[1]: expected number,
// got string"). JSON forms: numbers (integers also as "3.0"), booleans, strings; vectors as
// [x, y(, z)] or {"x": .., "y": ..}; colours as [r, g, b(, a)], {"r": .., ...} or "#RRGGBB" /
// "#RRGGBBAA";
// references as a path of object names from the template's root ("." is the root itself,
// "Panel/Button" a descendant), or null. A reference to a component takes the first component
// of that type on the object at the path.
//
// Copies (Instantiate) go field by field; a reference to an object or component inside the
// copied tree is redirected to its copy, one outside stays as it is.
//
// Other member types take a specialisation of engine::FieldCodec<T> with the same two
// functions (Read and Copy); a Read walks its value with the reader's InMember / InElement, so
// that errors keep their key path, and reports its own checks with Fail.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json/value_reader.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace engine {

template <class T, class Enable = void>
struct FieldCodec;

// Reading a template: the key path and first error of base::json's document reader, and
// reference paths resolved from the template's root.
class FieldReader : public base::json::DocumentReader<nlohmann::json> {
 public:
  explicit FieldReader(GameObject* root) : root_(root) { AcceptWholeFloatsAsIntegers(true); }
  // nullptr when the path names no object.
  GameObject* Resolve(const std::string& path) const;

  // When object `j` has `key` (a literal, or a key of `j`), read(value) under that key; true
  // when absent.
  template <class F>
  bool Member(const nlohmann::json& j, std::string_view key, F&& read) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    return InMember(key, [&] { return read(*it); });
  }
  // The member `key` of object `j` into `out` by its codec, when present.
  template <class T>
  bool ReadMember(const nlohmann::json& j, std::string_view key, T& out) {
    return Member(j, key,
                  [&](const nlohmann::json& v) { return FieldCodec<T>::Read(*this, v, out); });
  }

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

// FieldCodec<T>::Read returns false with the reader's error set (FieldReader::Fail / Expected,
// at the key path below the field) when the value cannot be taken.

// Values base::json reads as they are: bool, integers (range-checked; "3.0" is taken as 3),
// finite floating-point numbers, strings, and enums (any value of the underlying type, or only
// members where the enum declares a JsonEnumCount).
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                                      std::is_same_v<T, std::string>>> {
  static bool Read(FieldReader& r, const nlohmann::json& j, T& out) { return r.Read(j, out); }
  static void Copy(const T& from, T& to, const FieldCopyContext&) { to = from; }
};

namespace internal {
// "#RRGGBB" or "#RRGGBBAA" into `out`; false for any other text.
bool ParseHexColor(std::string_view text, Color& out);
// A reference path or null: the object it names (nullptr for null), or false with the error set.
bool ReadPath(FieldReader& r, const nlohmann::json& j, GameObject*& out);
}  // namespace internal

template <>
struct FieldCodec<Vector2> {
  static bool Read(FieldReader& r, const nlohmann::json& j, Vector2& out) {
    static constexpr std::string_view keys[] = {"x", "y"};
    float v[2] = {out.x, out.y};
    if (!r.ReadNumbers(j, v, 2, keys)) return false;
    out = {v[0], v[1]};
    return true;
  }
  static void Copy(const Vector2& from, Vector2& to, const FieldCopyContext&) { to = from; }
};

template <>
struct FieldCodec<Vector3> {
  static bool Read(FieldReader& r, const nlohmann::json& j, Vector3& out) {
    static constexpr std::string_view keys[] = {"x", "y", "z"};
    float v[3] = {out.x, out.y, 0.0f};
    if (!r.ReadNumbers(j, v, 2, keys)) return false;
    out = {v[0], v[1], v[2]};
    return true;
  }
  static void Copy(const Vector3& from, Vector3& to, const FieldCopyContext&) { to = from; }
};

template <>
struct FieldCodec<Color> {
  static bool Read(FieldReader& r, const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
      if (internal::ParseHexColor(j.get_ref<const std::string&>(), out)) return true;
      return r.Fail("expected #RRGGBB or #RRGGBBAA");
    }
    static constexpr std::string_view keys[] = {"r", "g", "b", "a"};
    // An array leaves out alpha as opaque; an object keeps the alpha it does not name.
    float ch[4] = {out.r, out.g, out.b, j.is_object() ? out.a : 1.0f};
    if (!r.ReadNumbers(j, ch, 3, keys)) return false;
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  static void Copy(const Color& from, Color& to, const FieldCopyContext&) { to = from; }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(FieldReader& r, const nlohmann::json& j, Ref<T>& out) {
    GameObject* go = nullptr;
    if (!internal::ReadPath(r, j, go)) return false;
    if (go == nullptr) {
      out = nullptr;
      return true;
    }
    if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>) {
      out = go;
    } else {
      T* c = go->GetComponent<T>();
      if (c == nullptr) return r.Fail("no such component on '" + j.get<std::string>() + "'");
      out = c;
    }
    return true;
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
  static bool Read(FieldReader& r, const nlohmann::json& j, std::vector<T>& out) {
    if (!j.is_array()) return r.Expected("array", j);
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!r.InElement(i, [&] { return FieldCodec<T>::Read(r, j[i], items[i]); })) return false;
    }
    out = std::move(items);
    return true;
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const FieldCopyContext& ctx) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], to[i], ctx);
  }
};

// One field of a component type, with its type erased.
struct FieldDescriptor {
  std::string name;
  // False with the reader's error set (the key path below the field's value).
  std::function<bool(Component&, const nlohmann::json&, FieldReader&)> read;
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
        [member](Component& c, const nlohmann::json& j, FieldReader& r) {
          return FieldCodec<M>::Read(r, j, static_cast<C&>(c).*member);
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
        [get, set](Component& c, const nlohmann::json& j, FieldReader& r) {
          M value = get(static_cast<const C&>(c));
          if (!FieldCodec<M>::Read(r, j, value)) return false;
          set(static_cast<C&>(c), std::move(value));
          return true;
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
