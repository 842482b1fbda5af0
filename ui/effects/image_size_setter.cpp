/*
 * Copies the sprite's rectangle once into whichever material the image holds at wake-up; without
 * an image or a material nothing happens.
 */
#include "ui/effects/image_size_setter.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/image.h"

namespace zq {

void ImageSizeSetter::Awake() {
  engine::Image* image = GetGameObject().GetComponent<engine::Image>();
  if (image == nullptr || !image->GetMaterial()) return;
  const engine::Rect rect = image->GetSprite().TextureRect();
  image->GetMaterial()->SetVector4(kTextureRectProperty, {rect.x, rect.y, rect.width, rect.height});
}

}  // namespace zq
