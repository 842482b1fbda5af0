// Composite formatting: base::Format("{0} of {1:N0}", name, total).
//
// A format item is {index[,alignment][:spec]}:
//   - index picks the argument (0-based); an argument may be used any number of times;
//   - alignment pads to that many characters (code points) with spaces: positive aligns right,
//     negative aligns left ("{0,5}", "{1,-8}");
//   - spec formats numbers (ignored for text and bool):
//       D[n]  integers, at least n digits, zero-padded: "{0:D2}" of 7 -> "07"
//       F[n]  fixed point, n decimals (2 if omitted): "{0:F1}" of 2.25 -> "2.2"
//       N[n]  like F with "," group separators: "{0:N0}" of 1234567 -> "1,234,567"
//       P[n]  percent, the value times 100 and " %": "{0:P0}" of 0.25 -> "25 %"
//       E[n]  scientific, n decimals (6 if omitted): "1.234500E+003"
//       G[n]  general, n significant digits (shortest round-trip if omitted)
//       X[n]  integers in hex (x for lower case), at least n digits
//       anything else is a picture: "0.00", "0.#", "#,##0", "00", "0%", with sections
//       "pos;neg;zero", quoted literals and backslash escapes. Only the first "." is the decimal
//       point. An exponent marker E+0, E-0, E0 (or e) puts the number in exponent notation with
//       as many significant digits as the picture has placeholders and as many integer digits
//       as it has before the point; the zeros after the sign give the least exponent digits
//       ("{0:0.00E+00}" of 1234.5 -> "1.23E+03"); a second marker is plain text. A value that
//       rounds to zero takes the zero section, or the first one if there is none.
//   - "{{" and "}}" stand for literal braces.
// Culture is invariant: "." decimal point, "," group separator, "NaN", "Infinity".
//
// Rounding goes half to even, decided on the exact value of the binary number: 2.5f with F0 gives
// "2", 3.5 gives "4", and 0.125 with F2 gives "0.12"; 0.15 is slightly below 0.15 in binary and
// gives "0.1" with F1. A result that rounds to zero carries no minus sign. "{0}" of a float or a
// double is the shortest text that reads back to the same value ("0.1", "1.5", "3"), switching to
// scientific form for very large or very small magnitudes ("1E+15", "1E-05"); of a bool "True" or
// "False".
//
// Arguments: integers, float, double, bool, char, std::string, std::string_view, const char*,
// enums (their underlying integer), and any type with a `std::string ToString() const` member or a
// `ToString(const T&)` found next to it.
//
// Format text with a fault (an unclosed brace, an index past the arguments, a spec a number can't
// take) is a programming error: Format asserts in debug builds and in release leaves the faulty
// item as it stands in the result. For text that comes from outside (localization tables,
// server messages) use FormatLenient, which never asserts and leaves faulty items as they stand.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace base {

namespace internal {

struct FormatArg {
  enum class Kind : uint8_t { kSigned, kUnsigned, kFloat, kDouble, kBool, kText };
  Kind kind = Kind::kText;
  uint8_t bits = 64;  // width of an integer argument, for hex of negative values
  int64_t i = 0;
  uint64_t u = 0;
  double d = 0;
  std::string_view text;
};

// Appends the formatted text to out; returns false if fmt has a fault (faulty items are copied
// as they stand).
bool FormatTo(std::string& out, std::string_view fmt, std::span<const FormatArg> args);

// Formats one argument with one format specifier (the text after ':'); returns false if the
// specifier does not apply, leaving out unchanged.
bool FormatOne(std::string& out, const FormatArg& arg, std::string_view spec);

template <class T>
concept HasToStringMember = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept HasToStringFree = requires(const T& v) {
  { ToString(v) } -> std::convertible_to<std::string>;
};

template <class T>
FormatArg MakeArg(const T& v, std::string& storage) {
  using D = std::remove_cvref_t<T>;
  FormatArg a;
  if constexpr (std::is_same_v<D, bool>) {
    a.kind = FormatArg::Kind::kBool;
    a.i = v ? 1 : 0;
  } else if constexpr (std::is_same_v<D, char>) {
    storage.assign(1, v);
    a.text = storage;
  } else if constexpr (std::is_integral_v<D>) {
    a.bits = static_cast<uint8_t>(sizeof(D) * 8);
    if constexpr (std::is_signed_v<D>) {
      a.kind = FormatArg::Kind::kSigned;
      a.i = static_cast<int64_t>(v);  // NOLINT(bugprone-signed-char-misuse): int8_t is a number
    } else {
      a.kind = FormatArg::Kind::kUnsigned;
      a.u = static_cast<uint64_t>(v);
    }
  } else if constexpr (std::is_same_v<D, float>) {
    a.kind = FormatArg::Kind::kFloat;
    a.d = static_cast<double>(v);
  } else if constexpr (std::is_floating_point_v<D>) {
    a.kind = FormatArg::Kind::kDouble;
    a.d = static_cast<double>(v);
  } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
    if constexpr (std::is_pointer_v<D>) {
      if (v == nullptr) return a;  // a null C string formats as nothing
    }
    a.text = std::string_view(v);
  } else if constexpr (HasToStringMember<D>) {
    storage = v.ToString();
    a.text = storage;
  } else if constexpr (HasToStringFree<D>) {
    storage = ToString(v);
    a.text = storage;
  } else if constexpr (std::is_enum_v<D>) {
    return MakeArg(static_cast<std::underlying_type_t<D>>(v), storage);
  } else {
    static_assert(sizeof(D) == 0,
                  "base::Format: unsupported argument type (give it a ToString() const)");
  }
  return a;
}

template <class... Args, size_t... I>
bool FormatArgsTo(std::string& out, std::string_view fmt, std::index_sequence<I...>,
                  const Args&... args) {
  std::array<std::string, sizeof...(Args)> storage;
  std::array<FormatArg, sizeof...(Args)> argv = {MakeArg(args, storage[I])...};
  (void)storage;
  return FormatTo(out, fmt, argv);
}

void ReportFormatFault(std::string_view fmt);

}  // namespace internal

// Formats fmt with args; faulty format text asserts in debug builds (see above).
template <class... Args>
std::string Format(std::string_view fmt, const Args&... args) {
  std::string out;
  if (!internal::FormatArgsTo(out, fmt, std::index_sequence_for<Args...>{}, args...)) {
    internal::ReportFormatFault(fmt);
  }
  return out;
}

// Formats fmt with args; faulty items are left as they stand, never asserts.
template <class... Args>
std::string FormatLenient(std::string_view fmt, const Args&... args) {
  std::string out;
  internal::FormatArgsTo(out, fmt, std::index_sequence_for<Args...>{}, args...);
  return out;
}

// Formats one number with a spec as in a format item: FormatNumber(1234.5, "N1") == "1,234.5".
// An empty spec gives the general form. A spec the number can't take (D of a float) gives the
// general form too, after asserting in debug builds.
template <class T>
requires std::is_arithmetic_v<T> std::string FormatNumber(T value, std::string_view spec = {}) {
  std::string storage;
  internal::FormatArg arg = internal::MakeArg(value, storage);
  std::string out;
  if (!internal::FormatOne(out, arg, spec)) {
    internal::ReportFormatFault(spec);
    internal::FormatOne(out, arg, {});
  }
  return out;
}

}  // namespace base
