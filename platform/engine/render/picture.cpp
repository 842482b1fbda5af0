/*
 * Wraps one cairo image surface and copies, reads, fills and writes its pixels. A null surface
 * with zero sides is the empty state: a refused size or a move leaves it behind, and At, Fill and
 * WritePng test for it before they touch cairo. Pixels are stored premultiplied, so At divides the
 * alpha back out, while Fill gives cairo straight values and lets it multiply.
 */
#include "platform/engine/render/picture.h"

#include <cairo.h>

#include <cstring>
#include <utility>

namespace engine::render {

Picture::Picture(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through an error surface instead of null, and that surface has to be
  // released too.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return;
  }
  surface_ = s;
  width_ = width;
  height_ = height;
}

// Takes over the caller's reference without adding one; the destructor releases it.
Picture::Picture(cairo_surface_t* adopted) : surface_(adopted) {
  width_ = cairo_image_surface_get_width(adopted);
  height_ = cairo_image_surface_get_height(adopted);
}

Picture::~Picture() {
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

Picture::Picture(const Picture& other) : Picture(other.width_, other.height_) {
  if (surface_ == nullptr || other.surface_ == nullptr) return;
  // Pending drawing must reach the source's memory before its bytes are read directly.
  cairo_surface_flush(other.surface_);
  const int rows = height_;
  // One stride serves both buffers, which relies on both being ARGB32 of the same width.
  const int stride = cairo_image_surface_get_stride(surface_);
  std::memcpy(cairo_image_surface_get_data(surface_), cairo_image_surface_get_data(other.surface_),
              static_cast<size_t>(stride) * static_cast<size_t>(rows));
  // The bytes were written without cairo, so it has to be told to drop what it may have cached.
  cairo_surface_mark_dirty(surface_);
}

Picture& Picture::operator=(const Picture& other) {
  if (this != &other) *this = Picture(other);
  return *this;
}

// The source is left empty, so its destructor releases nothing.
Picture::Picture(Picture&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

Picture& Picture::operator=(Picture&& other) noexcept {
  if (this != &other) {
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
    surface_ = std::exchange(other.surface_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

std::optional<Picture> Picture::ReadPng(const std::string& path, std::string* error) {
  cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(read) != CAIRO_STATUS_SUCCESS) {
    if (error != nullptr) *error = cairo_status_to_string(cairo_surface_status(read));
    cairo_surface_destroy(read);
    return std::nullopt;
  }
  // Whatever format the file had, the picture is ARGB32 like every other.
  Picture out(cairo_image_surface_get_width(read), cairo_image_surface_get_height(read));
  if (!out.Valid()) {
    if (error != nullptr) *error = "the picture is too large";
    cairo_surface_destroy(read);
    return std::nullopt;
  }
  cairo_t* cr = cairo_create(out.surface_);
  // SOURCE copies the alpha as it is instead of blending over the new surface.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, read, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(read);
  return out;
}

Pixel Picture::At(int x, int y) const {
  if (surface_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  cairo_surface_flush(surface_);
  const unsigned char* row =
      cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
  // Cairo keeps an ARGB32 pixel as a native-endian word, so reading it whole makes the shifts
  // below right on either byte order.
  uint32_t v = 0;
  std::memcpy(&v, row + 4 * x, 4);
  const uint32_t a = v >> 24;
  auto channel = [a](uint32_t premultiplied) -> uint8_t {
    if (a == 0) return 0;
    // Adding a / 2 rounds to nearest: a stored 64 with alpha 128 gives (16320 + 64) / 128 = 128.
    return static_cast<uint8_t>((premultiplied * 255 + a / 2) / a);
  };
  return {channel((v >> 16) & 0xff), channel((v >> 8) & 0xff), channel(v & 0xff),
          static_cast<uint8_t>(a)};
}

void Picture::Fill(Pixel colour) {
  if (surface_ == nullptr) return;
  cairo_t* cr = cairo_create(surface_);
  // The default operator would mix a half-transparent colour with the old pixels.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, colour.a / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
}

bool Picture::WritePng(const std::string& path, std::string* error) const {
  if (surface_ == nullptr) {
    if (error != nullptr) *error = "the picture is empty";
    return false;
  }
  cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error != nullptr) *error = cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace engine::render
