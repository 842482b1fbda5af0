/*
 * Draws shapes, sprites and text on a cairo context that exists between Begin and End; with no
 * context the draw and clip calls return at once. DrawImage takes the sprite through Tinted, a
 * per-colour copy, and then DrawSpriteInto, which asks PreparedPiece for a resampled copy of each
 * slice and scales the sprite directly when it gets none. DrawText, TextIndexAt and MeasureText
 * build their layouts through MakeLayout, and the first two place them with PlaceText, so hit
 * tests agree with what is drawn. The frame counter that Begin advances ages the kept layouts and
 * pieces, and End drops the old ones. Both sprite caches identify a sprite by its address and
 * confirm it with a weak reference taken from current_, which DrawImage must therefore set first.
 */
#include "platform/engine/render/painter.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/engine/log/log.h"
#include "platform/engine/render/rich_text_markup.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its configuration and caches until the process ends, by design, and so does
// the desktop bus library the window's SDL opens; the leak checker is told so for every program
// that draws.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
#endif

namespace engine::render {

namespace {

// Reaching this many tinted copies empties the whole tint cache; there is no ageing by frame as
// there is for pieces.
constexpr size_t kMaxTints = 512;
// What the prepared sprite pieces may hold, and how long an unused one is kept.
constexpr size_t kMaxPieceBytes = size_t{96} << 20;
// Pieces of a sprite smaller than this, in device pixels, across or down, are not drawn.
constexpr double kMinPiecePixels = 1.0 / 1024;
// Counted in frames begun, not in time: a piece last drawn in frame 10 is still kept when frame
// 130 ends and goes when frame 131 ends.
constexpr int64_t kKeptPieceFrames = 120;

uint32_t TintOf(Color colour);
constexpr double kPi = std::numbers::pi;

// Clamps before scaling, so an out-of-range colour cannot wrap round in the byte. Halves round
// away from zero: 0.5 gives 127.5 and so 128.
uint8_t Channel(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The byte offset after `count` code points of `text` (or its size).
size_t CodePointPrefix(std::string_view text, size_t count) {
  // Steps over one lead byte and then its continuation bytes (10xxxxxx), so a cut at the result
  // never splits a UTF-8 character. For a two-byte letter followed by "a", a count of 1 gives
  // offset 2.
  size_t i = 0;
  for (size_t n = 0; n < count && i < text.size(); ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

// Counts the bytes that are not UTF-8 continuation bytes and gives up at stop + 1, so a huge text
// costs no more than the limit. A result above `stop` means only "too long", not the real length.
size_t CountCodePoints(std::string_view text, size_t stop) {
  size_t n = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++n > stop) break;
  }
  return n;
}

}  // namespace

namespace {

// Text is laid out at one point a reference pixel, unhinted, so that a picture does not depend
// on the output size's pixel grid or the machine's font settings.
PangoContext* NewContext() {
  // The default font map belongs to pango and is not released here; the context made from it is
  // the caller's to unref.
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(map);
  pango_cairo_context_set_resolution(context, 72.0);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  // The context keeps its own copy of the options, so they can be freed at once.
  cairo_font_options_destroy(options);
  return context;
}

// Whether two styles give the same layout (the colour is not part of it).
bool SameLayout(const TextStyle& a, const TextStyle& b) {
  // A kept layout is reused while this holds, so a new TextStyle field that affects shaping or
  // placement must be compared here or labels would go on showing their old layout. The rect's
  // size is compared separately in DrawText.
  return a.text == b.text && a.font == b.font && a.size == b.size && a.bold == b.bold &&
         a.italic == b.italic && a.align == b.align && a.verticalAlign == b.verticalAlign &&
         a.wrap == b.wrap && a.overflow == b.overflow && a.richText == b.richText &&
         a.rightToLeft == b.rightToLeft && a.lineSpacing == b.lineSpacing;
}

}  // namespace

// This context serves the layouts that are not kept; kept ones live on the contexts ContextFor
// makes.
Painter::Painter() : pango_(NewContext()) {}

Painter::~Painter() {
  // Ending an open frame must come first: End prunes the layout and piece maps, and after the
  // loops below it would release the same objects twice.
  End();
  for (auto& [owner, kept] : layouts_) g_object_unref(kept.layout);
  for (auto& [key, context] : contexts_) g_object_unref(context);
  for (auto& [key, piece] : pieces_) cairo_surface_destroy(piece.surface);
  g_object_unref(pango_);
}

void Painter::Begin(Picture& target, float scale, float offsetX, float offsetY) {
  // A frame left open is finished first, so its context is released and its caches are pruned.
  End();
  // With an invalid picture cr_ stays null, which turns the following draw calls into no-ops, and
  // the frame counter does not move.
  if (!target.Valid()) return;
  cr_ = cairo_create(target.Surface());
  // The offset is applied outside the scale, so it is in the picture's pixels: with scale 0.5 and
  // offset 10, x = 40 lands at 40 * 0.5 + 10 = 30.
  cairo_translate(cr_, offsetX, offsetY);
  cairo_scale(cr_, scale, scale);
  alpha_.clear();
  clips_ = 0;
  // The caches measure age against this counter, and PreparedPiece uses it to tell a second frame
  // from a second draw in the same frame.
  ++frame_;
}

void Painter::SetView(float scale, float offsetX, float offsetY) {
  if (cr_ == nullptr) return;
  // Resetting first makes the new view replace the old one instead of multiplying with it. The
  // matrix is part of cairo's saved state, so a view set inside a PushClip is undone by its
  // PopClip.
  cairo_identity_matrix(cr_);
  cairo_translate(cr_, offsetX, offsetY);
  cairo_scale(cr_, scale, scale);
}

void Painter::End() {
  if (cr_ == nullptr) return;
  // A context in error draws nothing more: say so once rather than leave a blank to find.
  if (const cairo_status_t status = cairo_status(cr_); status != CAIRO_STATUS_SUCCESS) {
    Warn("frame", "context",
         std::string("stopped drawing part-way: ") + cairo_status_to_string(status));
  }
  // Pruning runs after the frame's drawing has refreshed lastFrame, so whatever was drawn in this
  // frame has age 0 and stays.
  ForgetOldLayouts();
  ForgetOldPieces();
  // Clips still pushed are dropped together with the context, which is why the count can simply
  // return to zero.
  cairo_destroy(cr_);
  cr_ = nullptr;
  current_.reset();
  alpha_.clear();
  clips_ = 0;
}

void Painter::Clear(Color colour) {
  if (cr_ == nullptr) return;
  // The pushed clips and the view are lifted only inside this save, and the restore brings them
  // back for the drawing that follows.
  cairo_save(cr_);
  cairo_reset_clip(cr_);
  cairo_identity_matrix(cr_);
  // SOURCE replaces the pixels, alpha included; the default operator would blend a translucent
  // colour over what was there.
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr_, colour.r, colour.g, colour.b, colour.a);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void Painter::Warn(std::string_view who, std::string_view kind, const std::string& message) {
  // The message is not part of the key: a label that asks for one missing font and later for
  // another is reported for the first only.
  std::string key = std::string(who) + '\n' + std::string(kind);
  if (!warned_.insert(std::move(key)).second) return;
  Log::Warning("render: '" + std::string(who) + "' " + message);
}

bool Painter::CheckRect(const Rect& r, std::string_view who) {
  // Tested before the sizes because every ordered comparison with NaN is false, so a NaN width
  // would pass the `<= 0` test below.
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
      !std::isfinite(r.height)) {
    Warn(who, "nan", "is drawn as nothing: its position or size is not a finite number");
    return false;
  }
  if (r.width <= 0 || r.height <= 0) {
    // An exactly zero size is refused without a warning; only a negative one is reported.
    if (r.width < 0 || r.height < 0) {
      Warn(who, "negative", "is drawn as nothing: its size is negative");
    }
    return false;
  }
  return true;
}

void Painter::PushClip(const Rect& r) {
  if (cr_ == nullptr) return;
  // Saved even when the rect is unusable, so that each PushClip made while drawing has a matching
  // PopClip.
  cairo_save(cr_);
  ++clips_;
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
      !std::isfinite(r.height) || r.width <= 0 || r.height <= 0) {
    // A mask with no area shows nothing of its children.
    cairo_rectangle(cr_, 0, 0, 0, 0);
  } else {
    cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
  }
  // cairo intersects the new region with the current clip, so a nested clip can narrow the visible
  // area but never widen it.
  cairo_clip(cr_);
}

