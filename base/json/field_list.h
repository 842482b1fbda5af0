// Field lists: a struct declares its JSON fields once, in order, and that one list drives
// reading from text (text_reader.h) or from a document (value_reader.h), writing JSON text or a
// document (json_writer.h) and the one-line text form used in log lines.
//
//   struct Currency {
//     std::string Id;
//     int32_t Amount = 0;
//     BASE_JSON_FIELDS(Currency, BASE_JSON_FIELD(Id), BASE_JSON_FIELD(Amount))
//   };
//
//   struct Wallet : Owner {                  // Owner declares its own list; its fields come first
//     std::vector<Currency> currencies;
//     std::string token_;
//     BASE_JSON_FIELDS_DERIVED(Wallet, Owner, BASE_JSON_FIELD(currencies),
//                              BASE_JSON_SECRET_FIELD_AS("token", token_))
//   };
//
// BASE_JSON_FIELD's key is the member name, letter for letter; BASE_JSON_FIELD_AS gives the key
// where it differs from the member. A secret field travels in JSON both ways but never shows in
// the text form (tokens). An optional field is written only when set: a disengaged
// std::optional, an empty text, list or raw value, or a null document is left out (request
// bodies whose absent keys mean "not given"). Keys must be unique, base fields included (checked
// when compiled).
//
// The list is a member template, built only where a field list is read or written (a header of
// many records costs its readers nothing until they use one); so a struct with a field list is
// declared at namespace or class scope, never inside a function.
//
// Not for: JSON whose shape is only known at run time (use nlohmann::json there).
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace base::json {

template <class Owner, class Member>
struct FieldInfo {
  std::string_view key;
  Member Owner::*member;
  bool secret;
  bool optional;  // written only when set
};

template <class Owner, class Member>
constexpr FieldInfo<Owner, Member> MakeField(std::string_view key, Member Owner::*member,
                                             bool secret = false, bool optional = false) {
  return {key, member, secret, optional};
}

// Whether an optional field holding `value` is left out when written.
template <class T>
bool IsUnset(const T& value) {
  if constexpr (requires { value.has_value(); }) {
    return !value.has_value();
  } else if constexpr (requires { value.is_null(); }) {
    return value.is_null();  // documents: an empty object or array is still written
  } else if constexpr (requires { value.empty(); }) {
    return value.empty();
  } else {
    return false;
  }
}

// Whether `field` of `owner` is written.
template <class Owner, class Field>
bool IsWritten(const Owner& owner, const Field& field) {
  return !field.optional || !IsUnset(owner.*(field.member));
}

// A struct that declares its own field list (not merely inherits one).
template <class T>
concept HasFieldList = requires {
  typename T::JsonSelf;
}
&&std::is_same_v<typename T::JsonSelf, T>;

// An enumeration whose values must be members, numbered 0 to count - 1, declares next to it
// `constexpr int32_t JsonEnumCount(E) { return count; }`; other enumerations keep any value
// they read (the other side may know members this side does not).
template <class E>
concept HasJsonEnumCount = std::is_enum_v<E> && requires(E e) {
  { JsonEnumCount(e) } -> std::convertible_to<int64_t>;
};

// The error text when a read enumeration value is outside its declared members, or empty.
template <class E>
std::string EnumMembershipError(int64_t value) {
  if constexpr (HasJsonEnumCount<E>) {
    if (value < 0 || value >= static_cast<int64_t>(JsonEnumCount(E{}))) {
      return "value " + std::to_string(value) + " is no member of the enumeration (0 to " +
             std::to_string(static_cast<int64_t>(JsonEnumCount(E{})) - 1) + ")";
    }
  }
  return {};
}

namespace internal {

// Every field of T as one tuple, base fields first.
template <class T>
constexpr auto AllFields() {
  if constexpr (std::is_void_v<typename T::JsonBase>) {
    return T::JsonFields();
  } else {
    static_assert(std::is_base_of_v<typename T::JsonBase, T>, "a derived field list names a base");
    return std::tuple_cat(AllFields<typename T::JsonBase>(), T::JsonFields());
  }
}

template <class T>
constexpr bool KeysAreUnique() {
  constexpr auto fields = AllFields<T>();
  constexpr std::size_t count = std::tuple_size_v<decltype(fields)>;
  if constexpr (count < 2) {
    return true;
  } else {
    const std::array<std::string_view, count> keys = std::apply(
        [](const auto&... field) { return std::array<std::string_view, count>{field.key...}; },
        fields);
    for (std::size_t i = 0; i < count; ++i) {
      for (std::size_t k = i + 1; k < count; ++k) {
        if (keys[i] == keys[k]) return false;
      }
    }
    return true;
  }
}

template <class T>
struct FieldsOf {
  static_assert(HasFieldList<T>, "the type declares its own field list with BASE_JSON_FIELDS");
  static_assert(KeysAreUnique<T>(), "JSON keys of a field list must be unique, base included");
  static constexpr auto fields = AllFields<T>();
  static constexpr std::size_t count = std::tuple_size_v<decltype(fields)>;
};

}  // namespace internal

// Calls f(field) for every field of T, base fields first, while f returns true.
template <class T, class F>
constexpr bool ForEachField(F&& f) {
  return std::apply([&](const auto&... field) { return (f(field) && ...); },
                    internal::FieldsOf<T>::fields);
}

}  // namespace base::json

// Declares the struct's own fields, in order. Place inside the struct, after the members.
#define BASE_JSON_FIELDS(Type, ...) BASE_JSON_FIELDS_DERIVED(Type, void, __VA_ARGS__)

// As BASE_JSON_FIELDS, for a struct that extends another with a field list (listed first).
#define BASE_JSON_FIELDS_DERIVED(Type, Base, ...) \
  using JsonSelf = Type;                          \
  using JsonBase = Base;                          \
  template <class JsonSelfT = Type>               \
  static constexpr auto JsonFields() {            \
    using JsonSelf [[maybe_unused]] = JsonSelfT;  \
    return std::make_tuple(__VA_ARGS__);          \
  }

// A field whose JSON key is its member name.
#define BASE_JSON_FIELD(name) ::base::json::MakeField(#name, &JsonSelf::name)
// A field with its own JSON key.
#define BASE_JSON_FIELD_AS(key, member) ::base::json::MakeField(key, &JsonSelf::member)
// Fields read and written in JSON but left out of the text form (tokens and the like).
#define BASE_JSON_SECRET_FIELD(name) ::base::json::MakeField(#name, &JsonSelf::name, true)
#define BASE_JSON_SECRET_FIELD_AS(key, member) ::base::json::MakeField(key, &JsonSelf::member, true)
// Fields written only when set (see the top of this file).
#define BASE_JSON_OPTIONAL_FIELD(name) ::base::json::MakeField(#name, &JsonSelf::name, false, true)
#define BASE_JSON_OPTIONAL_FIELD_AS(key, member) \
  ::base::json::MakeField(key, &JsonSelf::member, false, true)
