// engine::render::Picture: an RGBA picture in memory (a cairo image surface), what the renderer
// draws into and what the screenshots and golden-picture tests read and write.
//
//   render::Picture frame(540, 960);
//   painter.Begin(frame); ...; frame.WritePng("out/0001-Home.png");
//
// Pixels are premultiplied ARGB, 32 bits each, rows of Stride() bytes. A picture of a size that
// cannot be made (zero, negative, larger than kMaxSide) is empty: Valid() is false and drawing
// into it does nothing. PNG reading and writing are cairo's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace engine::render {

// One pixel, straight (not premultiplied) channels 0..255.
struct Pixel {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
  bool operator==(const Pixel&) const = default;
};

class Picture {
 public:
  static constexpr int kMaxSide = 16384;

  Picture() = default;
  Picture(int width, int height);
  ~Picture();
  Picture(const Picture& other);
  Picture& operator=(const Picture& other);
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;

  // The PNG at `path`, or nullopt (with the reason in `error`) when it cannot be read.
  static std::optional<Picture> ReadPng(const std::string& path, std::string* error = nullptr);

  bool Valid() const { return surface_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Straight RGBA of one pixel; a transparent pixel outside the picture.
  Pixel At(int x, int y) const;
  // Every pixel set to one colour.
  void Fill(Pixel colour);

  // False (with the reason in `error`) when the file cannot be written.
  bool WritePng(const std::string& path, std::string* error = nullptr) const;

  // The cairo surface, for the painter and the window; null when not Valid().
  cairo_surface_t* Surface() const { return surface_; }

 private:
  explicit Picture(cairo_surface_t* adopted);

  cairo_surface_t* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine::render