void Painter::PopClip() {
  // A surplus pop is ignored, since a cairo_restore without its save would put the context in
  // error and stop the rest of the frame.
  if (cr_ == nullptr || clips_ == 0) return;
  --clips_;
  cairo_restore(cr_);
}

void Painter::PushAlpha(float alpha) {
  // A value that is not finite hides what follows, but it is still pushed so that the matching
  // PopAlpha removes the right entry.
  if (!std::isfinite(alpha)) alpha = 0.0f;
  // Each entry holds the product so far, so Alpha() only reads the top: pushing 0.5 twice gives
  // 0.25. Begin and End empty the stack, so a push must come after Begin to count.
  alpha_.push_back(Alpha() * std::clamp(alpha, 0.0f, 1.0f));
}

void Painter::PopAlpha() {
  if (!alpha_.empty()) alpha_.pop_back();
}

namespace {
// Packs the colour as 0xRRGGBB, so (1, 0.5, 0) gives 0xFF8000. Alpha is left out because it is
// applied when painting, and colours that round to the same bytes share one cache entry.
uint32_t TintOf(Color colour) {
  return (uint32_t{Channel(colour.r)} << 16) | (uint32_t{Channel(colour.g)} << 8) |
         Channel(colour.b);
}
}  // namespace

// Returns a surface the caller does not own: the sprite's own when the tint is white, otherwise
// one held by the cache. current_ must already be this sprite, because the new entry takes its
// weak reference from it.
cairo_surface_t* Painter::Tinted(const SpriteImage& sprite, Color colour) {
  const uint32_t rgb = TintOf(colour);
  if (rgb == 0xFFFFFF) return sprite.Pixels().Surface();
  TintKey key{&sprite, rgb};
  auto it = tints_.find(key);
  if (it != tints_.end()) {
    // The key is a bare address, which a new sprite can reuse after the old one is freed. An
    // expired reference locks to null and so fails the comparison too.
    std::shared_ptr<const SpriteImage> owner = it->second.first.lock();
    if (owner.get() == &sprite) return it->second.second.Surface();
    tints_.erase(it);  // the address now belongs to another sprite
  }
  if (tints_.size() >= kMaxTints) tints_.clear();
  Picture tinted(sprite.Pixels());
  cairo_surface_t* s = tinted.Surface();
  // cairo must finish its pending drawing before the pixels are touched directly, and must be told
  // afterwards with mark_dirty, or it may use stale contents.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const uint32_t tr = rgb >> 16, tg = (rgb >> 8) & 0xff, tb = rgb & 0xff;
  for (int y = 0; y < tinted.Height(); ++y) {
    // The stride is in bytes and can be larger than four times the width, so each row is found by
    // byte offset before it is read as 32-bit pixels.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < tinted.Width(); ++x) {
      const uint32_t v = row[x];
      // Integer scaling that truncates: 200 under a tint of 128 gives 25600 / 255 = 100. A tint of
      // 255 leaves the channel exactly as it was, and the top byte is carried over untouched.
      const uint32_t r = ((v >> 16) & 0xff) * tr / 255;
      const uint32_t g = ((v >> 8) & 0xff) * tg / 255;
      const uint32_t b = (v & 0xff) * tb / 255;
      row[x] = (v & 0xff000000u) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(s);
  auto& slot = tints_[key];
  // Only a weak reference is stored, so the cache does not keep a sprite alive.
  slot.first = current_;
  slot.second = std::move(tinted);
  return slot.second.Surface();
}

// Looks up or builds the resampled copy, and null always means "draw it from the sprite". The
// surface stays owned by pieces_, and pieceBytes_ is kept equal to the total size of the surfaces
// held there.
cairo_surface_t* Painter::PreparedPiece(cairo_surface_t* source, const SpriteImage& sprite,
                                        uint32_t tint, double sx, double sy, double sw, double sh,
                                        double dx, double dy, double dw, double dh, double* x,
                                        double* y) {
  if (!keeping_) return nullptr;
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  // Only an upright, unmirrored view is handled, since the rounding below needs left < right and
  // top < bottom. The negated comparisons also turn away NaN scales.
  if (m.xy != 0.0 || m.yx != 0.0 || !(m.xx > 0.0) || !(m.yy > 0.0)) return nullptr;
  // The piece's place in device pixels: a whole-pixel move of it samples the same.
  const double left = m.xx * dx + m.x0;
  const double top = m.yy * dy + m.y0;
  const double right = m.xx * (dx + dw) + m.x0;
  const double bottom = m.yy * (dy + dh) + m.y0;
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) ||
      !std::isfinite(bottom)) {
    return nullptr;
  }
  // Rounds outwards to whole pixels so that partly covered edge pixels are included: a piece from
  // 10.25 to 20.5 starts at 10 and is 11 wide.
  const double ix = std::floor(left);
  const double iy = std::floor(top);
  const double width = std::ceil(right) - ix;
  const double height = std::ceil(bottom) - iy;
  // One piece may take at most a quarter of the budget, 24 MiB at 4 bytes a pixel, for example
  // 2048 x 3072. Testing in double comes before the casts to int, which could overflow.
  if (!(width >= 1.0) || !(height >= 1.0) || width * height * 4 > double(kMaxPieceBytes) / 4) {
    return nullptr;
  }
  // Only the fraction of the position is in the key, so a piece moved from 10.25 to 15.25 still
  // matches (phase 0.25), while a move to 10.5 makes a new entry.
  const PieceKey key{&sprite, tint, sx, sy, sw, sh, dw, dh, m.xx, m.yy, left - ix, top - iy};
  auto [it, added] = pieces_.try_emplace(key);
  Piece& piece = it->second;
  // As in the tint cache, an entry left by a freed sprite at the same address must be discarded
  // with its surface and its bytes, then treated as new.
  if (!added && piece.owner.lock().get() != &sprite) {
    // The address now belongs to another sprite.
    if (piece.surface != nullptr) {
      pieceBytes_ -= piece.bytes;
      cairo_surface_destroy(piece.surface);
    }
    piece = Piece();
    added = true;
  }
  if (added) {
    piece.owner = current_;
    piece.firstFrame = frame_;
  }
  // Refreshed even when no surface exists yet, so that the entry lives long enough to be
  // recognised in a later frame.
  piece.lastFrame = frame_;
  if (piece.surface == nullptr) {
    // A piece first seen in frame 7 is drawn straight for all of frame 7 and gets its surface in a
    // later frame. One that changes every frame makes a new key each time and never pays for a
    // surface.
    if (piece.firstFrame == frame_) return nullptr;  // drawn straight until it is seen again
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // Nothing is evicted to make room: over the budget, pieces are drawn straight until
    // ForgetOldPieces has freed enough.
    if (pieceBytes_ + bytes > kMaxPieceBytes) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
    // cairo returns an error surface, not null, when a dimension is beyond its limit or memory
    // runs out, and that surface still has to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(surface);
      return nullptr;
    }
    // The same sampling as a straight draw, with the device moved by whole pixels.
    cairo_t* c = cairo_create(surface);
    // This shift is applied outermost, so device pixel (ix, iy) becomes the surface's (0, 0) and
    // the fractional phase is preserved.
    cairo_translate(c, -ix, -iy);
    cairo_transform(c, &m);
    cairo_translate(c, dx, dy);
    cairo_scale(c, dw / sw, dh / sh);
    cairo_set_source_surface(c, source, -sx, -sy);
    // Without padding, filtering at the sprite's outer edge would mix in transparent pixels and
    // leave a faint border.
    cairo_pattern_set_extend(cairo_get_source(c), CAIRO_EXTEND_PAD);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    // Fills the surface right up to its edges; the clip DrawSpriteInto has already set on the
    // frame trims it to the piece's exact rect.
    cairo_paint(c);
    cairo_destroy(c);
    cairo_surface_flush(surface);
    // A piece the image backend could not make would put the frame's context in error when
    // used as its source: it is drawn straight instead.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(surface);
      return nullptr;
    }
    piece.surface = surface;
    piece.bytes = bytes;
    pieceBytes_ += bytes;
  }
  *x = ix;
  *y = iy;
  return piece.surface;
}

