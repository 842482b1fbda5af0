#include "platform/engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/platform/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

// A 500 x 500 view at the canvas's bottom-left with 500 x 2000 content, its top at the view's.
class ScrollRectTest : public UiFixture {
 protected:
  ScrollRectTest() {
    view_ = MakeRect("View", canvas_, {0, 0, 500, 500});
    view_->GetGameObject().AddComponent<Image>();
    scroll_ = view_->GetGameObject().AddComponent<ScrollRect>();
    content_ = MakeRect("Content", &view_->GetGameObject(), {0, -1500, 500, 2000});
    MakeImage("Row", &content_->GetGameObject(), {0, 0, 500, 2000});
    scroll_->SetContent(content_);
    scroll_->SetHorizontal(false);
    engine_.Step();
  }

  float ContentY() const { return content_->AnchoredPosition().y; }

  GameObject* canvas_ = MakeCanvas("Canvas");
  EventSystem& events_ = EventSystem::Ensure();
  RectTransform* view_ = nullptr;
  RectTransform* content_ = nullptr;
  ScrollRect* scroll_ = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionReadsAndMovesTheContent) {
  EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 1.0f, 1e-4f);  // top shown
  scroll_->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);  // bottom edge at the view's bottom
  scroll_->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(ContentY(), -750.0f, 1e-3f);
  scroll_->SetVerticalNormalizedPosition(3.0f);  // clamped
  EXPECT_NEAR(ContentY(), -1500.0f, 1e-3f);
  // The horizontal axis has nothing hidden: it reads 0 and ignores a new value.
  scroll_->SetHorizontal(true);
  scroll_->SetHorizontalNormalizedPosition(1.0f);
  EXPECT_EQ(content_->AnchoredPosition().x, 0.0f);
  EXPECT_EQ(scroll_->HorizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEdges) {
  scroll_->SetMovementType(MovementType::Clamped);
  std::vector<Vector2> changes;
  scroll_->OnValueChanged().Add([&](Vector2 n) { changes.push_back(n); });
  // Pulling the top down further would show space above it.
  events_.Drag(Screen(250, 250), Screen(250, 100), 5);
  EXPECT_NEAR(ContentY(), -1500.0f, 1e-3f);
  // Pushing up by 2000 units stops with the bottom edge at the view's bottom.
  events_.Drag(Screen(250, 10), Screen(250, 1900), 10);
  EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
  engine_.Step();
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, 0.0f, 1e-4f);
}

TEST_F(ScrollRectTest, ReleasedContentCoastsAndSlowsDown) {
  events_.PointerDown(Screen(250, 100));
  for (int i = 1; i <= 6; ++i) {
    events_.PointerMove(Screen(250, 100.0f + 30.0f * static_cast<float>(i)));
    engine_.Step();
  }
  events_.PointerUp(Screen(250, 280));
  const float released = ContentY();
  ASSERT_GT(scroll_->Velocity().y, 0.0f);
  engine_.Step();
  const float v1 = scroll_->Velocity().y;
  EXPECT_GT(ContentY(), released);
  engine_.RunFrames(30);
  EXPECT_LT(scroll_->Velocity().y, v1);
  engine_.RunFor(10.0);
  EXPECT_EQ(scroll_->Velocity().y, 0.0f);
  EXPECT_LE(ContentY(), 0.0f);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAfterOverscroll) {
  events_.Drag(Screen(250, 300), Screen(250, 100), 5);  // pulls the top down 200 units
  const float pulled = ContentY();
  EXPECT_LT(pulled, -1500.0f);
  EXPECT_GT(pulled, -1700.0f);  // resisted: less than the pointer moved
  engine_.RunFor(2.0);
  EXPECT_NEAR(ContentY(), -1500.0f, 0.5f);
}

