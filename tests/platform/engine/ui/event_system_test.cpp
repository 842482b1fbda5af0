/*
 * Follows pointer input from the hit test to the handler that receives it. A raycast picks the
 * topmost object at a point, events climb from there to the nearest ancestor that handles them,
 * and a press ends as a click, as a drag or as neither. The tests watch this from three sides:
 * recorder components, click counters on buttons, and the event system's own report of what it
 * sent. They share one event system and pass positions through the fixture's Screen helper.
 * Several cases switch that system off midway and must switch it on again before going on.
 */
#include "platform/engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/mask.h"
#include "platform/engine/ui/scroll_rect.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

// Records every pointer event it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // One list for all kinds of event, so that their order relative to each other can be checked.
  std::vector<std::string> events;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
  void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(PointerEventData&) override { events.push_back("drag"); }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

// Records the scrolls it gets.
class ScrollRecorder : public Component, public IScrollHandler {
 public:
  std::vector<Vector2> scrolls;
  void OnScroll(PointerEventData& e) override { scrolls.push_back(e.scrollDelta); }
};

class EventSystemTest : public UiFixture {
 protected:
  EventSystemTest() : events_(EventSystem::Ensure()) {}

  // Gives the name of the topmost object at a canvas point, or an empty string for a miss, so a
  // table row can also expect nothing.
  std::string TopAt(float x, float y) {
    RaycastResult hit = events_.Raycast(Screen(x, y));
    return hit.IsValid() ? hit.gameObject->Name() : "";
  }

  EventSystem& events_;
};

TEST_F(EventSystemTest, TopmostIsTheHigherCanvasThenTheLaterSiblingAndDeeperChild) {
  GameObject* low = MakeCanvas("Low", 0);
  GameObject* high = MakeCanvas("High", 5);
  // The high canvas comes first in the hierarchy and still wins.
  high->SetParent(nullptr);
  MakeImage("Back", low, {0, 0, 500, 500});
  Image* front = MakeImage("Front", low, {100, 100, 300, 300});
  MakeImage("FrontChild", &front->GetGameObject(), {0, 0, 50, 50});
  MakeImage("Popup", high, {400, 400, 200, 200});

  struct Case {
    float x, y;
    const char* top;
  };
  // Child rectangles are relative to their parent: FrontChild spans 100 to 150 on both axes, so
  // (150, 300) finds only Front over Back. Popup spans 400 to 600 and overlaps Back up to 500, so
  // (450, 450) tests the canvas order, while (550, 550) has Popup alone.
  const Case cases[] = {
      {50, 50, "Back"},    {150, 300, "Front"}, {120, 120, "FrontChild"},
      {450, 450, "Popup"}, {550, 550, "Popup"}, {700, 700, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TopAt(c.x, c.y), c.top) << c.x << "," << c.y;

  // The full list runs from top to bottom, so index 0 is what the single raycast returns. The size
  // is asserted first because the entries are read by index.
  const auto all = events_.RaycastAll(Screen(120, 120));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].gameObject->Name(), "Front");
  EXPECT_EQ(all[2].gameObject->Name(), "Back");
}

