// engine::render::Painter: the drawing primitives the renderer builds a frame from, on cairo
// (shapes, pictures, clips) and pango (text).
//
//   Painter painter;
//   painter.Begin(frame, /*scale=*/0.5f, /*offsetX=*/0, /*offsetY=*/0);
//   painter.DrawImage({40, 40, 400, 200}, image, "Panel");
//   painter.PushClip({40, 40, 400, 200}); ... painter.PopClip();
//   painter.End();
//
// Coordinates are the reference screen's: origin at the top left, y down, in reference pixels;
// Begin's scale and offset put them on the picture (the letterbox). PushAlpha multiplies the
// alpha of everything drawn until its PopAlpha (a canvas group's alpha, nested groups multiply).
//
// Bad input draws nothing and says so once in a warning line for each object (`who`) and kind of
// fault: a rect of zero or negative size or with a coordinate that is not finite, a font that is
// not installed (the text falls back to kFallbackFont), a text longer than kMaxTextCharacters
// code points (only its start is drawn). A painter keeps what it has warned about, so the
// renderer keeps one painter for its life.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/render/picture.h"
#include "platform/engine/render/sprite_image.h"

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace engine::render {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// How a filled image shows its fill amount.
enum class FillMethod : int32_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct ImageStyle {
  // Null: a plain rectangle of the colour.
  std::shared_ptr<const SpriteImage> sprite;
  Color color = Color::White();
  bool preserveAspect = false;
  // Repeats the sprite at its own size from the rect's bottom-left corner.
  bool tiled = false;
  // Drawn in nine slices when the sprite declares borders.
  bool sliced = false;
  // Sliced: whether the centre slice is drawn.
  bool fillCenter = true;
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: 0 bottom left, 1 top left,
  // 2 top right, 3 bottom right. Radial180: 0 bottom, 1 left, 2 top, 3 right. Radial360 (where
  // it starts): 0 bottom, 1 right, 2 top, 3 left.
  int32_t fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
};

enum class TextAlign : int32_t { Left, Center, Right, Justified };
enum class TextVerticalAlign : int32_t { Top, Middle, Bottom };
enum class TextOverflow : int32_t { Overflow, Truncate, Ellipsis };

struct TextStyle {
  std::string text;  // rich text (rich_text_markup.h)
  std::string font = "DejaVu Sans";
  float size = 36.0f;
  Color color = Color::Black();
  bool bold = false;
  bool italic = false;
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Overflow;
  // False: tags are shown as text.
  bool richText = true;
  // Lays the paragraphs out right to left, whatever their letters.
  bool rightToLeft = false;
  // Extra space between lines, in reference pixels.
  float lineSpacing = 0.0f;
};

class Painter {
 public:
  static constexpr const char* kFallbackFont = "DejaVu Sans";
  static constexpr size_t kMaxTextCharacters = 4096;
  static constexpr int64_t kKeptLayoutFrames = 120;

  Painter();
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Starts drawing into `target` (which must outlive End). Draw calls outside Begin/End, or on
  // an empty picture, do nothing.
  void Begin(Picture& target, float scale = 1.0f, float offsetX = 0.0f, float offsetY = 0.0f);
  void End();
  // Changes the scale and offset for what is drawn next (clips already pushed stay as they are).
  void SetView(float scale, float offsetX = 0.0f, float offsetY = 0.0f);
  bool Drawing() const { return cr_ != nullptr; }
  // Off: DrawText's owners and the sprite pieces are not kept between frames (see DrawText).
  void SetKeeping(bool keep) { keeping_ = keep; }

  // Fills the whole picture (outside the view too), ignoring clips and alpha.
  void Clear(Color colour);
  void DrawImage(const Rect& rect, const ImageStyle& style, std::string_view who);
  // With an `owner` (the label), its layout is kept and drawn again while the text, its style,
  // the rect's size and the view's scale stay the same; one not drawn for kKeptLayoutFrames
  // frames is let go.
  void DrawText(const Rect& rect, const TextStyle& style, std::string_view who,
                const void* owner = nullptr);

  // The size the text takes laid out at most maxWidth wide (wrapping), or on one line (maxWidth
  // < 0), in reference pixels. Works outside Begin/End.
  Vector2 MeasureText(const TextStyle& style, float maxWidth, std::string_view who);
  // The byte, in the text as shown (tags taken off), of the character drawn at `point` when the
  // text is drawn in `rect` as DrawText draws it; -1 when no character is there. Works outside
  // Begin/End.
  int TextIndexAt(const Rect& rect, const TextStyle& style, Vector2 point, std::string_view who);

  void PushClip(const Rect& rect);
  void PopClip();
  void PushAlpha(float alpha);
  void PopAlpha();
  float Alpha() const { return alpha_.empty() ? 1.0f : alpha_.back(); }

  // Whether the font family is installed (fontconfig's list).
  bool HasFont(std::string_view family);

 private:
  bool CheckRect(const Rect& rect, std::string_view who);
  // The text's layout with its font, direction and rich text; the caller unrefs it.
  // On `context` when given (ContextFor's), else on the painter's own.
  PangoLayout* MakeLayout(const TextStyle& style, std::string_view who,
                          PangoContext* context = nullptr);
  // The layout as DrawText places it in the rect, with its top left corner from the rect's.
  PangoLayout* PlaceText(const Rect& rect, const TextStyle& style, std::string_view who,
                         double* left, double* top, PangoContext* context = nullptr);
  void Warn(std::string_view who, std::string_view kind, const std::string& message);
  // The sprite's picture multiplied by the colour (cached for the last few tints).
  cairo_surface_t* Tinted(const SpriteImage& sprite, Color colour);
  void DrawSpriteInto(cairo_surface_t* source, const SpriteImage& sprite, uint32_t tint,
                      const Rect& dest, bool sliced, bool fillCenter, double alpha);
  // A piece of a sprite (sx, sy, sw, sh of its pixels) as drawn into dw x dh reference pixels
  // under the current view, sampled once into a surface of device pixels: drawing it again is a
  // plain copy at (*x, *y). Null for a piece not drawn the same way in an earlier frame (a
  // moving or new one is drawn straight from the sprite).
  cairo_surface_t* PreparedPiece(cairo_surface_t* source, const SpriteImage& sprite, uint32_t tint,
                                 double sx, double sy, double sw, double sh, double dx, double dy,
                                 double dw, double dh, double* x, double* y);
  void ForgetOldPieces();
  void ClipFill(const Rect& rect, const ImageStyle& style);
  // A context of its own for a direction and a view scale, so that the layouts kept on it stay
  // laid out (a context that changes lays out again every layout made on it).
  PangoContext* ContextFor(bool rightToLeft);
  void ForgetOldLayouts();

  cairo_t* cr_ = nullptr;
  std::vector<float> alpha_;
  int clips_ = 0;
  PangoContext* pango_ = nullptr;
  std::set<std::string> families_;
  bool familiesRead_ = false;
  std::set<std::string> warned_;
  struct TintKey {
    const SpriteImage* sprite;
    uint32_t rgb;
    bool operator<(const TintKey& o) const {
      return sprite != o.sprite ? sprite < o.sprite : rgb < o.rgb;
    }
  };
  std::map<TintKey, std::pair<std::weak_ptr<const SpriteImage>, Picture>> tints_;
  // The sprite being drawn, for the tint cache's weak reference.
  std::shared_ptr<const SpriteImage> current_;

  // What a kept layout was made from, and where it sits in its rect.
  struct KeptLayout {
    TextStyle style;
    float width = 0.0f;
    float height = 0.0f;
    PangoContext* context = nullptr;
    PangoLayout* layout = nullptr;
    double left = 0.0;  // from the rect's left edge
    double top = 0.0;   // from the rect's top edge
    int64_t lastFrame = 0;
  };
  struct ContextKey {
    bool rightToLeft;
    double xx, yx, xy, yy;
    bool operator<(const ContextKey& o) const {
      return std::tie(rightToLeft, xx, yx, xy, yy) <
             std::tie(o.rightToLeft, o.xx, o.yx, o.xy, o.yy);
    }
  };
  std::map<const void*, KeptLayout> layouts_;
  struct PieceKey {
    const SpriteImage* sprite;
    uint32_t tint;
    double sx, sy, sw, sh, dw, dh, xx, yy, phaseX, phaseY;
    bool operator<(const PieceKey& o) const {
      return std::tie(sprite, tint, sx, sy, sw, sh, dw, dh, xx, yy, phaseX, phaseY) <
             std::tie(o.sprite, o.tint, o.sx, o.sy, o.sw, o.sh, o.dw, o.dh, o.xx, o.yy, o.phaseX,
                      o.phaseY);
    }
  };
  struct Piece {
    std::weak_ptr<const SpriteImage> owner;
    cairo_surface_t* surface = nullptr;  // null until it is seen in a second frame
    int64_t firstFrame = 0;
    int64_t lastFrame = 0;
    size_t bytes = 0;
  };
  std::map<PieceKey, Piece> pieces_;
  size_t pieceBytes_ = 0;
  std::map<ContextKey, PangoContext*> contexts_;
  int64_t frame_ = 0;
  bool keeping_ = true;
};

}  // namespace engine::render
