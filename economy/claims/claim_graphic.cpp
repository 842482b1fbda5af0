/*
 * Shows or hides the badge by switching its game object.
 */
#include "economy/claims/claim_graphic.h"

#include "platform/engine/game_object.h"

namespace zq {

void ClaimGraphic::Set(bool active) {
  GetGameObject().SetActive(active);
}

}  // namespace zq