TEST_F(EventSystemTest, WhatTheRaycasterSkips) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeImage("Back", canvas, {0, 0, 1080, 1920});
  struct Case {
    const char* name;
    void (*setup)(Image&);
  };
  const Case cases[] = {
      {"not a raycast target", [](Image& i) { i.SetRaycastTarget(false); }},
      {"disabled graphic", [](Image& i) { i.SetEnabled(false); }},
      {"inactive object", [](Image& i) { i.GetGameObject().SetActive(false); }},
      {"group that blocks no raycasts",
       [](Image& i) { i.GetGameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
      {"outside its mask",
       [](Image& i) {
         // The mask (on the parent) covers only the left half of the image.
         GameObject* parent = i.GetGameObject().Parent();
         // Holder spans x 100 to 200 and the image 100 to 300. The probe at x 250 is inside the
         // image but outside the mask, so the hit falls through to Back.
         parent->AddComponent<Mask>();
       }},
  };
  for (const Case& c : cases) {
    RectTransform* holder = MakeRect("Holder", canvas, {100, 100, 100, 100});
    Image* top = MakeImage("Top", &holder->GetGameObject(), {0, 0, 200, 100});
    // Proves that the image is hit before the setup runs; otherwise a row could pass because the
    // image was never under the point.
    ASSERT_EQ(TopAt(250, 150), "Top") << c.name;
    c.setup(*top);
    EXPECT_EQ(TopAt(250, 150), "Back") << c.name;
    // Takes this row's objects out of the hit test and lets a frame pass after the destruction, so
    // they cannot cover the image of the next row.
    holder->GetGameObject().SetActive(false);
    Destroy(&holder->GetGameObject());
    engine_.Step();
  }
}

TEST_F(EventSystemTest, AGroupThatIgnoresItsParentsStillTakesRaycasts) {
  GameObject* canvas = MakeCanvas("Canvas");
  RectTransform* panel = MakeRect("Panel", canvas, {0, 0, 500, 500});
  // Panel has no graphic of its own, so the first miss below comes from this group's effect on
  // Inner.
  panel->GetGameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  Image* inner = MakeImage("Inner", &panel->GetGameObject(), {0, 0, 100, 100});
  EXPECT_EQ(TopAt(50, 50), "");
  // The new group still blocks raycasts by default, and ignoring its parents cuts it off from the
  // panel's setting.
  inner->GetGameObject().AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  EXPECT_EQ(TopAt(50, 50), "Inner");
}

TEST_F(EventSystemTest, ATapSendsDownUpClickToTheObjectUnderIt) {
  GameObject* canvas = MakeCanvas("Canvas");
  Image* image = MakeImage("Target", canvas, {100, 100, 200, 200});
  auto* rec = image->GetGameObject().AddComponent<Recorder>();
  // A label inside it takes the hit and the events go up to the recorder.
  MakeImage("Label", &image->GetGameObject(), {10, 10, 50, 50});
  EXPECT_TRUE(events_.Tap(image->GetGameObject()));
  // The whole list is compared, so a drag event slipped in between would fail as well. The click
  // comes after the up, an order that handlers which press again from a click depend on.
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, AReleaseAwayFromThePressedObjectDoesNotClick) {
  GameObject* canvas = MakeCanvas("Canvas");
  CountingButton a;
  CountingButton b;
  MakeButton(a, "A", canvas, {0, 0, 100, 100});
  MakeButton(b, "B", canvas, {200, 0, 100, 100});
  events_.SetDragThreshold(1000);  // no drag: only the release point differs
  events_.PointerDown(Screen(50, 50));
  EXPECT_TRUE(a.button->IsPressed());
  events_.PointerMove(Screen(250, 50));
  // The release lands on B, but a click needs press and release on the same button, so neither one
  // counts it.
  events_.PointerUp(Screen(250, 50));
  EXPECT_FALSE(a.button->IsPressed());
  EXPECT_EQ(a.clicks, 0);
  EXPECT_EQ(b.clicks, 0);
  // A small move within the threshold still clicks.
  events_.SetDragThreshold(10);
  // The pointer moves 5 across and 2 along the other axis, about 5.4 in all and under the
  // threshold of 10, so the press stays a tap.
  events_.Drag(Screen(50, 50), Screen(55, 52), 2);
  EXPECT_EQ(a.clicks, 1);
}

TEST_F(EventSystemTest, CoveredOrNonInteractableButtonsDoNotClick) {
  GameObject* canvas = MakeCanvas("Canvas");
  CountingButton button;
  MakeButton(button, "Buy", canvas, {100, 100, 200, 100});

  EXPECT_TRUE(events_.Tap(button.button->GetGameObject()));
  EXPECT_EQ(button.clicks, 1);

  // Off by its own switch, or by a group above it: the tap lands but nothing clicks.
  button.button->SetInteractable(false);
  // The result tells whether the tap reached the object, not whether a click followed, so it is
  // true for a button that is switched off.
  EXPECT_TRUE(events_.Tap(button.button->GetGameObject()));
  button.button->SetInteractable(true);
  auto* group = canvas->AddComponent<CanvasGroup>();
  // The button's own switch is on again, so only the group on the canvas can make it
  // non-interactable here.
  group->SetInteractable(false);
  EXPECT_FALSE(button.button->IsInteractable());
  EXPECT_TRUE(events_.Tap(button.button->GetGameObject()));
  EXPECT_EQ(button.clicks, 1);
  group->SetInteractable(true);

  // A popup on a higher canvas covers it: the tap goes to the popup.
  GameObject* popup_canvas = MakeCanvas("Popups", 10);
  CountingButton popup;
  MakeButton(popup, "Blocker", popup_canvas, {0, 0, 1080, 1920});
  // False although a click was delivered: it went to the popup, not to the object asked for.
  EXPECT_FALSE(events_.Tap(button.button->GetGameObject()));
  EXPECT_EQ(button.clicks, 1);
  EXPECT_EQ(popup.clicks, 1);

  // A canvas that is not raycastable lets it through.
  popup_canvas->GetComponent<Canvas>()->SetRaycastable(false);
  EXPECT_TRUE(events_.Tap(button.button->GetGameObject()));
  EXPECT_EQ(button.clicks, 2);
}

TEST_F(EventSystemTest, ADragOnAButtonInAScrollViewScrollsAndDoesNotClick) {
  GameObject* canvas = MakeCanvas("Canvas");
  RectTransform* view = MakeRect("View", canvas, {0, 0, 500, 500});
  view->GetGameObject().AddComponent<Image>();
  auto* scroll = view->GetGameObject().AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("Content", &view->GetGameObject(), {0, -1500, 500, 2000});
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  CountingButton item;
  // The content starts at -1500, which puts the button at 300 to 400 inside the view, where the
  // pointer can reach it.
  MakeButton(item, "Item", &content->GetGameObject(), {0, 1800, 500, 100});

  std::vector<std::string> sent;
  events_.EventSent().Add(
      [&](GameObject& go, const char* name) { sent.push_back(go.Name() + ":" + name); });
  // Four steps of 50 pixels. The first only starts the drag and the other three move the content
  // by 150, from -1500 to the -1350 checked at the end.
  EXPECT_TRUE(events_.Drag(item.button->GetGameObject(), {0, -200}, 4));  // up the screen
  EXPECT_EQ(item.clicks, 0);
  EXPECT_FALSE(item.button->IsPressed());
  EXPECT_EQ(sent.front(), "Item:down");
  // The press went to the button, but it takes no drags, so the drag climbs to the scroll view.
  // The button then gets its up at once, which is how it ends unpressed and without a click.
  EXPECT_EQ(sent[1], "View:beginDrag");
  EXPECT_EQ(sent[2], "Item:up");  // the drag took the pointer away
  EXPECT_EQ(sent.back(), "View:endDrag");
  // The content follows the pointer from where the drag began (the first 50-pixel step).
  EXPECT_NEAR(content->AnchoredPosition().y, -1350, 0.5f);
}

TEST_F(EventSystemTest, AScrollGoesToTheNearestObjectUpFromTheHitThatTakesScrolls) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* popups = MakeCanvas("Popups", 5);
  Image* list = MakeImage("List", canvas, {0, 0, 600, 600});
  auto* outer = list->GetGameObject().AddComponent<ScrollRecorder>();
  Image* row = MakeImage("Row", &list->GetGameObject(), {0, 0, 600, 100});
  MakeImage("Label", &row->GetGameObject(), {0, 0, 100, 100});
  Image* inner = MakeImage("Inner", &list->GetGameObject(), {0, 300, 600, 200});
  auto* nested = inner->GetGameObject().AddComponent<ScrollRecorder>();
  // Overlaps the list from 500 to 600. At (550, 550) the search climbs only from the popup through
  // its own ancestors, so the list underneath gets nothing.
  MakeImage("Popup", popups, {500, 500, 300, 300});
  std::vector<std::string> sent;
  events_.EventSent().Add(
      [&](GameObject& o, const char* e) { sent.push_back(o.Name() + ":" + e); });

  struct Case {
    const char* what;
    Vector2 point;
    Vector2 delta;
    const char* sent;  // "" when nothing takes it
  } cases[] = {
      {"a label deep in a row bubbles up to the list", Screen(50, 50), {0, -60}, "List:scroll"},
      {"a nested view takes its own", Screen(50, 400), {30, 0}, "Inner:scroll"},
      {"a popup on top without a handler stops it", Screen(550, 550), {0, 60}, ""},
      {"nothing under the point", Screen(900, 100), {0, 60}, ""},
      {"no turn is no scroll", Screen(50, 50), {0, 0}, ""},
      {"a turn that is not a number", Screen(50, 50), {std::nanf(""), 1}, ""},
  };
  for (const Case& c : cases) {
    sent.clear();
    events_.Scroll(c.point, c.delta);
    EXPECT_EQ(sent.empty() ? "" : sent.front(), std::string(c.sent)) << c.what;
    // A scroll goes to one object at most: when Inner takes it, List above it in the hierarchy
    // must not get it too.
    EXPECT_LE(sent.size(), 1u) << c.what;
  }
  EXPECT_EQ(outer->scrolls, (std::vector<Vector2>{{0, -60}}));
  EXPECT_EQ(nested->scrolls, (std::vector<Vector2>{{30, 0}}));

  // By object: the centre of the row; false for an object covered there.
  EXPECT_TRUE(events_.Scroll(row->GetGameObject(), {0, -120}));
  EXPECT_EQ(outer->scrolls.back(), Vector2(0, -120));
  // Its centre is (600, 600), inside the popup's 500 to 800, so a scroll aimed at it meets the
  // popup instead.
  Image* covered = MakeImage("Covered", canvas, {550, 550, 100, 100});
  covered->GetGameObject().AddComponent<ScrollRecorder>();
  EXPECT_FALSE(events_.Scroll(covered->GetGameObject(), {0, -120}));

  // A disabled event system sends no scroll.
  events_.SetEnabled(false);
  events_.Scroll(Screen(50, 50), {0, -60});
  events_.SetEnabled(true);
  // Still the two from before, one from the table and one aimed at the row.
  EXPECT_EQ(outer->scrolls.size(), 2u);
}

