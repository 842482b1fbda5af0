// GraphicExtensions: a sprite's place in its texture for materials that sample atlases.
//
//   GetSpriteUv(sprite)                      (min u, min v, width, height) in UV units
//   SetAtlasUvRect(sprite, material, "_AtlasRect")
//                                            sets (width, height, min u, min v): scale, offset
#pragma once

#include <string_view>

#include "platform/engine/ui/image.h"
#include "platform/engine/ui/material.h"
#include "platform/engine/ui/ui_types.h"

namespace zq {

class GraphicExtensions {
 public:
  // The bounding rectangle of the sprite's UV corners; a sprite of unknown size is the whole
  // texture (0, 0, 1, 1).
  static engine::Rect GetSpriteUv(const engine::Sprite& sprite);
  // Only on a material that has the property.
  static void SetAtlasUvRect(const engine::Sprite& frameSprite, engine::Material* material,
                             std::string_view propertyId);
};

}  // namespace zq
