/*
 * Checks toggles, toggle groups and dropdowns through both ways a value can change: taps sent by
 * the event system and direct calls from code. Each fixture builds its controls on a canvas of its
 * own and collects the value-change events in vectors. The tests then compare the final state and
 * the exact list of events, so a missing or doubled event fails as surely as a wrong value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/ui/dropdown.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/toggle.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

class ToggleTest : public UiFixture {
 protected:
  // Builds a toggle on its own image, with a smaller check mark as a child. The log may be null;
  // otherwise the listener keeps the bare pointer, so the vector must outlive every change of the
  // toggle.
  Toggle* MakeToggle(const char* name, float x, ToggleGroup* group, std::vector<bool>* log) {
    Image* image = MakeImage(name, canvas_, {x, 0, 100, 100});
    auto* toggle = image->GetGameObject().AddComponent<Toggle>();
    Image* check = MakeImage("Check", &image->GetGameObject(), {0, 0, 50, 50});
    // The mark lies over part of the toggle's image; left as a raycast target it could take hits
    // meant for that image.
    check->SetRaycastTarget(false);
    toggle->SetCheckGraphic(check);
    toggle->SetGroup(group);
    if (log) toggle->OnValueChanged().Add([log](bool on) { log->push_back(on); });
    return toggle;
  }

  GameObject* canvas_ = MakeCanvas("Canvas");
  EventSystem& events_ = EventSystem::Ensure();
};

TEST_F(ToggleTest, TapFlipsAndShowsTheCheckMark) {
  std::vector<bool> log;
  Toggle* t = MakeToggle("T", 0, nullptr, &log);
  EXPECT_FALSE(t->CheckGraphic()->Enabled());
  events_.Tap(t->GetGameObject());
  EXPECT_TRUE(t->IsOn());
  EXPECT_TRUE(t->CheckGraphic()->Enabled());
  events_.Tap(t->GetGameObject());
  // Turns the toggle on silently, so the log still ends with the false of the second tap and the
  // next call finds nothing to change.
  t->SetIsOnWithoutNotify(true);
  t->SetIsOn(true);  // unchanged: no event
  EXPECT_EQ(log, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, AGroupKeepsOneOnUnlessItAllowsSwitchingOff) {
  auto* group = canvas_->AddComponent<ToggleGroup>();
  std::vector<bool> a_log;
  std::vector<bool> b_log;
  Toggle* a = MakeToggle("A", 0, group, &a_log);
  Toggle* b = MakeToggle("B", 200, group, &b_log);
  events_.Tap(a->GetGameObject());
  events_.Tap(b->GetGameObject());
  EXPECT_FALSE(a->IsOn());
  EXPECT_TRUE(b->IsOn());
  // A was never tapped a second time: its false comes from the group turning it off when B went
  // on.
  EXPECT_EQ(a_log, (std::vector<bool>{true, false}));
  // Tapping the one that is on leaves it on; setting it off in code does too.
  events_.Tap(b->GetGameObject());
  b->SetIsOn(false);
  EXPECT_TRUE(b->IsOn());
  EXPECT_EQ(b_log, (std::vector<bool>{true}));
  ASSERT_EQ(group->ActiveToggles().size(), 1u);

  group->SetAllowSwitchOff(true);
  events_.Tap(b->GetGameObject());
  EXPECT_FALSE(group->AnyTogglesOn());

  // A toggle that leaves the group no longer turns the others off.
  a->SetIsOn(true);
  b->SetGroup(nullptr);
  b->SetIsOn(true);
  EXPECT_TRUE(a->IsOn());
  // Reaches only the toggles still in the group, so A goes off while B, now outside, stays on.
  group->SetAllTogglesOff();
  EXPECT_FALSE(a->IsOn());
  EXPECT_TRUE(b->IsOn());
}

class DropdownTest : public UiFixture {
 protected:
  DropdownTest() {
    Image* image = MakeImage("Dropdown", canvas_, {0, 0, 300, 80});
    caption_ = MakeRect("Caption", &image->GetGameObject(), {0, 0, 300, 80})
                   ->GetGameObject()
                   .AddComponent<Label>();
    list_ = &MakeRect("List", &image->GetGameObject(), {0, -300, 300, 300})->GetGameObject();
    dropdown_ = image->GetGameObject().AddComponent<Dropdown>();
    dropdown_->SetCaptionText(caption_);
    dropdown_->OnValueChanged().Add([this](int32_t v) { values_.push_back(v); });
  }

  GameObject* canvas_ = MakeCanvas("Canvas");
  EventSystem& events_ = EventSystem::Ensure();
  Label* caption_ = nullptr;
  GameObject* list_ = nullptr;
  Dropdown* dropdown_ = nullptr;
  std::vector<int32_t> values_;
};

TEST_F(DropdownTest, ValuesAreClampedToTheOptionsAndShownInTheCaption) {
  EXPECT_EQ(caption_->Text(), "");
  dropdown_->AddOptions({"Low", "Medium", "High"});
  EXPECT_EQ(caption_->Text(), "Low");
  struct Case {
    int32_t set;
    int32_t value;
    const char* caption;
  };
  // Each row starts from the value the row before it left, so the order matters: 0 to 2, 2 to 2, 2
  // to 0, 0 to 1.
  const Case cases[] = {{2, 2, "High"}, {7, 2, "High"}, {-3, 0, "Low"}, {1, 1, "Medium"}};
  for (const Case& c : cases) {
    dropdown_->SetValue(c.set);
    EXPECT_EQ(dropdown_->Value(), c.value) << c.set;
    EXPECT_EQ(caption_->Text(), c.caption) << c.set;
  }
  // The 7 was clamped to the 2 already chosen: no event for it.
  EXPECT_EQ(values_, (std::vector<int32_t>{2, 0, 1}));
  // The value was 1, which a list of one option no longer has, so it falls back to 0.
  dropdown_->SetOptions({{"Only", {}}});
  EXPECT_EQ(dropdown_->Value(), 0);
  EXPECT_EQ(caption_->Text(), "Only");
  dropdown_->ClearOptions();
  EXPECT_EQ(caption_->Text(), "");
}

TEST_F(DropdownTest, TapOpensTheListAndSelectClosesIt) {
  dropdown_->AddOptions({"A", "B"});
  engine_.Step();
  list_->SetActive(false);
  events_.Tap(dropdown_->GetGameObject());
  EXPECT_TRUE(dropdown_->IsExpanded());
  dropdown_->Select(1);
  EXPECT_FALSE(dropdown_->IsExpanded());
  EXPECT_EQ(values_, (std::vector<int32_t>{1}));
  // From here a tap must leave the list closed, although the same tap opened it above.
  dropdown_->SetInteractable(false);
  events_.Tap(dropdown_->GetGameObject());
  EXPECT_FALSE(dropdown_->IsExpanded());
}

}  // namespace
}  // namespace engine::testing_ui
