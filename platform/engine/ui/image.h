// engine::Image: a graphic that draws a sprite (or a flat colour without one).
//
// A sprite is a handle to a picture asset: its name or path in the bundle (an SVG or PNG the
// renderer loads), its size in pixels (0 when unknown: the renderer takes the file's), and
// optional nine-slice borders in pixels. Image types: Simple (the sprite stretched over the
// rectangle, or fitted inside it keeping its aspect with preserveAspect), Sliced (nine-slice:
// corners kept, edges and centre stretched; fillCenter off leaves the centre out), Tiled, and
// Filled (only fillAmount of it drawn, by fill method and origin).
//
//   image->SetSprite({.name = "ui/button_green.svg", .size = {300, 120},
//                     .border = {40, 40, 40, 40}});
//   image->SetType(engine::ImageType::Sliced);
//   image->SetFillAmount(0.25f);   // clamped to [0, 1]
//
// Template fields: the graphic's, and "sprite" (a name, or {"name", "size": [w, h],
// "border": [l, b, r, t], "atlasRect": [x, y, w, h], "atlasSize": [w, h]}), "type", "fillMethod",
// "fillOrigin", "fillAmount", "fillClockwise", "fillCenter", "preserveAspect".
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/fields.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

struct Sprite {
  std::string name;  // empty: no sprite
  Vector2 size;      // pixels; 0 when unknown
  Border border;     // nine-slice borders in pixels
  // Where the sprite lies in its texture (an atlas), in texels from the bottom-left corner, and
  // the texture's size; both empty for a sprite that is its whole texture.
  Rect atlasRect{};
  Vector2 atlasSize{};

  bool IsEmpty() const { return name.empty(); }
  // The sprite's rectangle in its texture: atlasRect, or (0, 0, size) without one.
  Rect TextureRect() const {
    return atlasRect.width > 0.0f && atlasRect.height > 0.0f ? atlasRect
                                                             : Rect{0.0f, 0.0f, size.x, size.y};
  }
  // The texture's size: atlasSize, or the sprite's own size without one.
  Vector2 TextureSize() const {
    return atlasSize.x > 0.0f && atlasSize.y > 0.0f ? atlasSize : size;
  }
  bool operator==(const Sprite&) const = default;
};

template <>
struct FieldCodec<Sprite> {
  static bool Read(FieldReader& r, const nlohmann::json& j, Sprite& out);
  static void Copy(const Sprite& from, Sprite& to, const FieldCopyContext&) { to = from; }
};

enum class ImageType : int32_t { Simple, Sliced, Tiled, Filled };
enum class FillMethod : int32_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
constexpr int32_t JsonEnumCount(ImageType) {
  return static_cast<int32_t>(ImageType::Filled) + 1;
}
constexpr int32_t JsonEnumCount(FillMethod) {
  return static_cast<int32_t>(FillMethod::Radial360) + 1;
}
// Fill origins: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top; Radial90 0..3 the
// corner (bottom-left, top-left, top-right, bottom-right); Radial180 0..3 the edge (bottom,
// left, top, right); Radial360 0..3 the start (bottom, right, top, left).

class Image : public Graphic {
 public:
  static void DescribeFields(FieldList<Image>& fields);

  const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(Sprite sprite);
  ImageType Type() const { return type_; }
  void SetType(ImageType type);
  FillMethod GetFillMethod() const { return fill_method_; }
  void SetFillMethod(FillMethod method);
  int32_t FillOrigin() const { return fill_origin_; }
  void SetFillOrigin(int32_t origin);
  float FillAmount() const { return fill_amount_; }
  // Clamped to [0, 1]; NaN reads as 0.
  void SetFillAmount(float amount);
  bool FillClockwise() const { return fill_clockwise_; }
  void SetFillClockwise(bool value);
  bool FillCenter() const { return fill_center_; }
  void SetFillCenter(bool value);
  bool PreserveAspect() const { return preserve_aspect_; }
  void SetPreserveAspect(bool value);

  // Sizes the rect transform to the sprite's size (when known).
  void SetNativeSize();

 private:
  Sprite sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fill_method_ = FillMethod::Radial360;
  int32_t fill_origin_ = 0;
  float fill_amount_ = 1.0f;
  bool fill_clockwise_ = true;
  bool fill_center_ = true;
  bool preserve_aspect_ = false;
};

}  // namespace engine
