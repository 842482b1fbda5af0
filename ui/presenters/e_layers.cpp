/*
 * Maps a layer to its name. The switch has no default, so a value outside the enum falls through
 * to its number, 7 giving "7".
 */
#include "ui/presenters/e_layers.h"

namespace zq {

std::string ELayersName(ELayers layer) {
  switch (layer) {
    case ELayers::PANELS:
      return "PANELS";
    case ELayers::UPPER_PANEL:
      return "UPPER_PANEL";
    case ELayers::GENERIC_POPUP:
      return "GENERIC_POPUP";
    case ELayers::ERROR_POPUP:
      return "ERROR_POPUP";
    case ELayers::TUTORIAL:
      return "TUTORIAL";
    case ELayers::DYNAMIC:
      return "DYNAMIC";
  }
  return std::to_string(static_cast<int32_t>(layer));
}

}  // namespace zq
