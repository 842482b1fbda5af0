// Screen fitting on the fake clock: the letterboxed viewport, reference height, scale signal and
// flag for a table of screen sizes; the background copies fed by the launchers only while
// letterboxing is on, reset on disable, refreshed at the end of each frame; the tint; the bars'
// backgrounds pushed out; and a picture of a letterboxed screen with its copy behind the bars.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/game_state/ds_cache_device_info.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/device/application.h"
#include "platform/engine/render/picture_compare.h"
#include "platform/engine/render/ui_renderer.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "tests/platform/engine/render/golden_picture.h"
#include "ui/fitting/i_get_device_letterboxing.h"
#include "ui/fitting/ratio_background_listener.h"
#include "ui/fitting/safe_aspect_ratio_fixer.h"
#include "ui/fitting/tint_background.h"
#include "ui/fitting/top_bar_nav_bar_aspect_ratio_fixer.h"
#include "ui/fitting/update_ratio_background_signal_launcher.h"

namespace zq {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Runs the fitting components in a test engine and checks them through the signals they fire, the
// letterboxing flag in DS_Cache_DeviceInfo, and the resulting transforms, colours and pixels.
// SafeAspectRatioFixer turns the screen size into a camera viewport, sets the flag and fires a
// scale signal. The launchers depend on that flag to send copies or tints, and the listeners apply
// what arrives to their images. This fixture provides the shared bus and records its signals.
// Tests set the screen size before the fixer runs, and fill in a launcher's or listener's fields
// while its object is inactive, because activation is what starts it.
class ScreenFittingTest : public ::testing::Test {
 protected:
  // The locator is static, so it is cleared first to keep a flag set by an earlier test from
  // leaking in. The project container must be in place before a test creates components, since
  // they reach the bus and the letterboxing use case through it.
  void SetUp() override {
    UniqueInstanceLocator::ClearAll();
    auto project = std::make_shared<di::Container>();
    di::InstallSignalBus(*project);
    bus_ = project->Resolve<di::SignalBus>();
    bus_->DeclareSignalOptional<ScaleRatioBackgroundSignal>();
    bus_->DeclareSignalOptional<UpdateRatioBackgroundSignal>();
    bus_->DeclareSignalOptional<TintBackgroundSignal>();
    UC_GetDeviceLetterboxing::Bind(*project);
    Containers::SetProject(project);
    // The recorders subscribe here, ahead of anything a test creates, so they also catch signals
    // sent while objects are being activated. They store copies, which stay valid after the signal
    // itself is gone.
    bus_->Subscribe<ScaleRatioBackgroundSignal>(
        [this](const ScaleRatioBackgroundSignal& s) { scales_.push_back(s.Scale); });
    bus_->Subscribe<UpdateRatioBackgroundSignal>(
        [this](const UpdateRatioBackgroundSignal& s) { updates_.push_back(s); });
    bus_->Subscribe<TintBackgroundSignal>(
        [this](const TintBackgroundSignal& s) { tints_.push_back(s.Color); });
  }
  // The locator, the containers and the device screen outlive the fixture, so all three are put
  // back for the next test. The engine and its objects are members and are destroyed only after
  // this has run.
  void TearDown() override {
    UniqueInstanceLocator::ClearAll();
    Containers::Reset();
    engine::Device::SetScreen(1080, 1920, 0);
  }

  // Reads the flag from the shared instance that the fixer writes and the launchers depend on, so
  // tests see the same state as the components.
  static bool Letterboxing() {
    return UniqueInstanceLocator::GetClass<DS_Cache_DeviceInfo>()->LetterboxingEnabled();
  }
  // Sets the flag directly, which lets the launcher tests switch letterboxing on or off without
  // building a camera and a fixer.
  static void SetLetterboxing(bool on) {
    UniqueInstanceLocator::GetClass<DS_Cache_DeviceInfo>()->SetScreenLetterboxingEnabled(on);
  }

