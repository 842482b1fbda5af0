/*
 * Checks how anchors, pivot, position, size, rotation and scale combine into world rectangles, and
 * how a canvas maps screen points to its own units. Most tests build a canvas with a parent and
 * child, change one or more properties, then compare WorldRect with numbers worked out by hand.
 * The parameterised suites run one body over a table of cases. The remaining tests cover what must
 * stay correct over time: remembered rectangles that follow changes above them, and a change
 * version that stands still while nothing changes.
 */
#include "platform/engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "tests/platform/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

constexpr float kRectEps = 1e-3f;

void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, kRectEps);
  EXPECT_NEAR(actual.y, expected.y, kRectEps);
  EXPECT_NEAR(actual.width, expected.width, kRectEps);
  EXPECT_NEAR(actual.height, expected.height, kRectEps);
}

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, RootCanvasCoversTheReferenceResolution) {
  GameObject* canvas = MakeCanvas("Canvas");
  ExpectRect(canvas->GetComponent<RectTransform>()->WorldRect(), {0, 0, 1080, 1920});
  // A UI object starts stretched over its parent.
  RectTransform* panel = CreateUiObject("Panel", canvas);
  ExpectRect(panel->WorldRect(), {0, 0, 1080, 1920});
}

// The size is the parent's size times the anchor span, plus size_delta. The pivot lies at the
// point the pivot fraction picks between the anchors, plus anchored, and the corner lies pivot
// times size before it. For "centre" the anchor point is (100 + 200, 200 + 300) = (300, 500), and
// taking off half of 100 by 50 gives (250, 475).
struct PlacementCase {
  const char* name;
  Vector2 anchor_min, anchor_max, pivot, anchored, size_delta;
  Rect expected;  // in canvas units, the parent being (100, 200, 400, 600)
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failures; without it the parameter would be dumped as raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) {
  *os << c.name;
}

class RectPlacement : public UiFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacement, WorldRectFollowsAnchorsPivotAndSize) {
  const PlacementCase& c = GetParam();
  GameObject* canvas = MakeCanvas("Canvas");
  RectTransform* parent = MakeRect("Parent", canvas, {100, 200, 400, 600});
  // Built without MakeRect so that anchors, pivot, position and size all come from the case.
  GameObject* child = CreateGameObject("Child", &parent->GetGameObject());
  auto* rt = child->AddComponent<RectTransform>();
  rt->SetAnchors(c.anchor_min, c.anchor_max);
  rt->SetPivot(c.pivot);
  rt->SetAnchoredPosition(c.anchored);
  rt->SetSizeDelta(c.size_delta);
  ExpectRect(rt->WorldRect(), c.expected);
}

