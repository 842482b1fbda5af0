// The UI finders through the raycaster, the tutorial mask's click-through, list scrolling and
// a rectangle in world space.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/test_engine.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/routines/scheduler.h"
#include "ui/buttons/common_button.h"
#include "ui/widgets/masked_ui_interactions.h"
#include "ui/widgets/scroll_extensions.h"
#include "ui/widgets/ui_component_finder.h"

namespace zq {
namespace {

// These tests build small UI trees under one canvas and act on them with world positions, taps and
// routines. `SetUp` makes the event system and the canvas first, since taps go through the current
// event system and the objects built later hang under the canvas. Tap results are counted in
// integers owned by the test, which `MakeButton` ties to the button's listener. Work that waits
// for frames is checked after the engine has run.
class FindersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EventSystem::Ensure();
    canvasObject_ = engine_.CreateGameObject("Canvas");
    canvasObject_->AddComponent<engine::RectTransform>();
    canvasObject_->AddComponent<engine::Canvas>();
  }

  // A tappable area of the canvas with a CommonButton counting its clicks.
  CommonButton* MakeButton(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                           int* clicks) {
    // Later siblings lie on top of earlier ones, so the order in which a test calls this decides
    // which button is hit first.
    engine::GameObject* go = engine::CreateGameObject(name, canvasObject_);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<CommonButton>();
    // With null for `clicks` the button gets no listener, which suits tests that just look buttons
    // up.
    if (clicks) {
      // The pointer is boxed so that the listener and `counters_` share it. The integer stays the
      // caller's and must outlive the taps.
      auto counter = std::make_shared<int*>(clicks);
      counters_.push_back(counter);
      button->AddListener(base::Callback<void()>([counter] { ++**counter; }));
    }
    return button;
  }

  // Declared first and so destroyed last: the canvas pointer below is not owned and belongs to
  // this engine.
  engine::TestEngine engine_;
  engine::GameObject* canvasObject_ = nullptr;
  std::vector<std::shared_ptr<int*>> counters_;
};

TEST_F(FindersTest, TheRaycastFinderAnswersTheTopmostHitAndSkipsTheGivenOne) {
  // "Below" is 400 wide around 0 and "Above" 200 wide around 50, so the middle of "Above" lies
  // inside both and the order decides the answer.
  CommonButton* below = MakeButton("Below", {0, 0}, {400, 400}, nullptr);
  CommonButton* above = MakeButton("Above", {50, 0}, {200, 200}, nullptr);
  UiComponentFinder finder;
  const engine::Vector3 at =
      above->GetGameObject().GetComponent<engine::RectTransform>()->WorldPosition();
  EXPECT_EQ(finder.FindUiComponentInWorldPosition<CommonButton>(at, nullptr), above);
  EXPECT_EQ(finder.FindUiComponentInWorldPosition<CommonButton>(at, above), below);
  // Outside both, and on an inactive one: nothing.
  EXPECT_EQ(finder.FindUiComponentInWorldPosition<CommonButton>({at.x + 2000, at.y, 0}, nullptr),
            nullptr);
  below->GetGameObject().SetActive(false);
  // The one button is skipped as given and the other is inactive, so no candidate is left.
  EXPECT_EQ(finder.FindUiComponentInWorldPosition<CommonButton>(at, above), nullptr);
}

TEST_F(FindersTest, ATapOnTheMaskGoesToTheButtonBehindTheHole) {
  int behind = 0;
  int mask = 0;
  CommonButton* target = MakeButton("Target", {100, 100}, {160, 100}, &behind);
  CommonButton* maskButton = MakeButton("Mask", {0, 0}, {1080, 1920}, &mask);
  engine::GameObject* origin = engine::CreateGameObject("Origin", canvasObject_);
  auto* originRect = origin->AddComponent<engine::RectTransform>();
  originRect->SetAnchoredPosition({100, 100});
  engine::GameObject* maskObject = engine::CreateGameObject("Masked", canvasObject_);
  // Kept inactive while its fields are filled in, so the component finds the button and the origin
  // set when it wakes.
  maskObject->SetActive(false);
  auto* masked = maskObject->AddComponent<MaskedUiInteractions>();
  masked->_button = maskButton;
  masked->_raycastOrigin = originRect;
  maskObject->SetActive(true);
  engine_.RunFrames(2);

  ASSERT_TRUE(engine::EventSystem::Current()->Tap(maskButton->GetGameObject()));
  // The click is passed on over frames, not within the tap, so the engine runs before the counts
  // are read.
  engine_.RunFor(1.0);
  EXPECT_EQ(mask, 1);
  EXPECT_EQ(behind, 1);
  EXPECT_EQ(masked->BackgroundComponent(), target);

  // Nothing behind the hole: the tap goes nowhere else.
  originRect->SetAnchoredPosition({-400, -700});
  ASSERT_TRUE(engine::EventSystem::Current()->Tap(maskButton->GetGameObject()));
  engine_.RunFor(1.0);
  EXPECT_EQ(behind, 1);
  // Disabled, the mask passes nothing on.
  masked->SetEnabled(false);
  // The hole is back over the target, so the unchanged count can come from nothing but the
  // disabled mask.
  originRect->SetAnchoredPosition({100, 100});
  ASSERT_TRUE(engine::EventSystem::Current()->Tap(maskButton->GetGameObject()));
  engine_.RunFor(1.0);
  EXPECT_EQ(behind, 1);
  // The mask's own button counted all three taps, so the taps did land and were simply not passed
  // on.
  EXPECT_EQ(mask, 3);
}

TEST_F(FindersTest, ScrollingToAnEntryWaitsForLayoutThenMovesTheView) {
  engine::GameObject* list = engine::CreateGameObject("List", canvasObject_);
  list->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 600});
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  engine::GameObject* content = engine::CreateGameObject("Content", list);
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  contentRect->SetSizeDelta({400, 2000});
  scroll->SetContent(contentRect);
  // Starts at the bottom, 0, so that both moves towards the top, 1, can be seen.
  scroll->SetVerticalNormalizedPosition(0.0f);

  routines::Start(ScrollExtensions::SetPosition(scroll, 3, 10, contentRect));
  // The routine has started but waits for the layout, so the view has not moved yet.
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
  engine_.RunFrames(2);
  // Entries of 200: the fourth entry's bottom is 800 down the 2000 of content.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 800.0f / 2000.0f, 1e-4);
  routines::Start(ScrollExtensions::SetPosition(scroll, 0, 10, contentRect));
  engine_.RunFrames(2);
  // The formula above would give 1 - 200/2000 = 0.9 for the first entry. It goes to exactly 1
  // instead, the very top of the list.
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(FindersTest, AWorldSpaceRectangleScalesItsSize) {
  engine::GameObject* go = engine::CreateGameObject("Box", canvasObject_);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta({200, 100});
  rt->SetAnchoredPosition({30, 40});
  // The result holds the object's world position in x and y, not a corner, and scales the size
  // alone: 200 * 2 = 400 and 100 * 2 = 200.
  const engine::Rect rect = RectTransformExtensions::GetWorldSpaceRect(*rt, 2.0f);
  const engine::Vector3 centre = rt->WorldPosition();
  EXPECT_FLOAT_EQ(rect.x, centre.x);
  EXPECT_FLOAT_EQ(rect.y, centre.y);
  EXPECT_FLOAT_EQ(rect.width, 400.0f);
  EXPECT_FLOAT_EQ(rect.height, 200.0f);
}

}  // namespace
}  // namespace zq
