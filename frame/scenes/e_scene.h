// EScene: the scenes of the game by build index.
#pragma once

#include <cstdint>
#include <string>

namespace zq {

enum class EScene : int32_t {
  None = -1,
  Splash = 0,
  Loading = 1,
  CleanUp = 2,
  PreInit = 3,
  Init = 4,
  Home = 5,
  Gameplay = 6,
  Empty = 7,
};

// The member name ("Home"), or the number for a value that is not a member.
std::string ESceneName(EScene scene);

}  // namespace zq