// Negative size deltas on stretched anchors act as margins: 400 - 20 = 380 wide and 600 - 40 = 560
// high around the centre (300, 500) gives the corner (110, 220). The case names become test name
// suffixes, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectPlacement,
    ::testing::Values(
        PlacementCase{"centre",
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0, 0},
                      {100, 50},
                      {250, 475, 100, 50}},
        PlacementCase{"top_centre_pivot_top",
                      {0.5f, 1},
                      {0.5f, 1},
                      {0.5f, 1},
                      {0, -40},
                      {200, 100},
                      {200, 660, 200, 100}},
        PlacementCase{"stretch_with_margins",
                      {0, 0},
                      {1, 1},
                      {0.5f, 0.5f},
                      {0, 0},
                      {-20, -40},
                      {110, 220, 380, 560}},
        PlacementCase{
            "stretch_shifted", {0, 0}, {1, 1}, {0, 0}, {10, 5}, {0, 0}, {110, 205, 400, 600}},
        PlacementCase{"horizontal_stretch_bottom",
                      {0, 0},
                      {1, 0},
                      {0.5f, 0},
                      {0, 30},
                      {0, 80},
                      {100, 230, 400, 80}},
        PlacementCase{"right_edge_pivot_right",
                      {1, 0.5f},
                      {1, 0.5f},
                      {1, 0.5f},
                      {-10, 0},
                      {50, 50},
                      {440, 475, 50, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, RotationAndScaleTurnAroundThePivot) {
  GameObject* canvas = MakeCanvas("Canvas");
  RectTransform* rt = MakeRect("Box", canvas, {0, 0, 200, 100});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition({500, 500});  // pivot (centre) at 500, 500
  rt->SetLocalEulerAngles({0, 0, 90});
  // WorldRect is the upright box around the turned corners, so width and height swap: 200 by 100
  // around (500, 500) becomes 100 by 200 starting at (450, 400).
  ExpectRect(rt->WorldRect(), {450, 400, 100, 200});
  // Counter-clockwise: the bottom-left corner goes to the bottom-right.
  const auto corners = rt->WorldCorners();
  // From the pivot the corner lies at (-100, -50); a quarter turn takes that to (50, -100), hence
  // (550, 400). The bounds alone would not tell a clockwise turn from this one.
  EXPECT_NEAR(corners[0].x, 550, kRectEps);
  EXPECT_NEAR(corners[0].y, 400, kRectEps);

  rt->SetLocalEulerAngles({0, 0, 0});
  rt->SetLocalScale({2, 0.5f, 1});
  ExpectRect(rt->WorldRect(), {300, 475, 400, 50});
  // Both points are chosen to fail if scale were ignored. The box now spans x 300 to 700 and y 475
  // to 525, while unscaled it would span 400 to 600 and 450 to 550, which leaves the first point
  // out and takes the second in.
  EXPECT_TRUE(rt->ContainsWorldPoint({690, 500}));
  EXPECT_FALSE(rt->ContainsWorldPoint({500, 530}));
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsTransform) {
  GameObject* canvas = MakeCanvas("Canvas");
  RectTransform* parent = MakeRect("Parent", canvas, {0, 0, 100, 100});
  parent->SetPivot({0.5f, 0.5f});
  parent->SetAnchoredPosition({500, 500});
  parent->SetLocalScale({2, 2, 1});
  // An object without a rect transform in between passes the rectangle through.
  GameObject* plain = CreateGameObject("Plain", &parent->GetGameObject());
  RectTransform* child = MakeRect("Child", plain, {10, 10, 20, 20});  // at the parent's corner
  // The parent doubles around its centre and covers 400 to 600, so the child's corner is 400 + 10
  // * 2 = 420 and its size 20 * 2 = 40.
  ExpectRect(child->WorldRect(), {420, 420, 40, 40});
  EXPECT_NEAR(child->LossyScale().x, 2, kRectEps);

  Vector2 local;
  // Local points are measured from the child's pivot in unscaled units: (440 - 420) / 2 = 10. The
  // check is fatal because the lines below use the point it fills in.
  ASSERT_TRUE(child->WorldToLocal({440, 440}, local));
  EXPECT_NEAR(local.x, 10, kRectEps);
  EXPECT_NEAR(local.y, 10, kRectEps);
  const Vector2 back = child->LocalToWorld(local);
  EXPECT_NEAR(back.x, 440, kRectEps);
  EXPECT_NEAR(back.y, 440, kRectEps);

  // A zero scale maps every point to one: no point can be brought back.
  parent->SetLocalScale({0, 1, 1});
  // A zero on one axis is enough to make the mapping impossible to invert. The hit test must then
  // answer false, even for a point that was the child's corner before.
  EXPECT_FALSE(child->WorldToLocal({440, 440}, local));
  EXPECT_FALSE(child->ContainsWorldPoint({420, 420}));
}

// Rectangles are remembered between frames: each change above an object must still move it.
TEST_F(RectTransformTest, ARememberedRectangleFollowsEveryChangeAboveIt) {
  GameObject* canvas = MakeCanvas("Canvas");
  RectTransform* parent = MakeRect("Parent", canvas, {100, 100, 400, 400});
  RectTransform* other = MakeRect("Other", canvas, {600, 600, 200, 200});
  // Being stretched with no margins, the child has the same world rectangle as its parent, so each
  // expected value below is simply the parent's rectangle.
  RectTransform* child = CreateUiObject("Child", &parent->GetGameObject());  // stretched
  struct Case {
    const char* change;
    std::function<void()> apply;
    Rect expected;
  };
  // The cases run in order on the same objects and each starts from what the one before left. The
  // scaling case gives 250 by 200 only because the parent had already grown to 500 by 400, and the
  // last case relies on the child now being under Other.
  const std::vector<Case> cases{
      {"the parent moves",
       [&] {
         parent->SetAnchoredPosition({150, 100});
       },
       {150, 100, 400, 400}},
      {"the parent grows",
       [&] {
         parent->SetSizeDelta({500, 400});
       },
       {150, 100, 500, 400}},
      {"the parent scales",
       [&] {
         parent->SetLocalScale({0.5f, 0.5f, 1});
       },
       {150, 100, 250, 200}},
      {"the child moves to another parent",
       [&] { child->GetGameObject().SetParent(&other->GetGameObject()); },
       {600, 600, 200, 200}},
      {"the screen changes size",
       [&] {
         Device::SetScreen(540, 960, 0.0f);
         // The reference resolution shrinks with the screen, so the scale stays 1 and the canvas
         // itself becomes 540 by 960. Other is then stretched over it, and the child follows.
         canvas->GetComponent<Canvas>()->SetReferenceResolution({540, 960});
         other->SetAnchors({0, 0}, {1, 1});
         other->SetSizeDelta({0, 0});
         other->SetAnchoredPosition({0, 0});
       },
       {0, 0, 540, 960}},
  };
  // The result is dropped on purpose: reading it once before the first change gives a remembered
  // rectangle that could go stale.
  child->WorldRect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    engine_.RunFrames(1);
    ExpectRect(child->WorldRect(), c.expected);
    // GetRect is in the child's own units, so scale is divided out. After the parent is halved,
    // the world width 250 over 0.5 must still give 500.
    EXPECT_NEAR(child->GetRect().width, c.expected.width / child->LossyScale().x, kRectEps);
  }
}

