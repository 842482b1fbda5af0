/*
 * Turns the running UI into PNG files and, with a window, into a live picture that feeds mouse and
 * key events back to the engine. Start subscribes to scene loads and screen changes; their
 * handlers queue names in `pending_` or `settling_`. BeforeFrame passes window events in ahead of
 * the tick, and AfterFrame draws once into the shared `frame_`, presents it and writes the
 * pictures that are due. Work done between frames therefore sees the last drawn picture in
 * `frame_`, not the current UI.
 */
#include "app/display/client_display.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "frame/locator/unique_instance_locator.h"
#include "platform/engine/device/application.h"
#include "platform/engine/log/log.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/input.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {
// Letters, digits, '-' and '_' of a screen's name, for a file name.
std::string FileSafe(const std::string& name) {
  // Works byte by byte, so "Shop/Tab 2" gives "Shop_Tab_2" and a two-byte UTF-8 letter gives two
  // underscores. The cut to 80 comes last and counts a suffix such as "-open", which a very long
  // screen name can lose.
  std::string out;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    out += ok ? c : '_';
  }
  if (out.empty()) out = "frame";
  return out.substr(0, 80);
}
}  // namespace

// Keeps a reference to the engine, which must outlive this object because the destructor uses it;
// the options are copied. The picture gets the same size that Start sets as the screen.
ClientDisplay::ClientDisplay(engine::Engine& engine, const ClientOptions& options, Hooks hooks,
                             engine::render::UiRenderer::Options renderOptions)
    : engine_(engine),
      options_(options),
      hooks_(std::move(hooks)),
      renderer_(std::move(renderOptions)),
      frame_(options.width, options.height) {}

ClientDisplay::~ClientDisplay() {
  // The handlers capture `this`, so they must go before the object does. A Start that failed early
  // never subscribed and leaves nothing to remove.
  if (subscribed_) {
    engine_.SceneLoaded().Remove(sceneLoaded_);
    UIManager::OnScreenChanged.Remove(screenChanged_);
  }
}

std::unique_ptr<IClientDisplay> ClientDisplay::Make(engine::Engine& engine,
                                                    const ClientOptions& options, Hooks hooks,
                                                    std::vector<std::string> spriteFolders,
                                                    std::string* error) {
  engine::render::UiRenderer::Options render;
  render.spriteFolders = std::move(spriteFolders);
  return std::make_unique<ClientDisplay>(engine, options, std::move(hooks), std::move(render));
}

// Returns nothing on success, or the exit code: 1 for the screenshots folder, 2 for the window.
// Subscribing comes last, so a failed Start leaves no handlers behind.
std::optional<int> ClientDisplay::Start() {
  // The pictures are the screen the UI lays itself out on.
  engine::Device::SetScreen(options_.width, options_.height, engine::Device::ScreenDpi());
  if (!options_.screenshotsDir.empty()) {
    std::error_code ec;
    // A folder that exists already is not an error.
    std::filesystem::create_directories(options_.screenshotsDir, ec);
    if (ec) {
      std::fprintf(stderr, "zq-client: cannot create the screenshots folder '%s': %s\n",
                   options_.screenshotsDir.c_str(), ec.message().c_str());
      return 1;
    }
  }
  if (options_.window) {
    std::string error;
    window_ = engine::DesktopWindow::Open("zq-client", options_.width, options_.height, &error);
    if (!window_) {
      std::fprintf(stderr, "zq-client: --window: %s\n", error.c_str());
      return 2;
    }
  }
  // Each scene load, and each screen, popup or overlay the UI toolkit opens or closes.
  sceneLoaded_ = engine_.SceneLoaded().Add(
      [this](engine::Scene scene, engine::LoadSceneMode) { RequestScreenshot(scene.Name()); });
  screenChanged_ = UIManager::OnScreenChanged.Add(
      [this](const std::string& name, bool opened) { OnScreenChanged(name, opened); });
  subscribed_ = true;
  started_ = true;
  return std::nullopt;
}

void ClientDisplay::OnScreenChanged(const std::string& name, bool opened) {
  if (options_.screenshotsDir.empty()) return;
  if (opened) {
    settling_.push_back({name, 0});
    return;
  }
  // Closed before it settled: its opening picture is the last frame drawn while it was open (or,
  // with none drawn since it opened, this frame's), then the closing one.
  for (auto it = settling_.begin(); it != settling_.end();) {
    if (it->screen == name) {
      // A count above zero means AfterFrame has run since the opening, so `frame_` still holds the
      // open screen and must be written now, before the next draw replaces it. At zero there is no
      // such picture: "-open" and "-close" are both queued and show the same next frame.
      if (it->frames > 0) {
        WriteScreenshot(name + "-open");
      } else {
        pending_.push_back(name + "-open");
      }
      it = settling_.erase(it);
    } else {
      ++it;
    }
  }
  pending_.push_back(name + "-close");
}

