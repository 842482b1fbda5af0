// engine::DesktopWindow: the client's desktop window on SDL2: shows the rendered frames and turns
// the mouse and keys into window events.
//
//   std::string error;
//   auto window = DesktopWindow::Open("zq-client", 540, 960, &error);  // null: no display
//   window->Present(frame);
//   for (const WindowEvent& e : window->Poll()) ...
//
// The window is resizable; Present scales the picture to fit the window with bars on the sides
// (it draws the picture as it stands when its size matches). Event positions are window pixels,
// origin at the top left. ReadBack gives what the window shows, for tests.
//
// Main thread only. SDL's video system is started by the first window and kept for the process.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/render/picture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct WindowEvent {
  enum class Kind {
    PointerDown,
    PointerUp,
    PointerMove,
    Wheel,
    Back,     // Escape
    Close,    // the window's close button, or the desktop asking to quit
    Resize,   // the window's drawable size changed
    Exposed,  // the desktop lost what the window showed (uncovered, restored): show it again
  };
  Kind kind = Kind::PointerMove;
  float x = 0.0f;  // window pixels, from the left
  float y = 0.0f;  // window pixels, from the top
  float wheelX = 0.0f;
  float wheelY = 0.0f;  // positive: away from the user
  int button = 0;       // 0 left, 1 right, 2 middle
};

class DesktopWindow {
 public:
  // Null, with the reason in `error`, when no window can be opened (no display).
  static std::unique_ptr<DesktopWindow> Open(const std::string& title, int width, int height,
                                             std::string* error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // SDL's id of the window (what its events carry).
  uint32_t Id() const;
  // The size of the drawable area in pixels.
  int Width() const;
  int Height() const;

  // Shows the picture, fitted to the window.
  void Present(const render::Picture& frame);
  // Shows the last presented picture again (after a resize, or when the desktop lost it).
  void PresentAgain();
  // How many times a picture was put on the screen (Present and PresentAgain).
  int64_t Presentations() const { return presentations_; }
  std::vector<WindowEvent> Poll();
  // A window pixel as a pixel of the last presented picture; false on the bars around it.
  bool ToPicture(float x, float y, float* px, float* py) const;
  // A pixel of the last presented picture as a window pixel.
  void FromPicture(float px, float py, float* x, float* y) const;
  // What the window shows now; an empty picture when it cannot be read.
  render::Picture ReadBack();

 private:
  DesktopWindow() = default;
  void Show();
  void Compose();
  // Where the picture sits in the window.
  void Fit(double* scale, double* offsetX, double* offsetY) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  bool pressed_ = false;
  int64_t presentations_ = 0;
};

}  // namespace engine