  // A UI canvas in camera mode with the fixer, as the screens' canvas is set up.
  engine::Canvas* MakeUiCanvas(const char* name = "UiCanvas") {
    engine::GameObject* cameraObject = engine_.CreateGameObject("UiCamera");
    camera_ = cameraObject->AddComponent<engine::Camera>();
    engine::GameObject* go = engine_.CreateGameObject(name);
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera_);
    canvas->SetMatchWidthOrHeight(0.5f);
    // The fixer goes on last, once the canvas has its camera: without a camera it neither stores
    // the flag nor fires the scale. Callers then run one frame before reading the results.
    go->AddComponent<SafeAspectRatioFixer>();
    return canvas;
  }

  engine::TestEngine engine_;
  std::shared_ptr<di::SignalBus> bus_;
  // Not owned: it points to the camera of the latest MakeUiCanvas call, and each further call
  // overwrites it.
  engine::Camera* camera_ = nullptr;
  std::vector<Vector3> scales_;
  std::vector<UpdateRatioBackgroundSignal> updates_;
  std::vector<Color> tints_;
};

// Each row follows from a maximum height-to-width ratio of 1.77. For 1080 x 2400 the viewport is
// 1080 x 1.77 = 1911.6 pixels high, each bar is (2400 - 1911.6) / 2 = 244.2, and the factor is
// 1911.6 / 2400 = 0.7965. A screen at or below the ratio keeps its full height, with no bars and
// factor 1.
TEST_F(ScreenFittingTest, TallScreensKeepTheMaximumRatioBetweenBars) {
  struct Case {
    int w, h;
    float viewportHeight;  // pixels
    float bar;             // pixels above and below
    float factor;          // c, also the scale signal
    // Separate from having bars: a slightly tall screen is reduced but not flagged. 1080 x 2000
    // gets bars of 44.2 pixels and stays false, while 1080 x 2100 is true.
    bool letterboxed;
  };
  const std::vector<Case> cases = {
      {1080, 1920, 1911.6f, 4.2f, 0.995625f, false},  // 1.778: just above the limit
      {1080, 2400, 1911.6f, 244.2f, 0.7965f, true},   // 2.222
      {1080, 2000, 1911.6f, 44.2f, 0.9558f, false},   // 1.852: reduced, inside the tolerance
      {1080, 2100, 1911.6f, 94.2f, 0.910286f, true},  // 1.944: past the tolerance
      {1080, 1600, 1600.0f, 0.0f, 1.0f, false},       // wider than the limit
      {1440, 3200, 2548.8f, 325.6f, 0.7965f, true},   // 2.222 at another size
      {2000, 1000, 1000.0f, 0.0f, 1.0f, false},       // landscape
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    engine::Device::SetScreen(c.w, c.h, 0);
    scales_.clear();
    // Starts from the opposite of the expected value, so the check at the end passes only if the
    // fixer wrote the flag, for false as well as for true.
    SetLetterboxing(!c.letterboxed);
    engine::Canvas* canvas = MakeUiCanvas();
    engine_.Tick(1 / 60.f);

    const Rect px = camera_->PixelRect();
    EXPECT_NEAR(px.x, 0.0f, 1e-3f);
    EXPECT_NEAR(px.y, c.bar, 0.05f);
    EXPECT_NEAR(px.width, static_cast<float>(c.w), 1e-3f);
    EXPECT_NEAR(px.height, c.viewportHeight, 0.05f);
    // The canvas covers the viewport; the bars are the rest of the screen.
    const Rect area = canvas->ScreenArea();
    EXPECT_NEAR(area.y, c.bar, 0.05f);
    EXPECT_NEAR(area.height, c.viewportHeight, 0.05f);
    // The reference height grows as the viewport shrinks: at factor 0.7965 it is 1920 / 0.7965,
    // about 2410.5. The reference width stays at 1080.
    EXPECT_NEAR(canvas->ReferenceResolution().y, 1920.0f / c.factor, 0.5f);
    EXPECT_NEAR(canvas->ReferenceResolution().x, 1080.0f, 1e-3f);
    // The canvas keeps its 1080-unit-wide design: its scale follows the screen width.
    EXPECT_NEAR(canvas->CanvasSize().y / canvas->CanvasSize().x, c.viewportHeight / c.w, 1e-3f);
    // Exactly one scale signal per canvas is expected. The assert also guards the indexing below,
    // which would read past the end of an empty vector.
    ASSERT_EQ(scales_.size(), 1u);
    EXPECT_NEAR(scales_[0].x, c.factor, 1e-4f);
    // The factor must be the same on all three axes, so that the copies shrink without being
    // distorted.
    EXPECT_EQ(scales_[0].x, scales_[0].y);
    EXPECT_EQ(scales_[0].x, scales_[0].z);
    EXPECT_EQ(Letterboxing(), c.letterboxed);

    // The canvas and its camera are separate objects, so both are destroyed. The extra frame
    // completes the cleanup before the next case changes the screen size and builds a new pair.
    engine::Destroy(&canvas->GetGameObject());
    engine::Destroy(&camera_->GetGameObject());
    engine_.Tick(1 / 60.f);
  }
}

