// Frames of the renderer at the reference size, 1080 x 1920: the start-up's screens from their
// shipped templates (loading screen, waiting overlay, connection-issue screen, error popup), a
// dense screen (a list of 60 panels, each a nine-slice frame with a label and an icon) drawn in
// full, a grid of 40 unit cards from the shipped card template (a squad screen's worth), an
// idle frame with nothing changed, and a headless engine frame of the dense screen (no drawing:
// what a run without pictures pays each frame for a screen that stands still). Each drawing case
// reports its time as a ratio to cairo filling the same surface once ("fill_ratio"): the least a
// frame can cost.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/engine/device/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render/picture.h"
#include "platform/engine/render/ui_renderer.h"
#include "platform/engine/template.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/mask.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_components.h"
#include "ui/scenes/ui_scenes.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// Seconds cairo takes to fill the whole surface once (best of a few hundred).
double FillSeconds() {
  static const double seconds = [] {
    engine::render::Picture picture(kWidth, kHeight);
    double best = 1e9;
    for (int i = 0; i < 300; ++i) {
      auto start = std::chrono::steady_clock::now();
      cairo_t* cr = cairo_create(picture.Surface());
      cairo_set_source_rgb(cr, 0.2, 0.3, 0.4);
      cairo_paint(cr);
      cairo_destroy(cr);
      cairo_surface_flush(picture.Surface());
      best = std::min(
          best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
  }();
  return seconds;
}

engine::RectTransform* Rect(engine::GameObject* parent, const std::string& name, float x, float y,
                            float w, float h) {
  engine::GameObject* go = engine::CreateGameObject(name, parent);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition({x, y});
  rt->SetSizeDelta({w, h});
  return rt;
}

struct DenseScreen {
  explicit DenseScreen(bool keep = true)
      : renderer({.spriteFolders = {std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/render"},
                  .keepBetweenFrames = keep}) {
    engine::Device::SetScreen(kWidth, kHeight, 0.0f);
    engine::RegisterUiComponents();
    engine::GameObject* canvas = engine.CreateGameObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    Rect(canvas, "Background", 0, 0, 1080, 1920)
        ->GetGameObject()
        .AddComponent<engine::Image>()
        ->SetColor(engine::Color(0.12f, 0.14f, 0.18f, 1));
    // A scroll view: a mask over a content list taller than the screen.
    engine::GameObject* view = &Rect(canvas, "ScrollView", 40, 40, 1000, 1840)->GetGameObject();
    view->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    view->AddComponent<engine::Image>();
    engine::GameObject* content = &Rect(view, "Content", 0, -3000, 1000, 4840)->GetGameObject();
    for (int i = 0; i < 60; ++i) {
      auto* panel = Rect(content, "Card" + std::to_string(i), (i % 2) * 500.0f + 10,
                         (i / 2) * 160.0f + 10, 480, 150);
      auto* frame = panel->GetGameObject().AddComponent<engine::Image>();
      frame->SetSprite({.name = "panel.svg"});
      frame->SetType(engine::ImageType::Sliced);
      auto* icon = Rect(&panel->GetGameObject(), "Icon", 20, 25, 100, 100)
                       ->GetGameObject()
                       .AddComponent<engine::Image>();
      icon->SetSprite({.name = "white_square.svg"});
      icon->SetColor(engine::Color(0.9f, 0.5f, 0.1f, 1));
      auto* label = Rect(&panel->GetGameObject(), "Name", 140, 20, 320, 110)
                        ->GetGameObject()
                        .AddComponent<engine::Label>();
      label->SetFont("DejaVu Sans");
      label->SetFontSize(40);
      label->SetColor(engine::Color(0.1f, 0.1f, 0.1f, 1));
      label->SetText("<b>Player " + std::to_string(i) + "</b><br><color=#2060C0>Gold</color>");
    }
    engine.RunFrames(1);
  }
  engine::TestEngine engine;
  engine::render::UiRenderer renderer;
  engine::render::Picture frame{kWidth, kHeight};
};

void BM_CairoFill(benchmark::State& state) {
  engine::render::Picture picture(kWidth, kHeight);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(picture.Surface());
    cairo_set_source_rgb(cr, 0.2, 0.3, 0.4);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(picture.Surface());
  }
}
BENCHMARK(BM_CairoFill)->Unit(benchmark::kMillisecond);

// One start-up screen, copied from its shipped template onto an empty scene.
struct StartUpScreen {
  StartUpScreen(const std::string& name, bool keep)
      : renderer({.spriteFolders = {std::string(ZQ_SOURCE_DIR) + "/content/bundles"},
                  .keepBetweenFrames = keep}) {
    engine::Device::SetScreen(kWidth, kHeight, 0.0f);
    zq::RegisterUiComponents();
    std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/content/bundles/ui/" + name + ".prefab");
    std::stringstream text;
    text << in.rdbuf();
    engine::TemplateParse parsed = engine::Template::Parse(text.str(), name);
    if (parsed.value) {
      // Under a layer canvas, as the UI manager's layers hold popups.
      engine::GameObject* layer = engine.CreateGameObject("Layer");
      layer->AddComponent<engine::RectTransform>();
      layer->AddComponent<engine::Canvas>()->SetReferenceResolution({1080, 1920});
      engine::GameObject* screen = engine::Instantiate(*parsed.value, layer);
      // Overlays ship hidden (inactive, faded out); the bench draws them as they look shown.
      screen->SetActive(true);
      for (engine::CanvasGroup* group : screen->GetComponentsInChildren<engine::CanvasGroup>()) {
        group->SetAlpha(1.0f);
      }
      engine.RunFrames(1);
    } else {
      error = parsed.error;
    }
  }
  engine::TestEngine engine;
  engine::render::UiRenderer renderer;
  engine::render::Picture frame{kWidth, kHeight};
  std::string error;
};

void BM_StartUpScreenFrame(benchmark::State& state, const char* name) {
  StartUpScreen screen(name, state.range(0) != 0);
  if (!screen.error.empty()) {
    state.SkipWithError(screen.error.c_str());
    return;
  }
  screen.renderer.Render(screen.frame, true);
  // ZQ_RENDER_BENCH_DIR=folder keeps a picture of each screen, to look at.
  if (const char* dir = std::getenv("ZQ_RENDER_BENCH_DIR")) {
    screen.frame.WritePng(std::string(dir) + "/" + name + ".png");
  }
  auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  for (auto _ : state) {
    screen.renderer.Render(screen.frame, /*force=*/true);
    ++frames;
  }
  const double each =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  state.counters["fill_ratio"] = each / FillSeconds();
}
BENCHMARK_CAPTURE(BM_StartUpScreenFrame, LoadingScreen, "LoadingScreen")
    ->ArgName("keep")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpScreenFrame, WaitingToServerScreen, "WaitingToServerScreen")
    ->ArgName("keep")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpScreenFrame, ConnectionIssueScreen, "ConnectionIssueScreen")
    ->ArgName("keep")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpScreenFrame, ErrorGeneric1ButtonPopup, "ErrorGeneric1ButtonPopup")
    ->ArgName("keep")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// A squad screen's grid of 40 small unit cards, 5 by 8 in a scrolled list, from the shipped
