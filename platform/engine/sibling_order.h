// Sibling order of game objects: the order of a parent's children (or of a scene's roots) is the
// order in which layouts place them and the renderer draws them.
//
//   engine::SetAsFirstSibling(card->GetGameObject());   // the card now comes first in its list
#pragma once

#include "platform/engine/game_object.h"

namespace engine {

// Moves `object` to the first place among its siblings; the others keep their order. Nothing
// happens for an object that is in no list (a template's root).
void SetAsFirstSibling(GameObject& object);
// Moves `object` to the last place among its siblings (drawn above them).
void SetAsLastSibling(GameObject& object);

}  // namespace engine
