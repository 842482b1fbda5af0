/*
 * Maps scene values to names through a table whose order must follow EScene.
 */
#include "frame/scenes/e_scene.h"

#include <array>
#include <string_view>

namespace zq {

std::string ESceneName(EScene scene) {
  static constexpr std::array<std::string_view, 9> kNames = {
      "None", "Splash", "Loading", "CleanUp", "PreInit", "Init", "Home", "Gameplay", "Empty"};
  // None is -1, hence the shift: Home (5) reads entry 6, while 8 falls outside and returns "8".
  const int32_t index = static_cast<int32_t>(scene) + 1;
  if (index < 0 || index >= static_cast<int32_t>(kNames.size())) {
    return std::to_string(static_cast<int32_t>(scene));
  }
  return std::string(kNames[static_cast<size_t>(index)]);
}

}  // namespace zq
