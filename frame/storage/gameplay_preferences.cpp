/*
 * Converts the record to and from its JSON object, with the speed as an integer.
 */
#include "frame/storage/gameplay_preferences.h"

#include "frame/storage/internal/json_fields.h"

namespace zq {

void to_json(nlohmann::ordered_json& j, const GameplayPreferences& value) {
  j = nlohmann::ordered_json::object();
  j["GameSpeed"] = static_cast<int32_t>(value.GameSpeed);
}

void from_json(const nlohmann::ordered_json& j, GameplayPreferences& value) {
  internal::RequireObject(j);
  // Works on a copy: a speed outside 0 to 3, such as 4, throws and leaves `value` as it was.
  GameplayPreferences read = value;
  internal::ReadEnum(j, "GameSpeed", kGameSpeedCount, read.GameSpeed);
  value = read;
}

}  // namespace zq