void Painter::ForgetOldPieces() {
  for (auto it = pieces_.begin(); it != pieces_.end();) {
    // Entries that never got a surface age out in the same way, which keeps the keys of moving
    // pieces from piling up.
    if (frame_ - it->second.lastFrame > kKeptPieceFrames) {
      if (it->second.surface != nullptr) {
        pieceBytes_ -= it->second.bytes;
        cairo_surface_destroy(it->second.surface);
      }
      it = pieces_.erase(it);
    } else {
      ++it;
    }
  }
}

// The lambda maps one rectangle of sprite pixels to one rectangle in reference pixels; a plain
// sprite uses it once, a sliced one up to nine times.
void Painter::DrawSpriteInto(cairo_surface_t* source, const SpriteImage& sprite, uint32_t tint,
                             const Rect& d, bool sliced, bool fillCenter, double alpha) {
  const double sw = sprite.Width();
  const double sh = sprite.Height();
  const SliceBorders& b = sprite.Borders();
  const bool nine = sliced && b.Any();
  auto piece = [&](double sx, double sy, double sWidth, double sHeight, double dx, double dy,
                   double dWidth, double dHeight) {
    // Borders of zero, or borders that meet or overlap in the sprite, give slices with no area or
    // a negative size. Skipping them also avoids dividing by zero in the scale below.
    if (sWidth <= 0 || sHeight <= 0 || dWidth <= 0 || dHeight <= 0) return;
    // A piece thinner than a sliver of a device pixel covers nothing, and scaling the sprite
    // down to it would put the context in an error state that blanks the rest of the frame
    // (a progress bar's fill a float's rounding above 0 is one).
    double deviceWidth = dWidth;
    double deviceHeight = dHeight;
    // Converts a length, so the view's offset plays no part: at scale 0.5 a width of 0.001 becomes
    // 0.0005, below 1/1024, and is skipped.
    cairo_user_to_device_distance(cr_, &deviceWidth, &deviceHeight);
    if (std::abs(deviceWidth) < kMinPiecePixels || std::abs(deviceHeight) < kMinPiecePixels) {
      return;
    }
    cairo_save(cr_);
    cairo_rectangle(cr_, dx, dy, dWidth, dHeight);
    // The nine pieces meet on edges that may fall inside a pixel: clipped without antialiasing,
    // each pixel goes to exactly one piece, so no lighter seam shows where two pieces meet.
    if (nine) cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_clip(cr_);
    double px = 0;
    double py = 0;
    if (cairo_surface_t* prepared = PreparedPiece(source, sprite, tint, sx, sy, sWidth, sHeight, dx,
                                                  dy, dWidth, dHeight, &px, &py)) {
      // The prepared surface is already in device pixels, so it is painted unscaled at a
      // whole-pixel position. The clip set above is unaffected by the matrix change.
      cairo_identity_matrix(cr_);
      cairo_set_source_surface(cr_, prepared, px, py);
    } else {
      cairo_translate(cr_, dx, dy);
      cairo_scale(cr_, dWidth / sWidth, dHeight / sHeight);
      cairo_set_source_surface(cr_, source, -sx, -sy);
      cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    }
    // Opacity is applied here and is not baked into the prepared piece, so a fading image goes on
    // using the same one.
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
  };
  if (!nine) {
    piece(0, 0, sw, sh, d.x, d.y, d.width, d.height);
    return;
  }
  const bool centre = fillCenter;
  // Borders keep their size; when the rect is too small for them they shrink in proportion.
  double l = b.left, r = b.right, t = b.top, bo = b.bottom;
  // With borders 20 and 40 in a rect 30 wide, k = 30 / 60 = 0.5: they shrink to 10 and 20 and the
  // middle column is left with no width, so it is not drawn.
  if (l + r > d.width) {
    const double k = d.width / (l + r);
    l *= k;
    r *= k;
  }
  if (t + bo > d.height) {
    const double k = d.height / (t + bo);
    t *= k;
    bo *= k;
  }
  // The source cuts use the sprite's full borders and the destination cuts the possibly shrunk
  // ones. For a sprite 64 wide with borders of 16 in a rect 200 wide, columns of 16, 32, 16 are
  // drawn at 16, 168, 16, so only the middle stretches.
  const double sx[3] = {0, b.left, sw - b.right};
  const double sWidth[3] = {b.left, sw - b.left - b.right, b.right};
  const double sy[3] = {0, b.top, sh - b.bottom};
  const double sHeight[3] = {b.top, sh - b.top - b.bottom, b.bottom};
  const double dx[3] = {d.x, d.x + l, d.x + d.width - r};
  const double dWidth[3] = {l, d.width - l - r, r};
  const double dy[3] = {d.y, d.y + t, d.y + d.height - bo};
  const double dHeight[3] = {t, d.height - t - bo, bo};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !centre) continue;
      piece(sx[col], sy[row], sWidth[col], sHeight[row], dx[col], dy[row], dWidth[col],
            dHeight[row]);
    }
  }
}

