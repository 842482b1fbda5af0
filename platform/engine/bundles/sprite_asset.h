// engine::SpriteAsset: a picture file of an asset bundle (an SVG or PNG) read as a sprite, so
// that screens load portraits, flags and crests by bundle and asset name like any other asset:
//
//   auto picture = bundle->LoadAsset<engine::SpriteAsset>("ph_1000");   // ph_1000.svg
//   image->SetSprite(picture->SpriteIn("unit_pictures"));   // "unit_pictures/ph_1000.svg"
//
// The file's kind comes from its bytes (the PNG signature, else an <svg> element); anything else
// is refused with a reason. The pixel size is the PNG's header size or the SVG's width and
// height attributes (0 when they are missing or not plain numbers: the renderer then takes the
// file's own). The renderer finds the picture by the sprite's name, "<bundle>/<file>".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/ui/image.h"

namespace engine {

class SpriteAsset : public Asset {
 public:
  // Null (and the reason in `error`) when the bytes are neither a PNG nor an SVG picture.
  static std::shared_ptr<SpriteAsset> Read(const std::string& name, const std::string& bytes,
                                           std::string* error);

  // The file name in the bundle ("ph_1000.svg").
  const std::string& FileName() const { return file_name_; }
  Vector2 Size() const { return size_; }
  // The sprite of this picture in the bundle of that plain name.
  Sprite SpriteIn(std::string_view bundleName) const;

  SpriteAsset(std::string name, std::string fileName, Vector2 size)
      : Asset(std::move(name)), file_name_(std::move(fileName)), size_(size) {}

 private:
  std::string file_name_;
  Vector2 size_;
};

template <>
struct BundleAssetReader<SpriteAsset> {
  static bool Accepts(std::string_view extension) {
    return extension == "svg" || extension == "png";
  }
  static std::shared_ptr<SpriteAsset> Read(const std::string& name, const std::string& bytes,
                                           std::string* error) {
    return SpriteAsset::Read(name, bytes, error);
  }
};

}  // namespace engine