// Uses a size that would be letterboxed, with the flag cleared first, so a stored result would
// show up as true. The canvas has neither a camera nor camera mode, yet the reference height must
// still be adjusted.
TEST_F(ScreenFittingTest, WithoutACameraNothingIsStoredOrFired) {
  engine::Device::SetScreen(1080, 2400, 0);
  SetLetterboxing(false);
  engine::GameObject* go = engine_.CreateGameObject("UiCanvas");
  go->AddComponent<engine::RectTransform>();
  auto* canvas = go->AddComponent<engine::Canvas>();
  go->AddComponent<SafeAspectRatioFixer>();
  engine_.Tick(1 / 60.f);
  EXPECT_FALSE(Letterboxing());
  EXPECT_TRUE(scales_.empty());
  // The reference height still grows, as the scaler is there.
  EXPECT_NEAR(canvas->ReferenceResolution().y, 1920.0f / 0.7965f, 0.5f);
}

// Screen points count y downwards from the top of the whole screen, while canvas points count
// upwards from the viewport's bottom edge. Screen y 244.2 is therefore the full canvas height, and
// canvas y 0 is screen y 2400 - 244.2 = 2155.8. Points in a bar are not clamped: screen y 100 maps
// above the canvas height.
TEST_F(ScreenFittingTest, ALetterboxedCanvasMapsScreenPointsInsideItsViewport) {
  engine::Device::SetScreen(1080, 2400, 0);
  engine::Canvas* canvas = MakeUiCanvas();
  engine_.Tick(1 / 60.f);
  // The viewport's top-left corner is the canvas's top-left; the bar above maps above it.
  const Vector2 topLeft = canvas->ScreenToCanvasPoint({0.0f, 244.2f});
  EXPECT_NEAR(topLeft.x, 0.0f, 0.01f);
  EXPECT_NEAR(topLeft.y, canvas->CanvasSize().y, 0.05f);
  const Vector2 back = canvas->CanvasToScreenPoint({10.0f, 0.0f});
  EXPECT_NEAR(back.y, 2400.0f - 244.2f, 0.05f);
  EXPECT_GT(canvas->ScreenToCanvasPoint({0.0f, 100.0f}).y, canvas->CanvasSize().y);
}

// Adds one background image with a launcher aimed at copy 2, left inactive so that each test can
// choose the flag and the launcher's options before activating it. The image and its group both
// have alpha 0.5, so a sent colour shows whether the two were multiplied.
class BackgroundCopiesTest : public ScreenFittingTest {
 protected:
  void SetUp() override {
    ScreenFittingTest::SetUp();
    engine::RectTransform* background = engine::CreateUiObject("Background", nullptr);
    background->GetGameObject().AddComponent<engine::Image>()->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    background->SetSizeDelta({300.0f, 200.0f});
    image_ = background->GetGameObject().GetComponent<engine::Image>();
    image_->SetSprite({.name = "ui/panel.svg"});
    group_ = background->GetGameObject().AddComponent<engine::CanvasGroup>();
    group_->SetAlpha(0.5f);
    // Must come before the launcher is added. On an active object the launcher would be enabled at
    // once, before its image, target and group were assigned.
    background->GetGameObject().SetActive(false);
    launcher_ = background->GetGameObject().AddComponent<UpdateRatioBackgroundSignalLauncher>();
    launcher_->_image = image_;
    launcher_->_targetId = 2;
    launcher_->_canvasGroupAlphaMultiplier = group_;
  }

