/*
 * Opens an SDL window, shows pictures in it and translates SDL's event queue into WindowEvents.
 * Present uploads a picture into a streaming texture that stays after the call, so PresentAgain
 * and ReadBack can draw it again without the picture. Fit works out the scale and the bars from
 * the texture and window sizes, and drawing and both coordinate conversions go through it, which
 * keeps pointer positions in step with what is on screen. Poll only reports events: after a resize
 * or an exposure the caller has to present again.
 */
#include "platform/engine/window/desktop_window.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
int open_windows = 0;

// Anything other than right or middle counts as button 0.
int ButtonIndex(uint8_t sdlButton) {
  if (sdlButton == SDL_BUTTON_RIGHT) return 1;
  if (sdlButton == SDL_BUTTON_MIDDLE) return 2;
  return 0;
}
}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& title, int width, int height,
                                                   std::string* error) {
  // Without a desktop SDL would try other outputs (the console's, an off-screen one); a window
  // nobody can see is refused unless a video driver is chosen on purpose.
  auto set = [](const char* name) {
    // A variable that is set but empty counts as not set.
    const char* v = std::getenv(name);
    return v != nullptr && v[0] != '\0';
  };
  if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    if (error != nullptr) *error = "no display to open a window on (DISPLAY is not set)";
    return nullptr;
  }
  // SDL counts the starts of a subsystem, so it is started only when it is not already up.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error != nullptr) *error = std::string("no display to open a window on: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  ++open_windows;
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                width, height, SDL_WINDOW_RESIZABLE);
  if (w->window_ != nullptr) {
    // One picture a frame copied to the window: the software renderer does it without loading
    // a GPU driver.
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (w->window_ == nullptr || w->renderer_ == nullptr) {
    // SDL's error text is copied before the return destroys the half-built window, whose cleanup
    // makes further SDL calls. The destructor accepts whichever handles are still null.
    if (error != nullptr) *error = std::string("the window cannot be opened: ") + SDL_GetError();
    return nullptr;
  }
  return w;
}

// Releases in reverse order of creation: the texture belongs to the renderer and the renderer
// draws to the window, and destroying a renderer also frees its textures.
DesktopWindow::~DesktopWindow() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  // SDL's video system stays up for the process: started once, it is reused by the next window.
  --open_windows;
}

uint32_t DesktopWindow::Id() const {
  return SDL_GetWindowID(window_);
}

int DesktopWindow::Width() const {
  // The sizes start at 0 so that a failed query reads as an empty window, which Fit handles.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int DesktopWindow::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void DesktopWindow::Present(const render::Picture& frame) {
  // An invalid picture is ignored, and the one presented before it stays available to
  // PresentAgain.
  if (!frame.Valid()) return;
  // The texture is reused while the picture size stays the same; a change of size needs a new one,
  // as a texture cannot be resized.
  if (texture_ == nullptr || textureWidth_ != frame.Width() || textureHeight_ != frame.Height()) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    // Cairo's ARGB32 is SDL's ARGB8888 in the machine's byte order.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 frame.Width(), frame.Height());
    textureWidth_ = frame.Width();
    textureHeight_ = frame.Height();
  }
  if (texture_ == nullptr) return;
  // Cairo may still hold pending drawing, so it is flushed before its pixels are read directly.
  // The stride is passed along because a row can be longer than its visible pixels.
  cairo_surface_flush(frame.Surface());
  SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(frame.Surface()),
                    cairo_image_surface_get_stride(frame.Surface()));
  Show();
}

void DesktopWindow::PresentAgain() {
  if (texture_ != nullptr) Show();
}

void DesktopWindow::Show() {
  ++presentations_;
  Compose();
  SDL_RenderPresent(renderer_);
}

// Draws the texture into the back buffer without presenting it, so ReadBack can use it without
// adding to the presentation count. The clear to black paints the bars.
void DesktopWindow::Compose() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  double scale = 1, ox = 0, oy = 0;
  Fit(&scale, &ox, &oy);
  SDL_Rect dest;
  dest.w = static_cast<int>(textureWidth_ * scale + 0.5);
  dest.h = static_cast<int>(textureHeight_ * scale + 0.5);
  dest.x = static_cast<int>(ox);
  dest.y = static_cast<int>(oy);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
}