TEST_F(RectTransformTest, LocalAndWorldPositionsMoveThePivot) {
  GameObject* canvas = MakeCanvas("Canvas");
  RectTransform* parent = MakeRect("Parent", canvas, {100, 100, 400, 400});
  RectTransform* child = MakeRect("Child", &parent->GetGameObject(), {0, 0, 50, 50});
  child->SetWorldPosition({300, 250, 7});
  EXPECT_NEAR(child->WorldPosition().x, 300, kRectEps);
  EXPECT_NEAR(child->WorldPosition().y, 250, kRectEps);
  // The child is anchored at the parent's bottom-left corner (100, 100), so the world position
  // (300, 250) leaves an anchored position of (200, 150).
  EXPECT_NEAR(child->AnchoredPosition().x, 200, kRectEps);
  EXPECT_NEAR(child->AnchoredPosition().y, 150, kRectEps);
  // Local position is relative to the parent's pivot (its bottom-left here).
  child->SetLocalPosition({10, 20, 3});
  EXPECT_NEAR(child->LocalPosition().x, 10, kRectEps);
  EXPECT_NEAR(child->LocalPosition().z, 3, kRectEps);
  ExpectRect(child->WorldRect(), {110, 120, 50, 50});
  // Size along an axis from stretched anchors.
  child->SetAnchors({0, 0}, {0.5f, 0});
  // Axis 0 is the width. The anchors span half of the parent's 400, which gives 200, so a width of
  // 300 has to be stored as a size delta of 100.
  child->SetSizeWithCurrentAnchors(0, 300);
  EXPECT_NEAR(child->GetRect().width, 300, kRectEps);
  EXPECT_NEAR(child->SizeDelta().x, 100, kRectEps);
}

// The expected factor is screen pixels per canvas unit. A match of 0 follows the width ratio, 1
// the height ratio, and values between blend the two.
struct ScalerCase {
  const char* name;
  int32_t screen_w, screen_h;
  float match;
  float factor;
};
void PrintTo(const ScalerCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasScaler : public UiFixture, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScaler, MapsTheScreenOntoTheReferenceResolution) {
  const ScalerCase& c = GetParam();
  Device::SetScreen(c.screen_w, c.screen_h, 0);
  Canvas* canvas = MakeCanvas("Canvas")->GetComponent<Canvas>();
  canvas->SetMatchWidthOrHeight(c.match);
  EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4f);
  const Vector2 size = canvas->CanvasSize();
  // Canvas units are pixels divided by the factor: the half-size screen gives 540 / 0.5 = 1080,
  // the full reference width.
  EXPECT_NEAR(size.x, static_cast<float>(c.screen_w) / c.factor, 0.01f);
  // Screen points are y-down from the top; canvas units y-up from the bottom.
  const Vector2 p = canvas->ScreenToCanvasPoint({0, 0});
  EXPECT_NEAR(p.y, size.y, 0.01f);
  // Going there and back must cancel both the scale and the y flip. On the half-size screen (12,
  // 34) becomes (24, 1852) and returns.
  const Vector2 round = canvas->CanvasToScreenPoint(canvas->ScreenToCanvasPoint({12, 34}));
  EXPECT_NEAR(round.x, 12, 1e-3f);
  EXPECT_NEAR(round.y, 34, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScaler,
                         ::testing::Values(ScalerCase{"reference", 1080, 1920, 0.5f, 1.0f},
                                           ScalerCase{"half", 540, 960, 0.5f, 0.5f},
                                           ScalerCase{"wide_match_width", 1440, 1920, 0.0f,
                                                      1440.0f / 1080.0f},
                                           ScalerCase{"wide_match_height", 1440, 1920, 1.0f, 1.0f},
                                           // log blend: sqrt(4/3 * 1)
                                           ScalerCase{"wide_blend", 1440, 1920, 0.5f, 1.1547005f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, ChangesMoveTheVersionAndIdleFramesDoNot) {
  GameObject* canvas = MakeCanvas("Canvas");
  Image* image = MakeImage("Image", canvas, {0, 0, 10, 10});
  // Creating objects counts as change, so a few frames pass before the idle version is read.
  engine_.RunFrames(2);
  const uint64_t idle = UiChanges::Version();
  engine_.RunFrames(3);
  EXPECT_EQ(UiChanges::Version(), idle);
  image->SetColor(Color::White());  // the same colour: nothing changed
  EXPECT_EQ(UiChanges::Version(), idle);
  image->SetFillAmount(0.5f);
  EXPECT_GT(UiChanges::Version(), idle);
  // Read again because the fill change has already moved the version past idle; comparing with
  // idle would pass even if deactivation went unnoticed.
  const uint64_t after_fill = UiChanges::Version();
  image->GetGameObject().SetActive(false);
  EXPECT_GT(UiChanges::Version(), after_fill);
}

}  // namespace
}  // namespace engine::testing_ui
