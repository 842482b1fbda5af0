/*
 * Gives the image a private material clone on enable, sized to one tile, and moves its texture
 * offset every frame to follow _row and _column. The clone marks the active state: Update and
 * OnDisable do nothing without it, as when no image was there on enable.
 */
#include "ui/effects/set_texture_sheet_animation_tile_ui.h"

#include <algorithm>

namespace zq {

void SetTextureSheetAnimationTileUi::DescribeFields(
    engine::FieldList<SetTextureSheetAnimationTileUi>& f) {
  f.Add("_spriteSheetRows", &SetTextureSheetAnimationTileUi::_spriteSheetRows)
      .Add("_spriteSheetColumns", &SetTextureSheetAnimationTileUi::_spriteSheetColumns)
      .Add("_spriteSheetImage", &SetTextureSheetAnimationTileUi::_spriteSheetImage)
      .Add("_row", &SetTextureSheetAnimationTileUi::_row)
      .Add("_column", &SetTextureSheetAnimationTileUi::_column);
}

void SetTextureSheetAnimationTileUi::OnEnable() {
  engine::Image* image = _spriteSheetImage.Get();
  if (image == nullptr) return;
  _originalMaterial = image->GetMaterial();
  // An image without a material gets a clone of a default one, and gets its empty material back on
  // disable.
  _materialInstance = _originalMaterial ? _originalMaterial->Clone() : engine::Material().Clone();
  image->SetMaterial(_materialInstance);
  // A sheet of no rows or columns is read as one tile, never as a division by zero.
  const int32_t columns = std::max(1, _spriteSheetColumns);
  const int32_t rows = std::max(1, _spriteSheetRows);
  _materialTiling = {1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows)};
  _materialInstance->SetTextureScale(TEXTURE_SHADER_PARAMETER, _materialTiling);
}

void SetTextureSheetAnimationTileUi::Update() {
  engine::Image* image = _spriteSheetImage.Get();
  if (image == nullptr || !_materialInstance) return;
  const int32_t rows = std::max(1, _spriteSheetRows);
  // Texture offsets count from the bottom, rows from the top, hence the flip. With 4 columns and 2
  // rows the scale is (0.25, 0.5), and row 0, column 3 gives the offset (0.75, 0.5).
  _materialInstance->SetTextureOffset(TEXTURE_SHADER_PARAMETER,
                                      {_materialTiling.x * static_cast<float>(_column),
                                       _materialTiling.y * static_cast<float>(rows - _row - 1)});
  image->SetMaterial(_materialInstance);
}

void SetTextureSheetAnimationTileUi::OnDisable() {
  if (!_materialInstance) return;
  // The original goes back on first, so the image is not left drawing with a destroyed material.
  if (engine::Image* image = _spriteSheetImage.Get()) image->SetMaterial(_originalMaterial);
  _materialInstance->Destroy();
  _materialInstance.reset();
  _originalMaterial.reset();
}

}  // namespace zq