TEST_F(EventSystemTest, AClickHandlerMayTapAgain) {
  GameObject* canvas = MakeCanvas("Canvas");
  CountingButton first;
  CountingButton second;
  MakeButton(first, "First", canvas, {0, 0, 100, 100});
  MakeButton(second, "Second", canvas, {200, 0, 100, 100});
  // This runs in the middle of the first tap. What the tap still does after its click must not
  // undo the new press, or the second button would lose its click.
  first.button->OnClick().Add([&] { events_.Press(second.button->GetGameObject()); });
  EXPECT_TRUE(events_.Tap(first.button->GetGameObject()));
  // The press made from the click is still held after the first tap's release.
  EXPECT_TRUE(events_.IsPointerDown());
  EXPECT_TRUE(second.button->IsPressed());
  // Ends the press that the handler began, and only now does the second button click.
  events_.Release();
  EXPECT_EQ(first.clicks, 1);
  EXPECT_EQ(second.clicks, 1);
}

TEST_F(EventSystemTest, RotatedTargetsAreHitInsideTheirTurnedRectangle) {
  GameObject* canvas = MakeCanvas("Canvas");
  Image* bar = MakeImage("Bar", canvas, {0, 0, 400, 40});
  auto* rt = bar->GetRectTransform();
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition({500, 500});
  // Before the turn the bar covers x 300 to 700 and y 480 to 520; after it, x 480 to 520 and y 300
  // to 700. So (500, 680) is hit only if the turn is respected, and (680, 500) only if it is
  // ignored.
  rt->SetLocalEulerAngles({0, 0, 90});  // now 40 wide, 400 tall
  EXPECT_EQ(TopAt(500, 680), "Bar");
  EXPECT_EQ(TopAt(680, 500), "");
}