// Narrows the current clip to the filled part of the rect. The caller must save the context before
// and restore it after, as DrawImage does.
void Painter::ClipFill(const Rect& d, const ImageStyle& s) {
  // A fill amount that is not finite counts as 0, which leaves an empty clip.
  const double amount = std::clamp(std::isfinite(s.fillAmount) ? s.fillAmount : 0.0f, 0.0f, 1.0f);
  const int origin = s.fillOrigin;
  switch (s.fillMethod) {
    case FillMethod::Horizontal: {
      // A rect 200 wide filled to 0.25 shows 50: from its left edge, or starting 150 in when the
      // origin is 1. Other origin values behave as 0.
      const double w = d.width * amount;
      cairo_rectangle(cr_, origin == 1 ? d.x + d.width - w : d.x, d.y, w, d.height);
      break;
    }
    case FillMethod::Vertical: {
      const double h = d.height * amount;
      // Origin 0 is the bottom, which is the larger y here.
      cairo_rectangle(cr_, d.x, origin == 1 ? d.y : d.y + d.height - h, d.width, h);
      break;
    }
    case FillMethod::Radial90:
    case FillMethod::Radial180:
    case FillMethod::Radial360: {
      // Angles in y-down coordinates: 0 right, pi/2 down, pi left, 3pi/2 up; increasing
      // angles turn clockwise on screen.
      const double right = 0, down = kPi / 2, left = kPi, up = 3 * kPi / 2;
      double cx = d.x + d.width / 2, cy = d.y + d.height / 2, start = down, span = 2 * kPi;
      // Brings an origin outside 0 to 3, negative ones included, back into the tables' range: -1
      // becomes 3.
      const int o = ((origin % 4) + 4) % 4;
      if (s.fillMethod == FillMethod::Radial90) {
        span = kPi / 2;
        // For each origin, the corner the quarter turns about and the angle where a clockwise fill
        // starts. From the bottom left corner it starts pointing up and ends pointing right, which
        // spans the whole rect.
        const double corners[4][3] = {{d.x, d.y + d.height, up},
                                      {d.x, d.y, right},
                                      {d.x + d.width, d.y, down},
                                      {d.x + d.width, d.y + d.height, left}};
        cx = corners[o][0];
        cy = corners[o][1];
        start = corners[o][2];
      } else if (s.fillMethod == FillMethod::Radial180) {
        span = kPi;
        // The half turn pivots on the middle of a side: from the bottom side it starts pointing
        // left and passes over the top to the right.
        const double sides[4][3] = {{d.x + d.width / 2, d.y + d.height, left},
                                    {d.x, d.y + d.height / 2, up},
                                    {d.x + d.width / 2, d.y, right},
                                    {d.x + d.width, d.y + d.height / 2, down}};
        cx = sides[o][0];
        cy = sides[o][1];
        start = sides[o][2];
      } else {
        const double starts[4] = {down, right, up, left};
        start = starts[o];
      }
      // No point of the rect is farther than one diagonal from the pivot, so twice that keeps the
      // curved edge outside and only the straight edges of the wedge cut the image.
      const double radius = std::hypot(d.width, d.height) * 2;
      const double sweep = span * amount;
      // Starting at the pivot makes cairo join it to the arc with a straight line, and closing the
      // path adds the other side of the wedge.
      cairo_move_to(cr_, cx, cy);
      if (s.fillClockwise) {
        cairo_arc(cr_, cx, cy, radius, start, start + sweep);
      } else if (s.fillMethod == FillMethod::Radial360) {
        cairo_arc_negative(cr_, cx, cy, radius, start, start - sweep);
      } else {
        // Counter-clockwise fills grow from the far edge of the quarter or half back.
        cairo_arc_negative(cr_, cx, cy, radius, start + span, start + span - sweep);
      }
      cairo_close_path(cr_);
      break;
    }
  }
  cairo_clip(cr_);
}

