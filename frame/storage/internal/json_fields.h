// Field readers for the preference records' from_json: a member that is absent keeps the
// record's default; a member of the wrong kind, or an enumeration value that is no member,
// throws std::invalid_argument naming the field (the storage turns that into the defaults).
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace zq::internal {

inline const nlohmann::ordered_json& RequireObject(const nlohmann::ordered_json& j) {
  if (!j.is_object()) throw std::invalid_argument("not a JSON object");
  return j;
}

inline void ReadBool(const nlohmann::ordered_json& j, const char* name, bool& out) {
  auto it = j.find(name);
  if (it == j.end()) return;
  if (!it->is_boolean()) throw std::invalid_argument(std::string(name) + " is not a boolean");
  out = it->get<bool>();
}

inline void ReadInt32(const nlohmann::ordered_json& j, const char* name, int32_t& out) {
  auto it = j.find(name);
  if (it == j.end()) return;
  if (!it->is_number_integer())
    throw std::invalid_argument(std::string(name) + " is not an integer");
  const int64_t value =
      it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
          ? INT64_MAX
          : it->get<int64_t>();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    throw std::invalid_argument(std::string(name) + " is out of range");
  }
  out = static_cast<int32_t>(value);
}

// An enumeration stored as its integer, valid from 0 to count - 1.
template <class E>
void ReadEnum(const nlohmann::ordered_json& j, const char* name, int32_t count, E& out) {
  int32_t value = static_cast<int32_t>(out);
  ReadInt32(j, name, value);
  if (value < 0 || value >= count) throw std::invalid_argument(std::string(name) + " is no member");
  out = static_cast<E>(value);
}

}  // namespace zq::internal
