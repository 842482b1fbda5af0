#include "platform/engine/render/ui_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/log/log.h"
#include "platform/engine/render/picture_compare.h"
#include "platform/engine/sibling_order.h"
#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/mask.h"
#include "tests/platform/engine/render/golden_picture.h"
#include "tests/platform/engine/render/render_test_support.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace engine::render {
namespace {

using test_support::kFixtures;
constexpr int kWidth = 270;
constexpr int kHeight = 480;

// A small UI at a quarter of the reference size: two canvases, a tinted image, a nine-slice
// panel, a masked child, a label in two fonts with colour and bold tags, a half-alpha group.
class UiRendererTest : public testing_ui::UiFixture {
 protected:
  UiRendererTest() : renderer_({.spriteFolders = {kFixtures}}) {
    Device::SetScreen(kWidth, kHeight, 0.0f);
  }

  void BuildScene() {
    GameObject* back = MakeCanvas("Back", 0);
    Image* background = MakeImage("Background", back, {0, 0, 1080, 1920});
    background->SetColor(Color(0.15f, 0.17f, 0.2f, 1.0f));

    Image* panel = MakeImage("Panel", back, {80, 1000, 920, 760});
    panel->SetSprite({.name = "panel.svg"});
    panel->SetType(ImageType::Sliced);
    panel_ = panel;

    Image* tinted = MakeImage("Tinted", &panel->GetGameObject(), {60, 440, 260, 260});
    tinted->SetSprite({.name = "white_square.svg"});
    tinted->SetColor(Color(1.0f, 0.55f, 0.1f, 1.0f));

    Image* window = MakeImage("MaskWindow", &panel->GetGameObject(), {400, 440, 460, 260});
    window->SetColor(Color(0.1f, 0.4f, 0.2f, 1.0f));
    window->GetGameObject().AddComponent<Mask>();
    // Twice the mask's size: only its part inside the window shows.
    Image* masked = MakeImage("Masked", &window->GetGameObject(), {230, -130, 460, 260});
    masked->SetColor(Color(0.95f, 0.9f, 0.2f, 1.0f));

    Label* label = MakeRect("Title", &panel->GetGameObject(), {60, 60, 800, 320})
                       ->GetGameObject()
                       .AddComponent<Label>();
    label->SetFont("DejaVu Sans");
    label->SetFontSize(88);
    label->SetColor(Color(0.1f, 0.1f, 0.15f, 1.0f));
    label->SetAlignment(TextAnchor::UpperLeft);
    label->SetText(
        "<b>Bold</b> <color=#FF4040>red</color><br><font=\"DejaVu Serif\">Serif</font> text");
    title_ = label;

    Image* hidden = MakeImage("Hidden", back, {0, 0, 1080, 300});
    hidden->GetGameObject().SetActive(false);
    Image* clear = MakeImage("Clear", back, {0, 0, 1080, 300});
    clear->SetColor(Color(1, 0, 0, 0));

    GameObject* front = MakeCanvas("Front", 5);
    GameObject* group = &MakeRect("Group", front, {100, 200, 880, 600})->GetGameObject();
    group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* veil = MakeImage("Veil", group, {0, 0, 880, 600});
    veil->SetColor(Color::White());
    Label* note =
        MakeRect("Note", group, {40, 40, 800, 200})->GetGameObject().AddComponent<Label>();
    note->SetFont("DejaVu Sans");
    note->SetFontSize(72);
    note->SetColor(Color(0.1f, 0.1f, 0.5f, 1.0f));
    note->SetText("<i>half</i> alpha");
    engine_.RunFrames(1);
  }

  Picture Draw() {
    Picture frame(kWidth, kHeight);
    EXPECT_TRUE(renderer_.Render(frame));
    return frame;
  }