  engine::Image* image_ = nullptr;
  engine::CanvasGroup* group_ = nullptr;
  UpdateRatioBackgroundSignalLauncher* launcher_ = nullptr;
};

// Covers both edges and a frame between them: with the flag off, activation sends no copy and
// deactivation sends no reset.
TEST_F(BackgroundCopiesTest, LaunchersSendNothingWhileLetterboxingIsOff) {
  SetLetterboxing(false);
  launcher_->GetGameObject().SetActive(true);
  engine_.Tick(1 / 60.f);
  launcher_->GetGameObject().SetActive(false);
  EXPECT_TRUE(updates_.empty());
}

// The overrides replace the image's own 300 x 200 size and its z in the signal, so the copy can be
// larger than the original. The signal is expected straight after activation, without a frame in
// between.
TEST_F(BackgroundCopiesTest, EnablingSendsTheWholeImageAndDisablingClearsItsCopy) {
  SetLetterboxing(true);
  launcher_->_overrideImageSizeDelta = true;
  launcher_->_overridedImageSizeDelta = {50.0f, 60.0f};
  launcher_->_overrideImageRectTransformZ = true;
  launcher_->_overridedImageRectTransformZValue = -3.0f;
  launcher_->GetGameObject().SetActive(true);
  ASSERT_EQ(updates_.size(), 1u);
  // This reference points into updates_, so it must not be used after the next signal is recorded:
  // growing the vector can move its elements. The later checks index the vector again for that
  // reason.
  const UpdateRatioBackgroundSignal& full = updates_[0];
  EXPECT_EQ(full.TargetImageId, 2);
  EXPECT_FALSE(full.Reset);
  ASSERT_TRUE(full.StaticData && full.DynamicData);
  EXPECT_EQ(full.StaticData->Sprite.name, "ui/panel.svg");
  EXPECT_FLOAT_EQ(full.DynamicData->Color.a, 0.25f);  // alpha x the group's alpha
  EXPECT_EQ(full.DynamicData->RectTransformData.SizeDelta, Vector2(50.0f, 60.0f));
  EXPECT_EQ(full.DynamicData->RectTransformData.LocalPositionZ, -3.0f);
  // Without per-frame refresh, later frames send nothing.
  engine_.Tick(1 / 60.f);
  EXPECT_EQ(updates_.size(), 1u);

  launcher_->GetGameObject().SetActive(false);
  ASSERT_EQ(updates_.size(), 2u);
  EXPECT_TRUE(updates_[1].Reset);
  EXPECT_EQ(updates_[1].TargetImageId, 2);
  // A reset carries neither data part; the target id and the Reset flag are enough for the
  // listener to clear the image.
  EXPECT_FALSE(updates_[1].StaticData || updates_[1].DynamicData);
}