TEST_F(ScrollRectTest, TheWheelMovesTheContentWithinItsBoundsOnTheAxesThatScroll) {
  scroll_->SetMovementType(MovementType::Clamped);
  const Vector2 over = Screen(250, 250);
  struct Case {
    const char* what;
    Vector2 scroll;  // screen pixels, y up
    float contentY;  // after the scroll, from the top shown (-1500)
  } cases[] = {
      {"up at the top stays", {0, 120}, -1500.0f},
      {"down brings the rows below in", {0, -120}, -1380.0f},
      {"a sideways turn scrolls a vertical list", {90, 0}, -1410.0f},
      {"far down stops at the bottom edge", {0, -5000}, 0.0f},
  };
  for (const Case& c : cases) {
    scroll_->SetVerticalNormalizedPosition(1.0f);
    events_.Scroll(over, c.scroll);
    EXPECT_NEAR(ContentY(), c.contentY, 1e-3f) << c.what;
    EXPECT_EQ(content_->AnchoredPosition().x, 0.0f) << c.what;
  }

  // With both switches off the wheel moves nothing; during a drag it is ignored.
  scroll_->SetVerticalNormalizedPosition(1.0f);
  scroll_->SetVertical(false);
  events_.Scroll(over, {40, -120});
  EXPECT_NEAR(ContentY(), -1500.0f, 1e-3f);
  scroll_->SetVertical(true);
  events_.PointerDown(Screen(250, 100));
  events_.PointerMove(Screen(250, 160));
  ASSERT_TRUE(scroll_->IsDragging());
  const float dragged = ContentY();
  events_.Scroll(over, {0, -120});
  EXPECT_EQ(ContentY(), dragged);
  events_.PointerUp(Screen(250, 160));
}

TEST_F(ScrollRectTest, AWheelPastTheEdgeOfAnElasticViewSpringsBack) {
  // By object: the wheel over a row scrolls the view it lies in.
  ASSERT_TRUE(events_.Scroll(*canvas_->Find("View/Content/Row"), {0, 200}));
  EXPECT_LT(ContentY(), -1500.0f);
  EXPECT_GT(ContentY(), -1700.0f);  // resisted
  engine_.RunFor(2.0);
  EXPECT_NEAR(ContentY(), -1500.0f, 0.5f);
}

TEST_F(ScrollRectTest, AHorizontalListTakesThePlainWheel) {
  auto* row = MakeRect("Wide", &view_->GetGameObject(), {0, 0, 2000, 500});
  MakeImage("Cells", &row->GetGameObject(), {0, 0, 2000, 500});
  scroll_->SetContent(row);
  scroll_->SetHorizontal(true);
  scroll_->SetVertical(false);
  scroll_->SetMovementType(MovementType::Clamped);
  // The wheel turned towards the user scrolls right: the content moves left.
  events_.Scroll(Screen(250, 250), {0, -120});
  EXPECT_NEAR(row->AnchoredPosition().x, -120.0f, 1e-3f);
  EXPECT_EQ(row->AnchoredPosition().y, 0.0f);
  events_.Scroll(Screen(250, 250), {300, 0});
  EXPECT_NEAR(row->AnchoredPosition().x, -420.0f, 1e-3f);
}

// A view at rest is skipped until something changes: each change below, made after idle frames,
// still brings the content back within bounds, and the value change is still reported.
TEST_F(ScrollRectTest, AViewAtRestStillAnswersEachChange) {
  struct Case {
    const char* what;
    std::function<void()> change;
    float settles_at;  // the content's anchored y once it is back within bounds
  };
  const Case cases[] = {
      {"the content moved past its top",
       [this] {
         content_->SetAnchoredPosition({0, -1800});
       },
       -1500.0f},
      {"the content moved past its bottom",
       [this] {
         content_->SetAnchoredPosition({0, 300});
       },
       0.0f},
      {"the content shrunk",  // its bottom edge now above the view's
       [this] {
         content_->SetSizeDelta({500, 1000});
       },
       -500.0f},
      {"the view grew",
       [this] {
         view_->SetSizeDelta({500, 800});
       },
       -1200.0f},
      {"an unrestricted view became clamped",
       [this] {
         scroll_->SetMovementType(MovementType::Unrestricted);
         content_->SetAnchoredPosition({0, -1800});
         engine_.RunFrames(60);
         ASSERT_EQ(ContentY(), -1800.0f);
         scroll_->SetMovementType(MovementType::Clamped);
       },
       -1500.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    content_->SetAnchoredPosition({0, -1500});
    view_->SetSizeDelta({500, 500});
    content_->SetSizeDelta({500, 2000});
    scroll_->SetMovementType(MovementType::Elastic);
    engine_.RunFrames(120);
    int changes = 0;
    base::EventHandle handle = scroll_->OnValueChanged().Add([&](Vector2) { ++changes; });
    c.change();
    engine_.RunFor(3.0);
    EXPECT_NEAR(ContentY(), c.settles_at, 0.5f);
    EXPECT_GT(changes, 0);
    scroll_->OnValueChanged().Remove(handle);
  }
}

}  // namespace
}  // namespace engine::testing_ui
