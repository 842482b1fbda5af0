/*
 * Divides a sprite's texture rectangle by the texture size to get UVs, and writes them to a
 * material in scale-then-offset order.
 */
#include "ui/effects/graphic_extensions.h"

#include <algorithm>

namespace zq {

engine::Rect GraphicExtensions::GetSpriteUv(const engine::Sprite& sprite) {
  const engine::Rect rect = sprite.TextureRect();
  const engine::Vector2 texture = sprite.TextureSize();
  // Guards the divisions below; written as a negation so that a NaN size also takes this path.
  if (!(texture.x > 0.0f && texture.y > 0.0f)) return {0.0f, 0.0f, 1.0f, 1.0f};
  const engine::Vector2 corners[] = {
      {rect.x / texture.x, rect.y / texture.y},
      {(rect.x + rect.width) / texture.x, rect.y / texture.y},
      {rect.x / texture.x, (rect.y + rect.height) / texture.y},
      {(rect.x + rect.width) / texture.x, (rect.y + rect.height) / texture.y}};
  // Starting from the opposite ends of the 0 to 1 range lets the first corner replace both limits.
  float minU = 1.0f, minV = 1.0f, maxU = 0.0f, maxV = 0.0f;
  for (const engine::Vector2& uv : corners) {
    minU = std::min(minU, uv.x);
    minV = std::min(minV, uv.y);
    maxU = std::max(maxU, uv.x);
    maxV = std::max(maxV, uv.y);
  }
  return {minU, minV, maxU - minU, maxV - minV};
}

void GraphicExtensions::SetAtlasUvRect(const engine::Sprite& frameSprite,
                                       engine::Material* material, std::string_view propertyId) {
  if (material == nullptr || !material->HasProperty(propertyId)) return;
  const engine::Rect uv = GetSpriteUv(frameSprite);
  // A 128x32 sprite at (64, 0) in a 256x128 texture has the UV rectangle (0.25, 0, 0.5, 0.25) and
  // is stored as (0.5, 0.25, 0.25, 0).
  material->SetVector4(propertyId, {uv.width, uv.height, uv.x, uv.y});
}

}  // namespace zq