// The first signal, sent on activation, holds the whole image; the refreshes that follow leave out
// the sprite and material and carry only the dynamic part.
TEST_F(BackgroundCopiesTest, MovingBackgroundsSendColourAndPlacementEveryFrameUntilDisabled) {
  SetLetterboxing(true);
  launcher_->_toRefreshOnUpdate = true;
  launcher_->GetGameObject().SetActive(true);
  engine_.Tick(1 / 60.f);
  image_->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  engine_.Tick(1 / 60.f);
  // One signal from activation and at least one from each of the two frames. The loop below starts
  // at 1 to skip the full one.
  ASSERT_GE(updates_.size(), 3u);
  for (size_t i = 1; i < updates_.size(); ++i) {
    EXPECT_FALSE(updates_[i].StaticData) << i;
    EXPECT_TRUE(updates_[i].DynamicData) << i;
  }
  // The colour changed between the frames arrives with the group applied: alpha 1.0 x 0.5 = 0.5,
  // with red, green and blue untouched.
  EXPECT_EQ(updates_.back().DynamicData->Color, Color(1.0f, 0.0f, 0.0f, 0.5f));
  launcher_->GetGameObject().SetActive(false);
  // The count is taken after the reset. A refresh in the following frame would raise it and fill
  // the cleared copy again.
  const size_t sent = updates_.size();
  engine_.Tick(1 / 60.f);
  EXPECT_EQ(updates_.size(), sent);
  EXPECT_TRUE(updates_.back().Reset);
}

