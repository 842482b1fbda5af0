/*
 * Recognises a picture by its bytes and takes just its size and file name; the pixels are not
 * decoded. Read tries the PNG header first, then looks for an SVG opening tag and parses two
 * attributes from it. The extension it adds follows the bytes found, and SpriteIn later joins that
 * file name to a bundle's name.
 */
#include "platform/engine/bundles/sprite_asset.h"

#include <charconv>
#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

uint32_t BigEndian32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  // The cast keeps bytes of 0x80 and above from turning negative and filling the upper bits. The
  // caller makes sure four bytes exist at `at`.
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// The plain number of attribute `attr` inside the tag text; 0 when missing or not a number
// (units such as "mm" or "%" give 0: only pixels are known here).
float SvgLength(std::string_view tag, std::string_view attr) {
  size_t at = 0;
  while ((at = tag.find(attr, at)) != std::string_view::npos) {
    // Only a whole attribute name counts: a search for "width" also hits "stroke-width", where the
    // character before is a dash, and moves on.
    const bool wordStart = at == 0 || tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                           tag[at - 1] == '\t' || tag[at - 1] == '\r';
    size_t p = at + attr.size();
    at = p;
    if (!wordStart) continue;
    while (p < tag.size() && tag[p] == ' ') ++p;
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && tag[p] == ' ') ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return 0;
    const char quote = tag[p++];
    const size_t end = tag.find(quote, p);
    if (end == std::string_view::npos) return 0;
    std::string_view text = tag.substr(p, end - p);
    // "64px" becomes 64, while a bare "px" is left alone and fails as a number.
    if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
    float value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "50%" gives 0. The negated comparison turns away NaN
    // along with zero and negatives.
    if (ec != std::errc() || ptr != text.data() + text.size() || !(value > 0)) return 0;
    return value;
  }
  return 0;
}

}  // namespace

std::shared_ptr<SpriteAsset> SpriteAsset::Read(const std::string& name, const std::string& bytes,
                                               std::string* error) {
  // A PNG's first chunk holds the width at byte 16 and the height at byte 20, so 24 bytes are
  // enough for both.
  if (bytes.size() >= 24 && std::string_view(bytes).substr(0, 8) == kPngSignature) {
    const float w = static_cast<float>(BigEndian32(bytes, 16));
    const float h = static_cast<float>(BigEndian32(bytes, 20));
    return std::make_shared<SpriteAsset>(name, name + ".png", Vector2{w, h});
  }
  const size_t open = bytes.find("<svg");
  // A missing tag passes its npos on, so one test covers both a missing tag and an unclosed one.
  const size_t close = open == std::string::npos ? open : bytes.find('>', open);
  if (close == std::string::npos) {
    if (error) *error = "neither a PNG nor an SVG picture";
    return nullptr;
  }
  // Limited to the opening tag, so the width of a shape inside the picture is not taken for the
  // picture's own.
  const std::string_view tag = std::string_view(bytes).substr(open, close - open);
  const Vector2 size{SvgLength(tag, "width"), SvgLength(tag, "height")};
  return std::make_shared<SpriteAsset>(name, name + ".svg", size);
}

Sprite SpriteAsset::SpriteIn(std::string_view bundleName) const {
  Sprite sprite;
  sprite.name = std::string(bundleName) + "/" + file_name_;
  sprite.size = size_;
  return sprite;
}

}  // namespace engine