void Painter::DrawImage(const Rect& rect, const ImageStyle& style, std::string_view who) {
  if (cr_ == nullptr || !CheckRect(rect, who)) return;
  const double alpha = std::clamp(style.color.a, 0.0f, 1.0f) * Alpha();
  // Written as a negation so that a NaN alpha is turned away along with zero.
  if (!(alpha > 0)) return;
  if (style.filled && !(style.fillAmount > 0)) return;
  cairo_save(cr_);
  // Set before any painting and inside the save, so one clip covers the plain, tiled and sprite
  // cases and is lifted by the final restore.
  if (style.filled) ClipFill(rect, style);
  if (!style.sprite) {
    cairo_set_source_rgba(cr_, std::clamp(style.color.r, 0.0f, 1.0f),
                          std::clamp(style.color.g, 0.0f, 1.0f),
                          std::clamp(style.color.b, 0.0f, 1.0f), alpha);
    cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr_);
    cairo_restore(cr_);
    return;
  }
  const SpriteImage& sprite = *style.sprite;
  // Must precede Tinted and DrawSpriteInto: new cache entries copy their weak reference from here,
  // and without it they would never match on a later lookup.
  current_ = style.sprite;
  cairo_surface_t* source = Tinted(sprite, style.color);
  Rect dest = rect;
  const bool sliced = style.sliced && sprite.Borders().Any();
  if (style.preserveAspect && !sliced) {
    const double aspect = static_cast<double>(sprite.Width()) / sprite.Height();
    // A square sprite in a 400 x 200 rect: 2 > 1, so the height decides, the width becomes 200 and
    // x moves in by 100 to centre it. Slicing takes precedence over keeping the aspect.
    if (rect.width / rect.height > aspect) {
      dest.width = static_cast<float>(rect.height * aspect);
      dest.x = rect.x + (rect.width - dest.width) / 2;
    } else {
      dest.height = static_cast<float>(rect.width / aspect);
      dest.y = rect.y + (rect.height - dest.height) / 2;
    }
  }
  if (style.tiled && !sliced) {
    cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr_);
    // Anchors a tile's lower edge on the rect's: with y 40, height 200 and a sprite 64 high, a
    // tile starts at 176 and ends at 240. Partial tiles are therefore cut at the top and right.
    cairo_set_source_surface(cr_, source, rect.x, rect.y + rect.height - sprite.Height());
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_REPEAT);
    cairo_paint_with_alpha(cr_, alpha);
  } else {
    DrawSpriteInto(source, sprite, TintOf(style.color), dest, sliced, style.fillCenter, alpha);
  }
  cairo_restore(cr_);
  // Releases the painter's share, so the sprite is not kept alive between draws.
  current_.reset();
}