TEST_F(EventSystemTest, ADisabledEventSystemSendsNothingAndTheLatestEnabledOneServes) {
  GameObject* canvas = MakeCanvas("Canvas");
  CountingButton button;
  MakeButton(button, "B", canvas, {0, 0, 100, 100});
  events_.SetEnabled(false);
  // With its only event system disabled, the scene has no current one; callers must expect null
  // here.
  EXPECT_EQ(EventSystem::Current(), nullptr);
  events_.Tap(Screen(50, 50));
  EXPECT_EQ(button.clicks, 0);
  events_.SetEnabled(true);
  EXPECT_EQ(EventSystem::Current(), &events_);
  // Goes through the lookup instead of the stored reference, so the click also shows that the
  // lookup leads to a working system.
  EventSystem::Ensure().Tap(Screen(50, 50));
  EXPECT_EQ(button.clicks, 1);
}

TEST_F(EventSystemTest, DisablingTheEventSystemMidPressReleasesThePress) {
  GameObject* canvas = MakeCanvas("Canvas");
  CountingButton button;
  MakeButton(button, "B", canvas, {0, 0, 100, 100});
  EXPECT_TRUE(events_.Press(button.button->GetGameObject()));
  EXPECT_TRUE(button.button->IsPressed());
  // Disabling lets go of the button but does not count as a release over it, so no click is sent.
  events_.SetEnabled(false);
  EXPECT_FALSE(button.button->IsPressed());
  events_.SetEnabled(true);
  // The press is already gone when the system comes back, so this late release has nothing to
  // finish.
  events_.Release();
  EXPECT_EQ(button.clicks, 0);
}

}  // namespace
}  // namespace engine::testing_ui
