// ELayers: the UI layers of a scene, under which presenters are placed. Which layers a scene
// has, and their drawing order, is the scene's own (one UILayersSetter object per layer).
#pragma once

#include <cstdint>
#include <string>

namespace zq {

enum class ELayers : int32_t {
  PANELS = 0,
  UPPER_PANEL = 1,
  GENERIC_POPUP = 2,
  ERROR_POPUP = 3,
  TUTORIAL = 4,
  DYNAMIC = 5,
};

// The member name ("GENERIC_POPUP"), or the number for a value that is not a member.
std::string ELayersName(ELayers layer);

}  // namespace zq