  UiRenderer renderer_;
  Label* title_ = nullptr;
  Image* panel_ = nullptr;
};

TEST_F(UiRendererTest, MatchesTheGoldenPicture) {
  BuildScene();
  Picture frame = Draw();
  testing_render::ExpectMatchesGolden(frame, kFixtures + "golden_ui.png");
}

// What the renderer keeps between frames (the labels' layouts, the sprites sampled at their
// drawn size) draws the same pixels as a first frame, and follows a change.
TEST_F(UiRendererTest, AFrameDrawnAgainFromWhatWasKeptIsTheSamePixelForPixel) {
  BuildScene();
  const Picture first = Draw();
  auto drawAgain = [&] {
    Picture frame(kWidth, kHeight);
    EXPECT_TRUE(renderer_.Render(frame, /*force=*/true));
    return frame;
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const PictureDifference d = ComparePictures(first, drawAgain(), 0);
    EXPECT_TRUE(d.Same()) << d.Describe();
  }
  Label* title = title_;
  const std::string text = title->Text();
  title->SetText("Changed");
  EXPECT_FALSE(ComparePictures(first, drawAgain(), 0).Same()) << "a kept layout was drawn";
  title->SetText(text);
  Image* panel = panel_;
  panel->SetColor(Color(0.5f, 0.5f, 1.0f, 1.0f));
  EXPECT_FALSE(ComparePictures(first, drawAgain(), 0).Same()) << "a kept sprite was drawn";
  panel->SetColor(Color::White());
  const PictureDifference back = ComparePictures(first, drawAgain(), 0);
  EXPECT_TRUE(back.Same()) << back.Describe();

  // A renderer that keeps nothing draws the same.
  UiRenderer fresh({.spriteFolders = {kFixtures}, .keepBetweenFrames = false});
  for (int i = 0; i < 2; ++i) {
    Picture frame(kWidth, kHeight);
    ASSERT_TRUE(fresh.Render(frame, /*force=*/true));
    const PictureDifference d = ComparePictures(first, frame, 0);
    EXPECT_TRUE(d.Same()) << d.Describe();
  }
}

TEST_F(UiRendererTest, DrawsWhatTheTreeSays) {
  BuildScene();
  Picture frame = Draw();
  auto at = [&](float x, float y) {
    return frame.At(static_cast<int>(x / 4), static_cast<int>((1920 - y) / 4));
  };
  // Nine slices: the panel's border colour right at its edge, its white centre 20 units in.
  EXPECT_EQ(at(84, 1300), (Pixel{0x1E, 0x3A, 0x5F, 255}));
  EXPECT_EQ(at(130, 1300), (Pixel{255, 255, 255, 255}));
  // The tint multiplies the white sprite.
  EXPECT_EQ(at(270, 1570), (Pixel{255, 140, 26, 255}));
  // The masked child shows inside the mask only.
  EXPECT_EQ(at(900, 1460), (Pixel{243, 230, 51, 255}));
  EXPECT_EQ(at(900, 1400), (Pixel{255, 255, 255, 255}));
  // The front canvas's group draws its white veil at half alpha over the background.
  const Pixel veil = at(960, 300);
  EXPECT_NEAR(veil.r, (255 + 38) / 2, 2);
  // The inactive and the transparent images leave the background as it is.
  EXPECT_EQ(at(50, 50), (Pixel{38, 43, 51, 255}));
}

TEST_F(UiRendererTest, LabelsMeasureWithTheFontTheyAreDrawnWith) {
  GameObject* canvas = MakeCanvas("C");
  Label* label = MakeRect("L", canvas, {0, 0, 400, 100})->GetGameObject().AddComponent<Label>();
  label->SetFont("DejaVu Sans");
  label->SetFontSize(40);
  label->SetText("MMMM MMMM MMMM");
  const Vector2 line = label->PreferredSize();
  label->SetText("<b>MMMM MMMM MMMM</b>");
  const Vector2 bold = label->PreferredSize();
  const Vector2 wrapped = label->PreferredSize(line.x / 2);
  EXPECT_GT(line.x, 300.0f);
  EXPECT_NEAR(line.y, 47.0f, 5.0f);
  EXPECT_GT(bold.x, line.x);
  EXPECT_LE(wrapped.x, line.x / 2);
  EXPECT_GT(wrapped.y, 2 * line.y);
}

// An auto-sized label too long for its rectangle, that would be cut, is drawn smaller, whole and
// inside it; one that fits keeps its size; one allowed to run past its rectangle does so.
TEST_F(UiRendererTest, AnAutoSizedLabelShrinksItsTextToFitItsRectangle) {
  GameObject* canvas = MakeCanvas("C");
  MakeImage("Back", canvas, {0, 0, 1080, 1920})->SetColor(Color(0, 0, 0, 1));
  Label* label = MakeRect("L", canvas, {200, 800, 400, 120})->GetGameObject().AddComponent<Label>();
  label->SetFont("DejaVu Sans");
  label->SetFontSize(100);
  label->SetColor(Color(1, 1, 1, 1));
  label->SetWordWrapping(false);
  label->SetAlignment(TextAnchor::MiddleLeft);
  // The columns of the picture (a quarter of the reference size) holding ink.
  auto inkColumns = [&](int fromX, int toX) {
    Picture frame(kWidth, kHeight);
    renderer_.Render(frame, true);
    int n = 0;
    for (int x = fromX; x < toX; ++x) {
      for (int y = 0; y < kHeight; ++y) {
        if (frame.At(x, y).r > 128) {
          ++n;
          break;
        }
      }
    }
    return n;
  };
  label->SetText("1234567890");
  EXPECT_GT(inkColumns(150, kWidth), 0);  // past the rectangle's right edge at x 600
  label->SetAutoSize(true);
  label->SetFontSizeMin(10);
  // Text allowed to run past its rectangle keeps its size; text that would be cut shrinks.
  EXPECT_GT(inkColumns(150, kWidth), 0);
  label->SetOverflow(engine::TextOverflow::Ellipsis);
  EXPECT_EQ(inkColumns(151, kWidth), 0);
  EXPECT_GT(inkColumns(130, 150), 0);  // the last digits are drawn, not cut
  // A text that fits keeps the label's size: the same ink with auto-size on and off.
  label->SetText("12");
  const int fitted = inkColumns(0, kWidth);
  label->SetAutoSize(false);
  EXPECT_EQ(inkColumns(0, kWidth), fitted);
}

TEST_F(UiRendererTest, ALinkIsFoundUnderTheCharacterDrawnAtTheTap) {
  GameObject* canvas = MakeCanvas("C");
  Label* label = MakeRect("L", canvas, {0, 1600, 1080, 200})->GetGameObject().AddComponent<Label>();
  label->SetFont("DejaVu Sans");
  label->SetFontSize(60);
  label->SetAlignment(TextAnchor::UpperLeft);
  label->SetText("Read ");
  const float before = label->PreferredSize().x;
  label->SetText("Read the policy");
  const float after = label->PreferredSize().x;
  label->SetText("Read <link=\"https://p.org\"><u>the policy</u></link> now");
  Canvas* c = canvas->GetComponent<Canvas>();
  // The middle of the first line's height, in canvas units (y up): 1600 + 200 - 30.
  auto tapAt = [&](float x) { return label->LinkAt(c->CanvasToScreenPoint({x, 1770})); };
  EXPECT_EQ(tapAt((before + after) / 2), "https://p.org");
  EXPECT_EQ(tapAt(before / 2), "");
  EXPECT_EQ(tapAt(after + 200), "");
  // Below the text, inside the rectangle: no character there.
  EXPECT_EQ(label->LinkAt(c->CanvasToScreenPoint({(before + after) / 2, 1610})), "");
  label->SetRichText(false);
  EXPECT_EQ(tapAt((before + after) / 2), "");
}

TEST_F(UiRendererTest, IdleFrameDrawsNothing) {
  BuildScene();
  Picture frame(kWidth, kHeight);
  EXPECT_TRUE(renderer_.Render(frame));
  engine_.RunFrames(3);
  EXPECT_FALSE(renderer_.Render(frame));
  EXPECT_EQ(renderer_.FramesDrawn(), 1);
  engine_.FindObjectOfType<Label>()->SetText("changed");
  EXPECT_TRUE(renderer_.Render(frame));
  EXPECT_TRUE(renderer_.Render(frame, /*force=*/true));
  EXPECT_EQ(renderer_.FramesDrawn(), 3);
}

// The siblings' order is the drawing order: moving one, with nothing else changed, is a new
// picture, and putting one where it already stands is none.
TEST_F(UiRendererTest, SiblingMoveAloneIsDrawn) {
  GameObject* canvas = MakeCanvas("C");
  Image* below = MakeImage("Below", canvas, {0, 0, 1080, 1920});
  below->SetColor(Color(1, 0, 0, 1));
  Image* above = MakeImage("Above", canvas, {0, 0, 1080, 1920});
  above->SetColor(Color(0, 0, 1, 1));
  Picture frame(kWidth, kHeight);
  engine_.RunFrames(1);
  ASSERT_TRUE(renderer_.Render(frame));
  EXPECT_GT(frame.At(10, 10).b, 200);

  SetAsLastSibling(above->GetGameObject());   // already last
  SetAsFirstSibling(below->GetGameObject());  // already first
  engine_.RunFrames(1);
  EXPECT_FALSE(renderer_.Render(frame));

  SetAsFirstSibling(above->GetGameObject());
  engine_.RunFrames(1);
  ASSERT_TRUE(renderer_.Render(frame));
  EXPECT_GT(frame.At(10, 10).r, 200);
  EXPECT_LT(frame.At(10, 10).b, 50);
}

TEST_F(UiRendererTest, MissingSpriteWarnsOnceAndDrawsTheRest) {
  GameObject* canvas = MakeCanvas("C");
  Image* broken = MakeImage("Broken", canvas, {0, 0, 1080, 1920});
  broken->SetSprite({.name = "not_an_image.svg"});
  Image* missing = MakeImage("Missing", canvas, {0, 0, 1080, 1920});
  missing->SetSprite({.name = "no_such_sprite.svg"});
  Image* nan = MakeImage("NaN", canvas, {0, 0, 100, 100});
  nan->GetComponent<RectTransform>()->SetAnchoredPosition({std::nanf(""), 0});
  Image* shown = MakeImage("Shown", canvas, {0, 0, 100, 100});
  shown->SetColor(Color(0, 1, 0, 1));
  engine_.RunFrames(1);
  Log::Capture log;
  Picture frame(kWidth, kHeight);
  renderer_.Render(frame);
  renderer_.Render(frame, true);
  int warnings = 0;
  for (const Log::Line& line : log.Lines()) warnings += line.level == LogLevel::Warning ? 1 : 0;
  EXPECT_EQ(warnings, 3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not_an_image.svg"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no_such_sprite.svg"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'NaN'"));
  EXPECT_EQ(frame.At(10, kHeight - 10), (Pixel{0, 255, 0, 255}));
  EXPECT_EQ(frame.At(200, 10), (Pixel{0, 0, 0, 255}));
}

// A canvas drawn through a camera with a viewport covers only the viewport: its full-size
// image leaves bars of the background colour, and points map inside the viewport.
TEST_F(UiRendererTest, ACameraCanvasDrawsOnlyInsideItsCameraViewport) {
  GameObject* cameraObject = engine_.CreateGameObject("Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  GameObject* go = MakeCanvas("Letterboxed");
  auto* canvas = go->GetComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  Device::SetScreen(100, 200, 0);
  camera->SetPixelRect({0, 50, 100, 100});
  EXPECT_NEAR(camera->Viewport().y, 0.25f, 1e-6f);
  EXPECT_NEAR(camera->Viewport().height, 0.5f, 1e-6f);
  // A viewport that is not a rectangle is refused.
  camera->SetViewport({0, 0, -1, 1});
  EXPECT_NEAR(camera->Viewport().height, 0.5f, 1e-6f);
  RectTransform* full = CreateUiObject("Full", go);
  full->GetGameObject().AddComponent<Image>()->SetColor({1, 0, 0, 1});
  engine_.Tick(1 / 60.f);
  EXPECT_EQ(canvas->ScreenArea(), engine::Rect(0, 50, 100, 100));

  render::Picture frame(100, 200);
  render::UiRenderer renderer;
  ASSERT_TRUE(renderer.Render(frame, true));
  engine_.Tick(1 / 60.f);
  ASSERT_TRUE(renderer.Render(frame, true));
  EXPECT_EQ(frame.At(50, 20).r, 0);     // bar above
  EXPECT_EQ(frame.At(50, 100).r, 255);  // inside
  EXPECT_EQ(frame.At(50, 180).r, 0);    // bar below

  // The camera leaves the canvas on the whole screen again once the mode is overlay.
  canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(canvas->ScreenArea(), engine::Rect(0, 0, 100, 200));
}

}  // namespace
}  // namespace engine::render
