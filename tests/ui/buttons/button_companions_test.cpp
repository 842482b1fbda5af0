// The button's companions: the priced button's dimming, the two-look toggle button and a
// pointer callback added to an event trigger, reached through the event system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/test_engine.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/buttons/event_trigger_utils.h"
#include "ui/buttons/p_button_modifier.h"
#include "ui/buttons/p_toogle_button.h"

namespace zq {
namespace {

// Builds buttons and their companion parts by hand, wires the public fields to child objects and
// checks the colours, sprites and callbacks that result. Dimming is given a second of engine time
// before the parts are read, while the toggle's look is read straight after the call. The trigger
// test sends pointer events through the event system, so hit testing on a canvas takes part as
// well.
class ButtonCompanionsTest : public ::testing::Test {
 protected:
  engine::TestEngine engine_;
};

TEST_F(ButtonCompanionsTest, AModifiedButtonDimsItsPartsKeepingTheirColoursAndStopsClicking) {
  engine::GameObject* go = engine_.CreateGameObject("Buy");
  go->AddComponent<engine::RectTransform>();
  go->AddComponent<engine::Image>()->SetColor({0.2f, 0.8f, 0.3f, 1.f});
  auto* button = go->AddComponent<CommonButton>();
  int clicks = 0;
  button->AddListener(base::Callback<void()>([&clicks] { ++clicks; }));
  auto* modifier = go->AddComponent<P_ButtonModifier>();
  // The modifier works through these fields, so they are set before the first EnableButton call.
  modifier->button = button;
  modifier->coinImage = engine::CreateGameObject("Coin", go)->AddComponent<engine::Image>();
  modifier->costText = engine::CreateGameObject("Cost", go)->AddComponent<engine::Label>();
  modifier->buttonText = engine::CreateGameObject("Text", go)->AddComponent<engine::Label>();
  modifier->costText->SetColor({1.f, 0.9f, 0.f, 1.f});

  modifier->EnableButton(false);
  // The button's own colour is read at once, before any time passes; the parts are read a second
  // later.
  EXPECT_FLOAT_EQ(button->ButtonColor().a, 0.4f);
  engine_.RunFor(1.0);
  for (engine::Color c : {modifier->coinImage->GetColor(), modifier->costText->GetColor(),
                          modifier->buttonText->GetColor()}) {
    EXPECT_FLOAT_EQ(c.a, 0.4f);
  }
  // Dimming changes alpha alone: the yellow keeps its green of 0.9.
  EXPECT_FLOAT_EQ(modifier->costText->GetColor().g, 0.9f);
  // The same down and click pair is sent again once the button is enabled, where it does count.
  button->OnPointerDown();
  button->OnPointerClick();
  EXPECT_EQ(clicks, 0);

  modifier->EnableButton(true);
  engine_.RunFor(1.0);
  EXPECT_FLOAT_EQ(modifier->costText->GetColor().a, 1.f);
  EXPECT_FLOAT_EQ(button->ButtonColor().g, 0.8f);
  button->OnPointerDown();
  button->OnPointerClick();
  // One click and not two: the click made while disabled was dropped, not kept for later.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonCompanionsTest, AToggleButtonSwitchesSpriteAndTextColour) {
  engine::GameObject* go = engine_.CreateGameObject("Tab");
  auto* toggle = go->AddComponent<P_ToogleButton>();
  toggle->buttonImage = go->AddComponent<engine::Image>();
  toggle->text = engine::CreateGameObject("Text", go)->AddComponent<engine::Label>();
  toggle->normalSprite.name = "ui/tab_normal.svg";
  toggle->selectedSprite.name = "ui/tab_selected.svg";
  toggle->normalFontColor = {0.5f, 0.5f, 0.5f, 1.f};
  toggle->selectedFontColor = {1.f, 1.f, 0.f, 1.f};
  toggle->SetSelected(true);
  EXPECT_EQ(toggle->buttonImage->GetSprite().name, "ui/tab_selected.svg");
  // Blue tells the two colours apart, 0 when selected and 0.5 when normal.
  EXPECT_FLOAT_EQ(toggle->text->GetColor().b, 0.f);
  toggle->SetSelected(false);
  EXPECT_EQ(toggle->buttonImage->GetSprite().name, "ui/tab_normal.svg");
  // Red does the same on the way back, 0.5 against 1.
  EXPECT_FLOAT_EQ(toggle->text->GetColor().r, 0.5f);
}

TEST_F(ButtonCompanionsTest, ATriggerEntryGetsOnlyItsKindOfPointerEvent) {
  engine::EventSystem& events = engine::EventSystem::Ensure();
  engine::GameObject* canvas = engine_.CreateGameObject("Canvas");
  canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
  canvas->AddComponent<engine::Canvas>()->SetReferenceResolution({1080, 1920});
  engine::RectTransform* area = engine::CreateUiObject("Area", canvas);
  // Anchors from corner to corner with no extra size make the area fill the 1080 by 1920 canvas,
  // so the point (540, 960) used below is its centre.
  area->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  area->SetSizeDelta({0.f, 0.f});
  area->GetGameObject().AddComponent<engine::Image>();
  auto* trigger = area->GetGameObject().AddComponent<engine::EventTrigger>();
  std::vector<std::string> seen;
  EventTriggerUtils::AddEntryToTrigger(
      trigger, [&seen](engine::PointerEventData& e) { seen.push_back("down"); },
      engine::EventTriggerType::PointerDown);
  EventTriggerUtils::AddEntryToTrigger(
      trigger, [&seen](engine::PointerEventData& e) { seen.push_back("click"); },
      engine::EventTriggerType::PointerClick);
  // A null trigger must be accepted without a crash.
  EventTriggerUtils::AddEntryToTrigger(
      nullptr, [&seen](engine::PointerEventData&) {}, engine::EventTriggerType::PointerUp);
  engine_.Tick(1 / 60.f);
  events.PointerDown({540, 960});
  events.PointerUp({540, 960});
  // One press and release gives one entry each, in order; a callback that ignored its event type
  // would add more.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "click"}));
}

}  // namespace
}  // namespace zq
