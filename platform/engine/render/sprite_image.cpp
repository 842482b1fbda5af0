/*
 * Turns the bytes of a PNG or an SVG into a SpriteImage with its pixels and nine-slice borders.
 * LoadFile reads the sprite and the optional side file and hands both to Load, which picks a
 * decoder by looking at the content, not at the file's extension. The decoders report a failure
 * through `error`, and Load logs it with the sprite's name. Without a picture there is no sprite,
 * while a bad side file only costs the borders. The side file is parsed after decoding because its
 * borders are checked against the picture's size.
 */
#include "platform/engine/render/sprite_image.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/log/log.h"

namespace engine::render {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

struct ByteReader {
  std::string_view bytes;
  size_t at = 0;
};

// Cairo's read callback: it hands over exactly `length` bytes or fails without copying. With 10
// bytes, `at` at 8 and 4 requested, 2 < 4 gives a read error. `at` never passes the size, so the
// unsigned subtraction cannot wrap.
cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<ByteReader*>(closure);
  if (reader->bytes.size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes.data() + reader->at, length);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

std::optional<Picture> DecodePng(std::string_view bytes, std::string* error) {
  ByteReader reader{bytes};
  cairo_surface_t* read = cairo_image_surface_create_from_png_stream(ReadBytes, &reader);
  // On failure cairo returns a surface in an error state, not null, so it is the status that must
  // be tested, and the surface is still destroyed.
  if (cairo_surface_status(read) != CAIRO_STATUS_SUCCESS) {
    *error = std::string("the PNG cannot be read: ") +
             cairo_status_to_string(cairo_surface_status(read));
    cairo_surface_destroy(read);
    return std::nullopt;
  }
  Picture out(cairo_image_surface_get_width(read), cairo_image_surface_get_height(read));
  if (!out.Valid() || out.Width() > SpriteImage::kMaxSide || out.Height() > SpriteImage::kMaxSide) {
    *error = "the PNG is too large";
    cairo_surface_destroy(read);
    return std::nullopt;
  }
  cairo_t* cr = cairo_create(out.Surface());
  // SOURCE replaces the target's pixels, alpha included, where the default operator would blend
  // over what is there.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, read, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(read);
  return out;
}

std::optional<Picture> DecodeSvg(std::string_view bytes, std::string* error) {
  GError* gerror = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()),
                                                 bytes.size(), &gerror);
  if (handle == nullptr) {
    *error = std::string("the SVG does not parse: ") +
             (gerror != nullptr ? gerror->message : "unknown error");
    if (gerror != nullptr) g_error_free(gerror);
    return std::nullopt;
  }
  double width = 0;
  double height = 0;
  // This fails when the size cannot be worked out in pixels, as with widths in percent; the view
  // box then serves. With neither, both stay 0 and the size check below refuses the file.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
    gboolean has_viewbox = FALSE;
    RsvgRectangle viewbox{};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &has_viewbox,
                                         &viewbox);
    if (has_viewbox) {
      width = viewbox.width;
      height = viewbox.height;
    }
  }
  // Rounded up so that a fractional edge is not cut off: 100.2 x 50 becomes 101 x 50.
  width = std::ceil(width);
  height = std::ceil(height);
  // Written as a negated "all hold" so that a NaN, which fails every comparison, is refused too.
  // It must come before the casts to int.
  if (!(width >= 1 && height >= 1 && width <= SpriteImage::kMaxSide &&
        height <= SpriteImage::kMaxSide)) {
    *error = "the SVG has no usable size (" + std::to_string(width) + " x " +
             std::to_string(height) + ")";
    g_object_unref(handle);
    return std::nullopt;
  }
  Picture out(static_cast<int>(width), static_cast<int>(height));
  cairo_t* cr = cairo_create(out.Surface());
  // The document is fitted into this rectangle, which is the rounded size, so it spans the whole
  // picture.
  RsvgRectangle viewport{0, 0, width, height};
  gboolean drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!drawn) {
    *error = std::string("the SVG cannot be drawn: ") +
             (gerror != nullptr ? gerror->message : "unknown error");
    if (gerror != nullptr) g_error_free(gerror);
    return std::nullopt;
  }
  return out;
}

