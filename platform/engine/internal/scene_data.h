// The engine's record of one loaded scene. Internal to platform/engine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"

namespace engine::internal {

struct SceneData {
  int handle = 0;
  int build_index = -1;
  std::string name;
  bool persistent = false;
  // Its objects run: set once the builder has finished, cleared when the unload starts.
  bool live = false;
  std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace engine::internal
