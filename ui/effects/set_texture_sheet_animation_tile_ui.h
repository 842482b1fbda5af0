// SetTextureSheetAnimationTileUi: shows one tile of a sprite sheet on an image: while enabled the
// image draws with a clone of its material whose "_MainTex" is scaled to one tile and offset to
// the tile at _row, _column (row 0 at the top; both animated from outside). Disabling puts the
// original material back.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/material.h"

namespace zq {

class SetTextureSheetAnimationTileUi : public engine::Component {
 public:
  static constexpr const char* TEXTURE_SHADER_PARAMETER = "_MainTex";
  static void DescribeFields(engine::FieldList<SetTextureSheetAnimationTileUi>& f);

  const std::shared_ptr<engine::Material>& MaterialInstance() const { return _materialInstance; }

  int32_t _spriteSheetRows = 1;
  int32_t _spriteSheetColumns = 1;
  engine::Ref<engine::Image> _spriteSheetImage;
  int32_t _row = 0;
  int32_t _column = 0;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Vector2 _materialTiling{1.0f, 1.0f};
  std::shared_ptr<engine::Material> _materialInstance;
  std::shared_ptr<engine::Material> _originalMaterial;
};

}  // namespace zq
