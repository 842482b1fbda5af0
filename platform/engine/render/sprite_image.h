// engine::render::SpriteImage: a sprite's picture, decoded once from SVG (librsvg) or PNG (cairo),
// with its size in pixels and optional nine-slice borders.
//
//   auto sprite = SpriteImage::Load("panel.svg", bytes, sideFileText);
//   auto sprite = SpriteImage::LoadFile("content/sprites/panel.svg");  // reads panel.svg.json too
//
// An SVG is drawn at its own width and height (or its view box when it has none), so sprites are
// authored at the size they have on the 1080 × 1920 reference screen.
//
// Nine-slice borders come from a side file next to the sprite, named as the sprite with ".json"
// added ("panel.svg.json"), holding
//
//   {"border": {"left": 24, "right": 24, "top": 24, "bottom": 24}}
//
// in the sprite's pixels. Absent sides are 0; negative ones, or borders that do not fit in the
// sprite, are refused (one warning line) and the sprite has none. Bytes that are neither a PNG
// nor a parsable SVG give nullptr and one warning line naming the sprite.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/render/picture.h"

namespace engine::render {

struct SliceBorders {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  bool operator==(const SliceBorders&) const = default;
};

class SpriteImage {
 public:
  // The largest side a sprite may have; larger SVG sizes are refused.
  static constexpr int kMaxSide = 4096;

  // `sideFile`: the side file's text, when there is one.
  static std::shared_ptr<SpriteImage> Load(std::string_view name, std::string_view bytes,
                                           std::optional<std::string_view> sideFile = {});
  static std::shared_ptr<SpriteImage> LoadFile(const std::string& path);

  // Reads the side file's borders; nullopt with the reason in `error` when it is not valid.
  static std::optional<SliceBorders> ParseSideFile(std::string_view text, int width, int height,
                                                   std::string* error);

  const std::string& Name() const { return name_; }
  int Width() const { return picture_.Width(); }
  int Height() const { return picture_.Height(); }
  const SliceBorders& Borders() const { return borders_; }
  const Picture& Pixels() const { return picture_; }

  SpriteImage(std::string name, Picture picture, SliceBorders borders)
      : name_(std::move(name)), picture_(std::move(picture)), borders_(borders) {}

 private:
  std::string name_;
  Picture picture_;
  SliceBorders borders_;
};

}  // namespace engine::render
