// engine::render::UiRenderer: draws one frame of the live UI tree into a picture.
//
//   render::UiRenderer renderer({.spriteFolders = {"content/sprites"}});
//   render::Picture frame(540, 960);
//   if (renderer.Render(frame)) frame.WritePng("frame.png");   // false: nothing changed
//
// The picture is the screen: Render sets the engine's screen size to the picture's, so that the
// canvases' scalers, the raycaster and the drawing agree on where everything is. Layer canvases
// are drawn back to front in their sort order, the objects of each in hierarchy and sibling
// order (Canvas::Walk): each enabled image (sprite, colour tint, fill, preserve aspect, nine
// slices where the sprite declares borders) and label (rich text laid out by pango), masks as
// clips around their sub-trees, the canvas groups' alpha multiplied down the tree. Inactive
// objects, disabled elements and sub-trees at zero alpha are skipped. Rotation is not drawn:
// an object takes the axis-aligned bounds of its rectangle.
//
// Effects are drawn simply: an image's material tints it by its colour "_Color" and, with a float
// "_GlowWidth" above 0, puts a frame of that many reference pixels in "_GlowColor" around it
// (behind it); a particle system draws its live particles as dots of its start colour spreading
// out from its rectangle's centre as they age.
//
// Nothing is drawn unless Render is called, and Render draws only when the UI changed since the
// last picture it drew (engine::UiChanges), the picture is another one or another size, or
// `force` is set: an idle frame costs a comparison.
//
// While a renderer lives, labels measure their preferred size with pango (Label::SetMeasurer).
// An auto-sized label whose text would be cut (overflow Ellipsis or Truncate) is drawn at the
// largest size between its minimum and its own at which it fits its rectangle: a line its width,
// wrapped text its height. One whose text may run past its rectangle keeps its size.
//
// Sprites are found by name: the loader when one is given, else the first of the sprite folders
// holding a file of that name. Each name is loaded once; one that cannot be loaded is drawn as
// nothing, with one warning line. A nine-slice border set on the image's sprite wins over the
// sprite file's side file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/render/painter.h"
#include "platform/engine/render/picture.h"
#include "platform/engine/render/sprite_image.h"

namespace engine {
class GameObject;
class Canvas;
class Label;
}  // namespace engine

namespace engine::render {

class UiRenderer {
 public:
  using SpriteLoader = std::function<std::shared_ptr<const SpriteImage>(const std::string& name)>;

  struct Options {
    std::vector<std::string> spriteFolders;
    SpriteLoader loader;
    // What the picture shows where no canvas draws.
    Color background = Color(0.0f, 0.0f, 0.0f, 1.0f);
    // Whether labels' layouts and sprites sampled at their drawn size are kept between frames
    // (Painter::SetKeeping); off draws every frame from scratch, the same pixels more slowly.
    bool keepBetweenFrames = true;
  };

  UiRenderer();
  explicit UiRenderer(Options options);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Draws the frame when something changed (see above); true when it drew.
  bool Render(Picture& target, bool force = false);
  // How many frames Render drew.
  int64_t FramesDrawn() const { return frames_drawn_; }
  // Forgets the loaded sprites (their files changed).
  void ForgetSprites() { sprites_.clear(); }

  std::shared_ptr<const SpriteImage> Sprite(const std::string& name);

 private:
  void DrawLayer(Canvas& canvas);
  void FitText(TextStyle& text, const Label& label, const Rect& rect, std::string_view who);
  bool Enter(GameObject& object, float canvasHeight);
  void Exit(GameObject& object);

  Options options_;
  Painter painter_;
  std::map<std::string, std::shared_ptr<const SpriteImage>> sprites_;
  std::vector<const GameObject*> clips_;
  uint64_t drawn_version_ = 0;
  const Picture* drawn_target_ = nullptr;
  int drawn_width_ = 0;
  int drawn_height_ = 0;
  int64_t frames_drawn_ = 0;
};

}  // namespace engine::render