bool ClientDisplay::OverlayOver(const std::string& screen) {
  auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (!ui) return false;
  const P_LoadingScreen* loading = ui->LoadingScreen();
  const P_LoadingScreen* waiting = ui->WaitingToServerScreen();
  // A screen is not held back by its own overlay: "LoadingScreen" waits only for the waiting
  // overlay. Otherwise its picture could not settle while it is visible.
  return (screen != "LoadingScreen" && loading && loading->IsVisible()) ||
         (screen != "WaitingToServerScreen" && waiting && waiting->IsVisible());
}

void ClientDisplay::RequestScreenshot(std::string name) {
  if (options_.screenshotsDir.empty()) return;
  pending_.push_back(std::move(name));
}

void ClientDisplay::BeforeFrame() {
  if (!window_) return;
  // May be null, in which case pointer and wheel events are dropped while the back key, closing
  // and repainting still work.
  engine::EventSystem* events = engine::EventSystem::Current();
  for (const engine::WindowEvent& e : window_->Poll()) {
    using Kind = engine::WindowEvent::Kind;
    float x = 0, y = 0;
    const bool inside = window_->ToPicture(e.x, e.y, &x, &y);
    switch (e.kind) {
      case Kind::PointerDown:
        if (events != nullptr && e.button == 0 && inside) events->PointerDown({x, y});
        break;
      case Kind::PointerUp:
        // Unlike a press, a release counts outside the picture too, so a drag that leaves it still
        // ends.
        if (events != nullptr && e.button == 0) events->PointerUp({x, y});
        break;
      case Kind::PointerMove:
        if (events != nullptr) events->PointerMove({x, y});
        break;
      case Kind::Wheel:
        // One notch of the wheel scrolls kWheelNotchPixels of the picture.
        if (events != nullptr && inside) {
          // Two notches, `wheelY` 2, scroll by 120.
          events->Scroll({x, y}, {e.wheelX * kWheelNotchPixels, e.wheelY * kWheelNotchPixels});
        }
        break;
      case Kind::Back:
        // The device's back key, as the engine reports it: Escape, down in the next frame.
        engine::Input::PressKey(engine::Input::kEscape);
        if (hooks_.backKey) hooks_.backKey();
        break;
      case Kind::Close:
        if (hooks_.closed) hooks_.closed();
        break;
      case Kind::Resize:
      case Kind::Exposed:
        // AfterFrame skips unchanged frames, so a window that lost its content would stay stale
        // without this.
        window_->PresentAgain();
        break;
    }
  }
}

void ClientDisplay::AfterFrame() {
  if (!started_) return;
  // Nothing asked for: nothing drawn.
  if (!window_ && pending_.empty() && settling_.empty()) return;
  // Render runs once per frame because its result serves twice: to decide on presenting, and below
  // as the sign that the UI has stopped changing.
  const bool drew = renderer_.Render(frame_);
  // An unchanged frame is not presented again: the window still shows it.
  if (window_ && drew) window_->Present(frame_);
  std::vector<std::string> names;
  // Takes the whole queue, so a name requested from here on waits for the next frame.
  names.swap(pending_);
  // Openings that have settled: this frame changed nothing the last one showed, and no overlay
  // covers them.
  for (auto it = settling_.begin(); it != settling_.end();) {
    ++it->frames;
    // An opening drawn in its first frame and unchanged in the second settles with `frames` at 2.
    // One that keeps animating, or stays covered, is taken at 180 whatever it shows.
    const bool settled = !drew && !OverlayOver(it->screen);
    if (settled || it->frames >= kSettleFrames) {
      names.push_back(it->screen + "-open");
      it = settling_.erase(it);
    } else {
      ++it;
    }
  }
  for (const std::string& name : names) WriteScreenshot(name);
}

void ClientDisplay::AtExit() {
  if (!started_ || options_.screenshotsDir.empty()) return;
  // Draws afresh, since a run without a window skips drawing while no picture is due and `frame_`
  // may be old. Names still queued or settling get no picture of their own.
  renderer_.Render(frame_);
  pending_.clear();
  WriteScreenshot("exit");
}

void ClientDisplay::WriteScreenshot(const std::string& name) {
  char number[16];
  // Frame 42 gives "000042", so files sort by frame; a count over six digits grows longer instead
  // of being cut, and the buffer has room for any int.
  std::snprintf(number, sizeof(number), "%06d", engine_.FrameCount());
  const std::string path = (std::filesystem::path(options_.screenshotsDir) /
                            (std::string(number) + "-" + FileSafe(name) + ".png"))
                               .string();
  std::string error;
  if (!frame_.WritePng(path, &error)) {
    engine::Log::Warning("zq-client: the screenshot '" + path + "' cannot be written: " + error);
    return;
  }
  // Reached only after a successful write; a failure is logged and the run goes on.
  written_.push_back(path);
}

}  // namespace zq