// template.
struct CardGrid {
  explicit CardGrid(bool keep)
      : renderer({.spriteFolders = {std::string(ZQ_SOURCE_DIR) + "/content/bundles"},
                  .keepBetweenFrames = keep}) {
    engine::Device::SetScreen(kWidth, kHeight, 0.0f);
    zq::RegisterUiComponents();
    std::ifstream in(std::string(ZQ_SOURCE_DIR) +
                     "/content/bundles/units/UNIT_SMALL_STANDARD.prefab");
    std::stringstream text;
    text << in.rdbuf();
    engine::TemplateParse parsed = engine::Template::Parse(text.str(), "UNIT_SMALL_STANDARD");
    if (!parsed.value) {
      error = parsed.error;
      return;
    }
    engine::GameObject* canvas = engine.CreateGameObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->SetReferenceResolution({1080, 1920});
    Rect(canvas, "Background", 0, 0, 1080, 1920)
        ->GetGameObject()
        .AddComponent<engine::Image>()
        ->SetColor(engine::Color(0.08f, 0.12f, 0.22f, 1));
    for (int i = 0; i < 40; ++i) {
      engine::GameObject* slot = &Rect(canvas, "Slot" + std::to_string(i), (i % 5) * 216.0f,
                                       1920.0f - 316.0f * (i / 5 + 1), 216, 316)
                                      ->GetGameObject();
      engine::GameObject* card = engine::Instantiate(*parsed.value, slot);
      card->SetActive(true);
      for (engine::Label* label : card->GetComponentsInChildren<engine::Label>()) {
        label->SetText("Player " + std::to_string(i));
      }
    }
    engine.RunFrames(1);
  }
  engine::TestEngine engine;
  engine::render::UiRenderer renderer;
  engine::render::Picture frame{kWidth, kHeight};
  std::string error;
};

// Argument 1: what the renderer keeps between frames is kept; 0: every frame from scratch.
void BM_CardGridFrame(benchmark::State& state) {
  CardGrid grid(state.range(0) != 0);
  if (!grid.error.empty()) {
    state.SkipWithError(grid.error.c_str());
    return;
  }
  grid.renderer.Render(grid.frame, true);
  if (const char* png = std::getenv("ZQ_RENDER_BENCH_CARDS_PNG")) grid.frame.WritePng(png);
  auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  for (auto _ : state) {
    grid.renderer.Render(grid.frame, /*force=*/true);
    ++frames;
  }
  const double each =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  state.counters["fill_ratio"] = each / FillSeconds();
}
BENCHMARK(BM_CardGridFrame)->ArgName("keep")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HeadlessIdleEngineFrame(benchmark::State& state) {
  DenseScreen screen;
  screen.engine.RunFrames(5);
  for (auto _ : state) screen.engine.RunFrames(1);
}
BENCHMARK(BM_HeadlessIdleEngineFrame);

void BM_DenseScreenFrame(benchmark::State& state) {
  DenseScreen screen(state.range(0) != 0);
  screen.renderer.Render(screen.frame, true);  // sprites loaded, tints made
  // ZQ_RENDER_BENCH_PNG=file.png keeps a picture of the screen, to look at.
  if (const char* png = std::getenv("ZQ_RENDER_BENCH_PNG")) screen.frame.WritePng(png);
  auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  for (auto _ : state) {
    screen.renderer.Render(screen.frame, /*force=*/true);
    ++frames;
  }
  const double each =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  state.counters["fill_ratio"] = each / FillSeconds();
}
BENCHMARK(BM_DenseScreenFrame)->ArgName("keep")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_IdleFrame(benchmark::State& state) {
  DenseScreen screen;
  screen.renderer.Render(screen.frame);
  const int64_t drawn = screen.renderer.FramesDrawn();
  auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(screen.renderer.Render(screen.frame));
    ++frames;
  }
  const double each =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  if (screen.renderer.FramesDrawn() != drawn) state.SkipWithError("an idle frame drew");
  state.counters["frames_drawn"] = static_cast<double>(screen.renderer.FramesDrawn() - drawn);
  state.counters["fill_ratio"] = each / FillSeconds();
}
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