// The installed families are read once, on the first call, so a font added later is not noticed by
// this painter. Names are lowercased on both sides, which makes the match ignore case.
bool Painter::HasFont(std::string_view family) {
  if (!familiesRead_) {
    familiesRead_ = true;
    PangoFontFamily** list = nullptr;
    int count = 0;
    pango_font_map_list_families(pango_cairo_font_map_get_default(), &list, &count);
    for (int i = 0; i < count; ++i) {
      std::string name = pango_font_family_get_name(list[i]);
      std::transform(name.begin(), name.end(), name.begin(), ::tolower);
      families_.insert(std::move(name));
    }
    // Only the array is ours to free; the families in it belong to the font map.
    g_free(list);
  }
  std::string name(family);
  std::transform(name.begin(), name.end(), name.begin(), ::tolower);
  // Fontconfig's generic names always resolve.
  if (name == "sans" || name == "sans-serif" || name == "serif" || name == "monospace") {
    return true;
  }
  return families_.count(name) > 0;
}

// Gives a new layout that the caller owns, with no width, alignment or wrapping set; MeasureText
// and PlaceText add those.
PangoLayout* Painter::MakeLayout(const TextStyle& style, std::string_view who,
                                 PangoContext* context) {
  std::string_view text = style.text;
  if (CountCodePoints(text, kMaxTextCharacters) > kMaxTextCharacters) {
    Warn(who, "long",
         "has a text of more than " + std::to_string(kMaxTextCharacters) +
             " characters: only its start is drawn");
    // The cut is made on the raw text before the markup is converted, so in rich text the tags
    // count towards the limit.
    text = text.substr(0, CodePointPrefix(text, kMaxTextCharacters));
  }
  std::string family = style.font.empty() ? kFallbackFont : style.font;
  if (!HasFont(family)) {
    Warn(who, "font",
         "asks for the font '" + family + "', which is not installed: " + kFallbackFont +
             " is used");
    family = kFallbackFont;
  }
  // A size that is not finite falls to the minimum. The same clamped size is handed to the markup
  // converter further down.
  const float size =
      std::clamp(std::isfinite(style.size) ? style.size : kMinTextSize, kMinTextSize, kMaxTextSize);

  // A context of the caller's is up to date and set for the direction already.
  const bool own = context != nullptr;
  if (!own) {
    context = pango_;
    // Brings the shared context in line with the current view; outside a frame it is used as it
    // was last left.
    if (cr_ != nullptr) pango_cairo_update_context(cr_, pango_);
  }
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, family.c_str());
  // pango counts in 1/1024 units, so a size of 36 becomes 36864.
  pango_font_description_set_size(font, static_cast<gint>(std::lround(size * PANGO_SCALE)));
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);

  // With automatic direction on, pango would choose each paragraph's direction from its own
  // letters and override the base direction.
  if (style.rightToLeft) pango_layout_set_auto_dir(layout, FALSE);
  if (!own) {
    // Set for every text, because the shared context still carries the direction of the previous
    // one.
    pango_context_set_base_dir(pango_,
                               style.rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
  }
  pango_layout_context_changed(layout);
  if (style.lineSpacing != 0.0f && std::isfinite(style.lineSpacing)) {
    pango_layout_set_spacing(layout,
                             static_cast<int>(std::lround(style.lineSpacing * PANGO_SCALE)));
  }
  // Plain text goes through the markup parser as well, so both kinds share the steps below.
  const std::string markup =
      style.richText ? RichTextToPangoMarkup(text, size) : PlainTextToPangoMarkup(text);
  GError* error = nullptr;
  PangoAttrList* attrs = nullptr;
  char* plain = nullptr;
  if (pango_parse_markup(markup.c_str(), static_cast<int>(markup.size()), 0, &attrs, &plain,
                         nullptr, &error)) {
    // The layout copies the text and takes its own reference on the attributes, so both are
    // released right after.
    pango_layout_set_text(layout, plain, -1);
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    g_free(plain);
  } else {
    // Cannot happen with the converter's output; the plain text is still drawn.
    Warn(who, "markup", std::string("has rich text pango refuses (") + error->message + ")");
    g_error_free(error);
    const std::string fallback = RichTextPlain(text);
    pango_layout_set_text(layout, fallback.c_str(), static_cast<int>(fallback.size()));
  }

  return layout;
}

