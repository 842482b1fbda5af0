#include "platform/engine/fields.h"

#include <cmath>
#include <cstdlib>

namespace engine {

GameObject* FieldReadContext::Resolve(const std::string& path) const {
  if (root_ == nullptr) return nullptr;
  if (path.empty() || path == ".") return root_;
  return root_->Find(path);
}

namespace internal {

std::optional<std::string> ReadFloat(const nlohmann::json& j, double& out) {
  if (!j.is_number()) return "expected a number";
  out = j.get<double>();
  if (!std::isfinite(out)) return "expected a finite number";
  return std::nullopt;
}

std::optional<std::string> ReadInteger(const nlohmann::json& j, int64_t min, int64_t max,
                                       int64_t& out) {
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(max)) return "integer out of range";
    out = static_cast<int64_t>(u);
    return std::nullopt;
  }
  if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    if (v < min || v > max) return "integer out of range";
    out = v;
    return std::nullopt;
  }
  if (j.is_number_float()) {
    // Whole numbers written with a fraction part ("3.0") are accepted.
    double d = j.get<double>();
    // Bounds in double first: 2^63 itself does not fit an int64.
    if (std::isfinite(d) && d == std::floor(d) && d >= -9223372036854775808.0 &&
        d < 9223372036854775808.0) {
      const auto v = static_cast<int64_t>(d);
      if (v < min || v > max) return "integer out of range";
      out = v;
      return std::nullopt;
    }
  }
  return "expected an integer";
}

std::optional<std::string> ReadFloats(const nlohmann::json& j, const char* const* keys,
                                      size_t required, size_t count, float* out) {
  if (j.is_array()) {
    if (j.size() < required || j.size() > count) {
      return "expected " + std::to_string(required) + " to " + std::to_string(count) + " numbers";
    }
    for (size_t i = 0; i < j.size(); ++i) {
      double v = 0;
      if (ReadFloat(j[i], v)) return "expected numbers";
      out[i] = static_cast<float>(v);
    }
    return std::nullopt;
  }
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      size_t k = 0;
      while (k < count && it.key() != keys[k]) ++k;
      if (k == count) return "unknown member '" + it.key() + "'";
      double v = 0;
      if (ReadFloat(it.value(), v)) return "member '" + it.key() + "': expected a number";
      out[k] = static_cast<float>(v);
    }
    return std::nullopt;
  }
  return "expected an array or an object of numbers";
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<std::string> ReadColor(const nlohmann::json& j, Color& out) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return "expected #RRGGBB or #RRGGBBAA";
    float ch[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      int hi = HexDigit(s[1 + i * 2]);
      int lo = HexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) return "expected #RRGGBB or #RRGGBBAA";
      ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return std::nullopt;
  }
  static const char* const keys[] = {"r", "g", "b", "a"};
  float ch[4] = {out.r, out.g, out.b, 1.0f};
  if (j.is_object()) ch[3] = out.a;
  if (auto err = ReadFloats(j, keys, 3, 4, ch)) return err;
  out = {ch[0], ch[1], ch[2], ch[3]};
  return std::nullopt;
}

std::optional<std::string> ReadPath(const nlohmann::json& j, const FieldReadContext& ctx,
                                    GameObject*& out) {
  if (j.is_null()) {
    out = nullptr;
    return std::nullopt;
  }
  if (!j.is_string()) return "expected a path or null";
  out = ctx.Resolve(j.get<std::string>());
  if (out == nullptr) return "no object at path '" + j.get<std::string>() + "'";
  return std::nullopt;
}

}  // namespace internal
}  // namespace engine