// Uses the smaller of the two ratios so that the whole picture fits. A 540x960 picture in a
// 1080x1080 window gets min(2, 1.125) = 1.125; it is drawn 608 pixels wide, leaving an x offset of
// (1080 - 608) / 2 = 236 and a y offset of 0.
void DesktopWindow::Fit(double* scale, double* offsetX, double* offsetY) const {
  const int w = Width();
  const int h = Height();
  // Before the first picture, or with an empty window, a scale of 1 keeps ToPicture from dividing
  // by zero.
  if (textureWidth_ <= 0 || textureHeight_ <= 0 || w <= 0 || h <= 0) {
    *scale = 1;
    *offsetX = *offsetY = 0;
    return;
  }
  *scale =
      std::min(static_cast<double>(w) / textureWidth_, static_cast<double>(h) / textureHeight_);
  *offsetX = (w - static_cast<int>(textureWidth_ * *scale + 0.5)) / 2;
  *offsetY = (h - static_cast<int>(textureHeight_ * *scale + 0.5)) / 2;
}

// Undoes Fit: in the 1080x1080 example window x 236 becomes picture x 0, and x 235 falls on the
// left bar. The outputs are written even when the result is false. Before the first picture the
// size is 0, so no point is inside.
bool DesktopWindow::ToPicture(float x, float y, float* px, float* py) const {
  double scale = 1, ox = 0, oy = 0;
  Fit(&scale, &ox, &oy);
  *px = static_cast<float>((x - ox) / scale);
  *py = static_cast<float>((y - oy) / scale);
  return *px >= 0 && *py >= 0 && *px < textureWidth_ && *py < textureHeight_;
}

void DesktopWindow::FromPicture(float px, float py, float* x, float* y) const {
  double scale = 1, ox = 0, oy = 0;
  Fit(&scale, &ox, &oy);
  *x = static_cast<float>(px * scale + ox);
  *y = static_cast<float>(py * scale + oy);
}

std::vector<WindowEvent> DesktopWindow::Poll() {
  std::vector<WindowEvent> out;
  SDL_Event e;
  // Empties the queue without waiting. In the switch, break leads to the event being stored, while
  // continue drops it and takes the next one.
  while (SDL_PollEvent(&e) != 0) {
    WindowEvent w;
    switch (e.type) {
      case SDL_QUIT:
        w.kind = WindowEvent::Kind::Close;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          w.kind = WindowEvent::Kind::Close;
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          w.kind = WindowEvent::Kind::Resize;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   e.window.event == SDL_WINDOWEVENT_RESTORED) {
          w.kind = WindowEvent::Kind::Exposed;
        } else {
          continue;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        w.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::PointerDown
                                               : WindowEvent::Kind::PointerUp;
        w.x = static_cast<float>(e.button.x);
        w.y = static_cast<float>(e.button.y);
        w.button = ButtonIndex(e.button.button);
        break;
      case SDL_MOUSEMOTION:
        w.kind = WindowEvent::Kind::PointerMove;
        w.x = static_cast<float>(e.motion.x);
        w.y = static_cast<float>(e.motion.y);
        break;
      case SDL_MOUSEWHEEL: {
        w.kind = WindowEvent::Kind::Wheel;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        // Where the mouse was when the wheel turned, as the event carries it.
        w.x = static_cast<float>(e.wheel.mouseX);
        w.y = static_cast<float>(e.wheel.mouseY);
#else
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        w.x = static_cast<float>(x);
        w.y = static_cast<float>(y);
#endif
        // With flipped (natural) scrolling SDL reports the opposite sign; multiplying by -1
        // restores it, so a y of -1 becomes 1.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
#if SDL_VERSION_ATLEAST(2, 0, 18)
        // Fractions of a notch too, as touchpads turn them.
        w.wheelX = e.wheel.preciseX * flip;
        w.wheelY = e.wheel.preciseY * flip;
#else
        w.wheelX = static_cast<float>(e.wheel.x) * flip;
        w.wheelY = static_cast<float>(e.wheel.y) * flip;
#endif
        break;
      }
      case SDL_KEYDOWN:
        // Only the first press of Escape counts; the repeats sent while it is held are dropped, as
        // are other keys.
        if (e.key.keysym.sym != SDLK_ESCAPE || e.key.repeat != 0) continue;
        w.kind = WindowEvent::Kind::Back;
        break;
      default:
        continue;
    }
    out.push_back(w);
  }
  return out;
}

render::Picture DesktopWindow::ReadBack() {
  render::Picture out(Width(), Height());
  if (!out.Valid() || texture_ == nullptr) return render::Picture();
  // What a present shows, read before the buffers are swapped.
  Compose();
  cairo_surface_flush(out.Surface());
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                           cairo_image_surface_get_data(out.Surface()),
                           cairo_image_surface_get_stride(out.Surface())) != 0) {
    return render::Picture();
  }
  // The pixels were written behind Cairo's back, so it has to be told before it uses the surface
  // again.
  cairo_surface_mark_dirty(out.Surface());
  return out;
}

}  // namespace engine