// Fires signals by hand, so the listener is tested apart from the launchers; the fixture's own
// background stays inactive throughout. TargetImageId is an index into _images, and the scale
// applies to _rectTransform, the parent of the copies.
TEST_F(BackgroundCopiesTest, TheListenerCopiesScalesAndClearsItsImages) {
  engine::RectTransform* copies = engine::CreateUiObject("Copies", nullptr);
  copies->GetGameObject().AddComponent<engine::Canvas>();
  std::vector<engine::Image*> images;
  for (int i = 0; i < 3; ++i) {
    engine::RectTransform* rt =
        engine::CreateUiObject("Copy" + std::to_string(i), &copies->GetGameObject());
    // With both anchors at the centre, the size delta is the image's actual size. With stretched
    // anchors it would be added to the parent's size.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    images.push_back(rt->GetGameObject().AddComponent<engine::Image>());
  }
  // Deactivated so that the listener has its transform and images before it is enabled and starts
  // to hear signals.
  copies->GetGameObject().SetActive(false);
  auto* listener = copies->GetGameObject().AddComponent<RatioBackgroundListener>();
  listener->_rectTransform = copies;
  for (auto* image : images) listener->_images.emplace_back(image);
  copies->GetGameObject().SetActive(true);
  engine_.Tick(1 / 60.f);

  bus_->Fire(ScaleRatioBackgroundSignal({0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(copies->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));

  UpdateRatioBackgroundSignal update;
  update.TargetImageId = 1;
  update.StaticData = UpdateRatioBackgroundSignal::StaticImageData{
      {.name = "ui/panel.svg"}, std::make_shared<engine::Material>("Glow")};
  update.DynamicData = UpdateRatioBackgroundSignal::DynamicImageData{};
  update.DynamicData->Color = {0.1f, 0.2f, 0.3f, 1.0f};
  update.DynamicData->RectTransformData.SizeDelta = {700.0f, 800.0f};
  update.DynamicData->RectTransformData.LocalScale = {2.0f, 2.0f, 1.0f};
  update.DynamicData->RectTransformData.LocalPositionZ = 4.0f;
  bus_->Fire(update);
  engine::Image* copy = images[1];
  EXPECT_EQ(copy->GetSprite().name, "ui/panel.svg");
  EXPECT_EQ(copy->GetMaterial()->Name(), "Glow");
  EXPECT_EQ(copy->GetColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(copy->GetRectTransform()->SizeDelta(), Vector2(700.0f, 800.0f));
  EXPECT_EQ(copy->GetRectTransform()->LocalScale(), Vector3(2.0f, 2.0f, 1.0f));
  EXPECT_EQ(copy->GetRectTransform()->LocalPosition().z, 4.0f);
  // A neighbouring copy stays empty, which shows that the update reached only the index it named.
  EXPECT_TRUE(images[0]->GetSprite().IsEmpty());

  UpdateRatioBackgroundSignal reset;
  reset.TargetImageId = 1;
  reset.Reset = true;
  bus_->Fire(reset);
  EXPECT_TRUE(copy->GetSprite().IsEmpty());
  EXPECT_EQ(copy->GetMaterial(), nullptr);
  EXPECT_EQ(copy->GetColor(), Color::Clear());

  // An index the canvas does not have is dropped, not a crash.
  UpdateRatioBackgroundSignal stray = update;
  stray.TargetImageId = 7;
  bus_->Fire(stray);
  stray.TargetImageId = -1;
  bus_->Fire(stray);
  EXPECT_EQ(copy->GetColor(), Color::Clear());

  engine::Destroy(&copies->GetGameObject());
  engine_.Tick(1 / 60.f);
  // Reaching the end of the test is the check here: a subscription that outlived the destroyed
  // listener would still be called by this signal.
  bus_->Fire(update);  // no longer heard
}

// Covers two modes. Without a group assigned, the darkener's colour is sent once on activation;
// with a group and refresh on, the tint is sent at frame ends instead. In both, the listener puts
// the received colour on its image.
TEST_F(ScreenFittingTest, TheTintFollowsTheDarkenerTimesItsGroupOnlyWhileLetterboxed) {
  engine::RectTransform* tintRt = engine::CreateUiObject("Tint", nullptr);
  auto* tinted = tintRt->GetGameObject().AddComponent<engine::Image>();
  tintRt->GetGameObject().SetActive(false);
  tintRt->GetGameObject().AddComponent<TintBackgroundListener>()->_backgroundImage = tinted;
  tintRt->GetGameObject().SetActive(true);

  engine::RectTransform* darkRt = engine::CreateUiObject("Darkener", nullptr);
  auto* darkener = darkRt->GetGameObject().AddComponent<engine::Image>();
  darkener->SetColor({0.3f, 0.3f, 0.3f, 0.8f});
  auto* group = darkRt->GetGameObject().AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.5f);
  darkRt->GetGameObject().SetActive(false);
  auto* launcher = darkRt->GetGameObject().AddComponent<TintBackgroundSignalLauncher>();
  launcher->_originalDarkener = darkener;

  SetLetterboxing(false);
  darkRt->GetGameObject().SetActive(true);
  darkRt->GetGameObject().SetActive(false);
  EXPECT_TRUE(tints_.empty());

  SetLetterboxing(true);
  darkRt->GetGameObject().SetActive(true);
  ASSERT_EQ(tints_.size(), 1u);
  // The alpha stays 0.8 although the object has a CanvasGroup at 0.5: the group counts only once
  // it is assigned to _canvasGroup.
  EXPECT_EQ(tints_[0], Color(0.3f, 0.3f, 0.3f, 0.8f));
  EXPECT_EQ(tinted->GetColor(), tints_[0]);
  darkRt->GetGameObject().SetActive(false);
  EXPECT_EQ(tinted->GetColor(), Color::Clear());

  // With a group and refresh on update: black at darkener alpha x group alpha, each frame end.
  launcher->_canvasGroup = group;
  launcher->_toRefreshColorOnUpdate = true;
  // Drops what the first mode recorded, so the next check shows that activation alone sends
  // nothing in refresh mode.
  tints_.clear();
  darkRt->GetGameObject().SetActive(true);
  EXPECT_TRUE(tints_.empty());
  engine_.Tick(1 / 60.f);
  engine_.Tick(1 / 60.f);
  ASSERT_GE(tints_.size(), 1u);
  // Only the alpha comes from the darkener, 0.8 x 0.5 = 0.4; its grey of 0.3 is replaced by black.
  EXPECT_EQ(tints_.back(), Color(0.0f, 0.0f, 0.0f, 0.4f));
  EXPECT_EQ(tinted->GetColor(), Color(0.0f, 0.0f, 0.0f, 0.4f));
}

// The bar height in screen pixels is converted to canvas units: 244.2 x 1920 / 2400 = 195.36. This
// canvas has no SafeAspectRatioFixer, so its reference height is still 1920.
TEST_F(ScreenFittingTest, TheBarsBackgroundsMoveIntoTheLetterboxBars) {
  struct Case {
    int w, h;
    float offset;  // b x ry / h
  };
  // 1080 x 2400: b = 244.2, ry = 1920; 1080 x 1600: no bar.
  const std::vector<Case> cases = {{1080, 2400, 244.2f * 1920.0f / 2400.0f}, {1080, 1600, 0.0f}};
  for (const Case& c : cases) {
    engine::Device::SetScreen(c.w, c.h, 0);
    engine::GameObject* go = engine_.CreateGameObject("Bars");
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    engine::RectTransform* top = engine::CreateUiObject("Top", go);
    // The starting y of 5 shows that the fixer replaces y rather than adding to it: the result is
    // 195.36 in size, not 200.36, and 0 when there is no bar. The differing x values must survive
    // unchanged.
    top->SetAnchoredPosition({12.0f, 5.0f});
    engine::RectTransform* nav = engine::CreateUiObject("Nav", go);
    nav->SetAnchoredPosition({-7.0f, 5.0f});
    go->SetActive(false);
    auto* fixer = go->AddComponent<TopBarNavBarAspectRatioFixer>();
    fixer->_topBarBackground = top;
    fixer->_navBarBackground = nav;
    fixer->_canvasScaler = canvas;
    go->SetActive(true);
    engine_.Tick(1 / 60.f);
    EXPECT_NEAR(top->AnchoredPosition().y, -c.offset, 0.01f) << c.h;
    EXPECT_NEAR(nav->AnchoredPosition().y, c.offset, 0.01f) << c.h;
    EXPECT_EQ(top->AnchoredPosition().x, 12.0f);
    EXPECT_EQ(nav->AnchoredPosition().x, -7.0f);
    engine::Destroy(go);
    engine_.Tick(1 / 60.f);
  }
}

// A letterboxed screen on a 9 x 20 picture (ratio 2.22): its background copied behind, scaled,
// under the bars' tint, and drawn only inside the viewport.
TEST_F(ScreenFittingTest, ALetterboxedScreenShowsItsBackgroundCopyInTheBars) {
  // The ratio is 600 / 270 = 2.22, so the viewport is 270 x 1.77 = 477.9 pixels high and each bar
  // about 61.
  constexpr int kWidth = 270;
  constexpr int kHeight = 600;
  engine::render::Picture frame(kWidth, kHeight);
  engine::Device::SetScreen(kWidth, kHeight, 0);

  // Behind: the full-screen background canvas with one copy and the tint over it.
  engine::RectTransform* back = engine::CreateUiObject("BackgroundCanvas", nullptr);
  back->GetGameObject().AddComponent<engine::Canvas>()->SetSortingOrder(-10);
  engine::RectTransform* copies = engine::CreateUiObject("Copies", &back->GetGameObject());
  engine::RectTransform* copyRt = engine::CreateUiObject("Copy", &copies->GetGameObject());
  copyRt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  auto* copy = copyRt->GetGameObject().AddComponent<engine::Image>();
  copy->SetColor(Color::Clear());
  engine::RectTransform* tintRt = engine::CreateUiObject("Tint", &back->GetGameObject());
  auto* tint = tintRt->GetGameObject().AddComponent<engine::Image>();
  tint->SetColor(Color::Clear());
  back->GetGameObject().SetActive(false);
  auto* listener = back->GetGameObject().AddComponent<RatioBackgroundListener>();
  listener->_rectTransform = copies;
  listener->_images.emplace_back(copy);
  back->GetGameObject().AddComponent<TintBackgroundListener>()->_backgroundImage = tint;
  // The listeners must be live before the UI canvas is made, because its fixer fires the scale
  // signal that shrinks Copies.
  back->GetGameObject().SetActive(true);
  engine_.Tick(1 / 60.f);

  // In front: the letterboxed UI canvas with a screen whose background has a launcher.
  engine::Canvas* ui = MakeUiCanvas();
  engine_.Tick(1 / 60.f);
  // The launchers below send only while the flag is on, so the fixer's frame has to come before
  // the screen is activated.
  ASSERT_TRUE(Letterboxing());
  engine::RectTransform* screen = engine::CreateUiObject("Screen", &ui->GetGameObject());
  auto* bg = screen->GetGameObject().AddComponent<engine::Image>();
  bg->SetColor({0.16f, 0.45f, 0.75f, 1.0f});
  screen->GetGameObject().SetActive(false);
  auto* launcher = screen->GetGameObject().AddComponent<UpdateRatioBackgroundSignalLauncher>();
  launcher->_image = bg;
  launcher->_overrideImageSizeDelta = true;
  // Large enough to reach behind the bars after scaling. Counted in the same units, 1.6 x 0.7965
  // is about 1.27 viewport heights, while the whole screen is 600 / 477.9, about 1.26.
  launcher->_overridedImageSizeDelta = ui->CanvasSize() * 1.6f;
  engine::RectTransform* panel = engine::CreateUiObject("Panel", &screen->GetGameObject());
  panel->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  panel->SetSizeDelta({700.0f, 400.0f});
  panel->GetGameObject().AddComponent<engine::Image>()->SetColor({0.95f, 0.8f, 0.2f, 1.0f});
  engine::RectTransform* labelRt = engine::CreateUiObject("Title", &panel->GetGameObject());
  auto* label = labelRt->GetGameObject().AddComponent<engine::Label>();
  label->SetText("FULL HEIGHT");
  label->SetFontSize(80);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor({0.1f, 0.1f, 0.2f, 1.0f});
  // The screen's own top and bottom bars mark where the viewport ends.
  for (float y : {0.0f, 1.0f}) {
    engine::RectTransform* bar =
        engine::CreateUiObject(y > 0 ? "TopBar" : "NavBar", &screen->GetGameObject());
    bar->SetAnchors({0.0f, y}, {1.0f, y});
    bar->SetPivot({0.5f, y});
    bar->SetSizeDelta({0.0f, 160.0f});
    bar->GetGameObject().AddComponent<engine::Image>()->SetColor({0.1f, 0.15f, 0.3f, 1.0f});
  }
  engine::RectTransform* darkRt = engine::CreateUiObject("Darkener", &screen->GetGameObject());
  auto* darkener = darkRt->GetGameObject().AddComponent<engine::Image>();
  darkener->SetColor({0.0f, 0.0f, 0.0f, 0.35f});
  darkRt->GetGameObject().SetActive(false);
  darkRt->GetGameObject().AddComponent<TintBackgroundSignalLauncher>()->_originalDarkener =
      darkener;
  // Its parent is still inactive, so the tint launcher starts together with the background
  // launcher when the screen is activated on the next line.
  darkRt->GetGameObject().SetActive(true);
  screen->GetGameObject().SetActive(true);
  engine_.Tick(1 / 60.f);

  // The copy took the screen's colour; the bars show it darkened by the tint.
  EXPECT_EQ(copy->GetColor(), bg->GetColor());
  // No group is assigned to this launcher, so the tint takes the darkener's colour as it is, alpha
  // 0.35 included.
  EXPECT_EQ(tint->GetColor(), darkener->GetColor());

  engine::render::UiRenderer renderer;
  ASSERT_TRUE(renderer.Render(frame, true));
  // Row 10 lies well within a 61-pixel bar. The second sample, at x 10 and y 200, is inside the
  // viewport but clear of the panel and the screen's own bars, so it shows plain background under
  // the darkener.
  const engine::render::Pixel inBar = frame.At(kWidth / 2, 10);
  const engine::render::Pixel inside = frame.At(10, kHeight / 3);
  // With ordinary alpha blending, the blue is about 0.75 x (1 - 0.35) x 255 = 124, far above the
  // limit of 60, and close to the same value in the bar and inside the viewport.
  EXPECT_GT(inBar.b, 60);              // the copy, not the black of an empty screen
  EXPECT_NEAR(inBar.b, inside.b, 12);  // under the same darkening as the screen

  engine::testing_render::ExpectMatchesGolden(
      frame, std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/ui/letterboxed_screen.png",
      {.faintPixelLimit = std::nullopt});
}

}  // namespace
}  // namespace zq