// A cheap guess from the first 512 bytes; shorter input is searched whole. Other XML with a
// declaration passes as well and is left for librsvg to refuse.
bool LooksLikeSvg(std::string_view bytes) {
  std::string_view head = bytes.substr(0, 512);
  return head.find("<svg") != std::string_view::npos ||
         head.find("<?xml") != std::string_view::npos;
}

}  // namespace

std::optional<SliceBorders> SpriteImage::ParseSideFile(std::string_view text, int width, int height,
                                                       std::string* error) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    *error = "the side file is not a JSON object";
    return std::nullopt;
  }
  SliceBorders b;
  auto border = doc.find("border");
  // A side file without "border" is valid and gives four zeros, as an absent side gives 0 below.
  if (border == doc.end()) return b;
  if (!border->is_object()) {
    *error = "border is not an object";
    return std::nullopt;
  }
  for (auto [key, field] : {std::pair{"left", &b.left}, std::pair{"right", &b.right},
                            std::pair{"top", &b.top}, std::pair{"bottom", &b.bottom}}) {
    auto it = border->find(key);
    if (it == border->end()) continue;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0) {
      *error = std::string("border.") + key + " is not a number of 0 or more";
      return std::nullopt;
    }
    *field = it->get<float>();
  }
  // Opposite sides may meet but not overlap: in a sprite 40 wide, 20 + 20 is accepted and 24 + 24
  // is refused.
  if (b.left + b.right > static_cast<float>(width) ||
      b.top + b.bottom > static_cast<float>(height)) {
    *error = "the borders do not fit in the sprite";
    return std::nullopt;
  }
  return b;
}

std::shared_ptr<SpriteImage> SpriteImage::Load(std::string_view name, std::string_view bytes,
                                               std::optional<std::string_view> sideFile) {
  std::string error;
  std::optional<Picture> picture;
  // The length is tested first, so that memcmp does not read past the end of shorter input.
  if (bytes.size() >= sizeof(kPngSignature) &&
      std::memcmp(bytes.data(), kPngSignature, sizeof(kPngSignature)) == 0) {
    picture = DecodePng(bytes, &error);
  } else if (LooksLikeSvg(bytes)) {
    picture = DecodeSvg(bytes, &error);
  } else {
    error = "it is neither a PNG nor an SVG";
  }
  if (!picture) {
    Log::Warning("sprite '" + std::string(name) + "' is drawn as nothing: " + error);
    return nullptr;
  }
  SliceBorders borders;
  if (sideFile) {
    std::optional<SliceBorders> parsed =
        ParseSideFile(*sideFile, picture->Width(), picture->Height(), &error);
    if (parsed) {
      borders = *parsed;
    } else {
      Log::Warning("sprite '" + std::string(name) + "' has no nine-slice borders: " + error);
    }
  }
  return std::make_shared<SpriteImage>(std::string(name), std::move(*picture), borders);
}

std::shared_ptr<SpriteImage> SpriteImage::LoadFile(const std::string& path) {
  // Gives nullopt only when the file cannot be opened. An empty file gives an empty string, so an
  // empty side file is still parsed, and refused with a warning.
  auto slurp = [](const std::string& p) -> std::optional<std::string> {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  std::optional<std::string> bytes = slurp(path);
  if (!bytes) {
    Log::Warning("sprite '" + path + "' is drawn as nothing: the file cannot be read");
    return nullptr;
  }
  std::optional<std::string> side = slurp(path + ".json");
  // The views point into `bytes` and `side`, which live until Load returns.
  return Load(path, *bytes,
              side ? std::optional<std::string_view>(*side) : std::optional<std::string_view>());
}

}  // namespace engine::render