Vector2 Painter::MeasureText(const TextStyle& style, float maxWidth, std::string_view who) {
  if (style.text.empty()) return {};
  PangoLayout* layout = MakeLayout(style, who);
  // A negative, NaN or infinite limit leaves the layout without a width, so lines break only where
  // the text itself does. The style's own wrap flag is not consulted.
  if (maxWidth >= 0 && std::isfinite(maxWidth)) {
    pango_layout_set_width(layout, static_cast<int>(std::lround(maxWidth * PANGO_SCALE)));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  return {static_cast<float>(logical.width) / PANGO_SCALE,
          static_cast<float>(logical.height) / PANGO_SCALE};
}

// The offsets are relative to the rect's corner and leave out its position, which is what lets
// DrawText reuse a kept layout when a label only moves.
PangoLayout* Painter::PlaceText(const Rect& rect, const TextStyle& style, std::string_view who,
                                double* left, double* top, PangoContext* context) {
  PangoLayout* layout = MakeLayout(style, who, context);
  const int width = static_cast<int>(std::lround(rect.width * PANGO_SCALE));
  if (style.wrap) {
    pango_layout_set_width(layout, width);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  PangoAlignment align = PANGO_ALIGN_LEFT;
  if (style.align == TextAlign::Center) align = PANGO_ALIGN_CENTER;
  if (style.align == TextAlign::Right) align = PANGO_ALIGN_RIGHT;
  pango_layout_set_alignment(layout, align);
  pango_layout_set_justify(layout, style.align == TextAlign::Justified);
  if (style.overflow == TextOverflow::Ellipsis) {
    // Ellipsis needs a width even when wrapping is off; the height limits how many lines appear
    // before the last one is shortened.
    pango_layout_set_width(layout, width);
    pango_layout_set_height(layout, static_cast<int>(std::lround(rect.height * PANGO_SCALE)));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  }

  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double textWidth = static_cast<double>(logical.width) / PANGO_SCALE;
  const double textHeight = static_cast<double>(logical.height) / PANGO_SCALE;
  double x = 0;
  // When a width is set, pango aligns each line within it and x stays 0. Otherwise the block is
  // shifted: in a rect 200 wide, centred text of 120 starts at 40, and text of 260 at -30,
  // spilling equally on both sides.
  if (pango_layout_get_width(layout) < 0) {
    // Unwrapped text is placed as a block in the rect.
    if (style.align == TextAlign::Center) x = (rect.width - textWidth) / 2;
    if (style.align == TextAlign::Right) x = rect.width - textWidth;
  }
  double y = 0;
  if (style.verticalAlign == TextVerticalAlign::Middle) y = (rect.height - textHeight) / 2;
  if (style.verticalAlign == TextVerticalAlign::Bottom) y = rect.height - textHeight;

  *left = x;
  *top = y;
  return layout;
}

int Painter::TextIndexAt(const Rect& rect, const TextStyle& style, Vector2 point,
                         std::string_view who) {
  if (!CheckRect(rect, who) || style.text.empty()) return -1;
  // In the clipped modes, text outside the rect is not visible, so a point there hits nothing.
  if (style.overflow != TextOverflow::Overflow &&
      (point.x < rect.x || point.y < rect.y || point.x > rect.x + rect.width ||
       point.y > rect.y + rect.height)) {
    return -1;
  }
  double x = 0;
  double y = 0;
  PangoLayout* layout = PlaceText(rect, style, who, &x, &y);
  x += rect.x;
  y += rect.y;
  int index = -1;
  int trailing = 0;
  // pango fills in the nearest index even when the point lies outside the text, so its return
  // value decides whether that index counts.
  const bool inside = pango_layout_xy_to_index(
      layout, static_cast<int>(std::lround((point.x - x) * PANGO_SCALE)),
      static_cast<int>(std::lround((point.y - y) * PANGO_SCALE)), &index, &trailing);
  g_object_unref(layout);
  return inside ? index : -1;
}

PangoContext* Painter::ContextFor(bool rightToLeft) {
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  // The view's offset is left out of the key, so labels at different positions or scroll offsets
  // share a context. Contexts live until the painter is destroyed, which keeps the pointers stored
  // in KeptLayout valid to compare.
  const ContextKey key{rightToLeft, m.xx, m.yx, m.xy, m.yy};
  PangoContext*& context = contexts_[key];
  if (context == nullptr) {
    context = NewContext();
    pango_context_set_base_dir(context, rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
    // Set once: what it takes from the drawing (the matrix's scale, the surface's font options)
    // is what the key holds, and a context that changes lays its layouts out again.
    pango_cairo_update_context(cr_, context);
  }
  return context;
}

void Painter::ForgetOldLayouts() {
  for (auto it = layouts_.begin(); it != layouts_.end();) {
    if (frame_ - it->second.lastFrame > kKeptLayoutFrames) {
      // Gives up only the cache's own reference to the layout.
      g_object_unref(it->second.layout);
      it = layouts_.erase(it);
    } else {
      ++it;
    }
  }
}

void Painter::DrawText(const Rect& rect, const TextStyle& style, std::string_view who,
                       const void* owner) {
  if (cr_ == nullptr || !CheckRect(rect, who) || style.text.empty()) return;
  const double alpha = std::clamp(style.color.a, 0.0f, 1.0f) * Alpha();
  if (!(alpha > 0)) return;
  double left = 0;
  double top = 0;
  PangoLayout* layout = nullptr;
  if (owner != nullptr && keeping_) {
    PangoContext* context = ContextFor(style.rightToLeft);
    // The owner's address serves only as a key and is never read through. A different label that
    // reuses the address is caught by the comparisons below.
    KeptLayout& kept = layouts_[owner];
    // Neither position nor colour is compared: both are applied when the layout is drawn, so
    // moving or recolouring a label keeps its layout.
    if (kept.layout == nullptr || kept.context != context || kept.width != rect.width ||
        kept.height != rect.height || !SameLayout(kept.style, style)) {
      if (kept.layout != nullptr) g_object_unref(kept.layout);
      kept.layout = PlaceText(rect, style, who, &kept.left, &kept.top, context);
      kept.style = style;
      kept.width = rect.width;
      kept.height = rect.height;
      kept.context = context;
    }
    kept.lastFrame = frame_;
    layout = kept.layout;
    // Matches the reference a fresh layout from PlaceText carries, so the single unref at the end
    // is right for both branches.
    g_object_ref(layout);
    left = kept.left;
    top = kept.top;
  } else {
    layout = PlaceText(rect, style, who, &left, &top);
  }
  double x = rect.x;
  x += left;
  double y = rect.y;
  y += top;
  cairo_save(cr_);
  if (style.overflow != TextOverflow::Overflow) {
    cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr_);
  }
  cairo_move_to(cr_, x, y);
  cairo_set_source_rgba(cr_, std::clamp(style.color.r, 0.0f, 1.0f),
                        std::clamp(style.color.g, 0.0f, 1.0f),
                        std::clamp(style.color.b, 0.0f, 1.0f), alpha);
  // Spans with their own colour keep it, with the label's alpha applied through a group.
  if (alpha < 1.0) {
    // The text is drawn opaque into the group and faded once as a whole, so overlapping glyphs do
    // not show darker where they cross.
    cairo_push_group(cr_);
    cairo_set_source_rgb(cr_, std::clamp(style.color.r, 0.0f, 1.0f),
                         std::clamp(style.color.g, 0.0f, 1.0f),
                         std::clamp(style.color.b, 0.0f, 1.0f));
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, layout);
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, alpha);
  } else {
    pango_cairo_show_layout(cr_, layout);
  }
  cairo_restore(cr_);
  g_object_unref(layout);
}

}  // namespace engine::render
