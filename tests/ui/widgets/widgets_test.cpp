// The shared widgets: the star row, the selector tab, the drag threshold and the line-up's drag
// blocking.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/device/application.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/widgets/drag_and_drop_blocker.h"
#include "ui/widgets/drag_threshold_adapter.h"
#include "ui/widgets/p_star_displayer.h"
#include "ui/widgets/p_type_selector_tab.h"

namespace zq {
namespace {

// The widgets are built by hand on a bare engine, with the free functions below making a star row
// or a tab ready for use. Components that read their fields on waking are filled in while their
// object is inactive and switched on afterwards. Sprites are told apart by name, so a look can be
// checked without drawing it. For dragging, fake containers raise the start event and count the
// calls that come back, which shows whether a card was sent home.
class WidgetsTest : public ::testing::Test {
 protected:
  engine::TestEngine engine_;
};

// A row of five stars with a named sprite for every look.
P_StarDisplayer* MakeRow(engine::GameObject* root) {
  auto* row = root->AddComponent<P_StarDisplayer>();
  auto library = std::make_shared<StarsLibrary>();
  library->emptyStar.name = "empty";
  library->silverStar.name = "silver";
  library->glowSilverStar.name = "glowSilver";
  // The two sizes differ so that a glowing star can be told by its size as well as by its sprite.
  library->mediumSize = {20, 20};
  library->mediumGlowSize = {30, 30};
  row->SetLibrary(library);
  row->starSize = ELayoutViewSize::MEDIUM;
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* star = engine::CreateGameObject("Star" + std::to_string(i), root);
    star->AddComponent<engine::RectTransform>();
    // Image and transform are added in step, so index i means the same star in both lists.
    row->starImages.push_back(star->AddComponent<engine::Image>());
    row->starImageTransforms.push_back(star->GetComponent<engine::RectTransform>());
  }
  return row;
}

TEST_F(WidgetsTest, StarRowFillsGlowsAndForgetsTheGlowOnNewInfo) {
  P_StarDisplayer* row = MakeRow(engine_.CreateGameObject("Stars"));
  auto looks = [row] {
    std::vector<std::string> out;
    for (auto& image : row->starImages) out.push_back(image->GetSprite().name);
    return out;
  };
  row->SetInfo(3, Rarity::SILVER);
  // The index counts from 0, so 3 is the fourth star, the first one after the three filled ones.
  row->SetGlow(3);
  EXPECT_EQ(looks(),
            (std::vector<std::string>{"silver", "silver", "silver", "glowSilver", "empty"}));
  EXPECT_EQ(row->starImageTransforms[3]->SizeDelta(), (engine::Vector2{30, 30}));
  EXPECT_EQ(row->starImageTransforms[4]->SizeDelta(), (engine::Vector2{20, 20}));
  row->SetInfo(1, Rarity::SILVER);
  // -1 means that no star glows. New info resets it, and the fourth star shrinks from 30 back to
  // 20.
  EXPECT_EQ(row->GlowIndex(), -1);
  EXPECT_EQ(looks(), (std::vector<std::string>{"silver", "empty", "empty", "empty", "empty"}));
  EXPECT_EQ(row->starImageTransforms[3]->SizeDelta(), (engine::Vector2{20, 20}));
  // More stars than slots, or none: every slot is drawn, nothing is out of range.
  row->SetInfo(9, Rarity::SILVER);
  EXPECT_EQ(looks()[4], "silver");
  // Rarity 0 has no sprite set up here, which does not matter with no stars to fill: the slots
  // show the empty one.
  row->SetInfo(0, static_cast<Rarity>(0));
  EXPECT_EQ(looks()[0], "empty");
}

// A tab with its toggle and a count of `OnSelected` calls. The two pointers belong to the engine's
// objects, not to this struct.
struct Tab {
  P_TypeSelectorTab* tab;
  engine::Toggle* toggle;
  int selected = 0;
};

// Returned on the heap because the `OnSelected` lambda keeps the struct's address, which must stay
// the same after the return.
std::unique_ptr<Tab> MakeTab(engine::GameObject* root) {
  auto t = std::make_unique<Tab>();
  engine::GameObject* go = engine::CreateGameObject("Tab", root);
  t->toggle = go->AddComponent<engine::Toggle>();
  engine::GameObject* text = engine::CreateGameObject("Text", go);
  auto* label = text->AddComponent<engine::Label>();
  auto* background = go->AddComponent<engine::Image>();
  // The tab is added while its object is inactive, so it wakes with toggle, label, library and
  // callback already set.
  go->SetActive(false);
  t->tab = go->AddComponent<P_TypeSelectorTab>();
  t->tab->toggle = t->toggle;
  t->tab->tabText = label;
  t->tab->tabBackground = background;
  t->tab->_tabId = 2;
  auto library = std::make_shared<GachaScreenTabStatesLibrary>();
  library->_selectedState.BackgroundSprite.name = "on";
  library->_notSelectedState.BackgroundSprite.name = "off";
  library->_disabledState.BackgroundSprite.name = "disabled";
  t->tab->SetLibrary(library);
  Tab* raw = t.get();
  t->tab->OnSelected = [raw](P_TypeSelectorTab&) { ++raw->selected; };
  go->SetActive(true);
  return t;
}

TEST_F(WidgetsTest, ForcedSelectionCallsOnSelectedOnceWhetherOrNotTheTabWasSelected) {
  auto t = MakeTab(engine_.CreateGameObject("Tabs"));
  t->tab->Setup("gacha_tab_");
  // The label is the prefix followed by the tab's id, here 2.
  EXPECT_EQ(t->tab->tabText->Text(), "gacha_tab_2");
  EXPECT_EQ(t->tab->CurrentState(), ETabStates::NotSelected);
  EXPECT_EQ(t->tab->tabBackground->GetSprite().name, "off");
  t->tab->ForceSelection(true);
  EXPECT_EQ(t->selected, 1);
  EXPECT_EQ(t->tab->CurrentState(), ETabStates::Selected);
  EXPECT_EQ(t->tab->tabBackground->GetSprite().name, "on");
  // The tab is already selected, so the toggle has no change to report, and yet the callback runs
  // again: 1 becomes 2.
  t->tab->ForceSelection(true);
  EXPECT_EQ(t->selected, 2);
  // Forcing the selection off changes the state and the look but does not call `OnSelected`.
  t->tab->ForceSelection(false);
  EXPECT_EQ(t->selected, 2);
  EXPECT_EQ(t->tab->CurrentState(), ETabStates::NotSelected);
  // The toggle's own change (a tap) selects through its event.
  t->toggle->SetIsOn(true);
  EXPECT_EQ(t->selected, 3);
}

TEST_F(WidgetsTest, ADisabledTabShowsItsLookAndCannotBeToggled) {
  auto t = MakeTab(engine_.CreateGameObject("Tabs"));
  t->tab->SetDisabled();
  EXPECT_EQ(t->tab->CurrentState(), ETabStates::Disabled);
  // A toggle that is not interactable ignores taps, so a disabled tab cannot be selected by one.
  EXPECT_FALSE(t->toggle->Interactable());
  EXPECT_EQ(t->tab->tabBackground->GetSprite().name, "disabled");
}

TEST_F(WidgetsTest, DragThresholdFollowsTheScreenDensity) {
  struct Case {
    float dpi;
    int32_t threshold, expected;
  };
  // The expected values fit threshold * dpi / 200, with the given threshold as the lower bound. 10
  // * 320 / 200 = 16 and 10 * 400 / 200 = 20, while 100 dpi would give 5 and stays at 10. A
  // density of 0 also keeps 10.
  for (const Case& c :
       std::vector<Case>{{320, 10, 16}, {100, 10, 10}, {400, 10, 20}, {0, 10, 10}}) {
    engine::Device::SetScreen(1080, 1920, c.dpi);
    engine::GameObject* go = engine_.CreateGameObject("Events");
    // The adapter needs its event system and the starting threshold in place when it wakes, so the
    // object is switched on last.
    go->SetActive(false);
    auto* events = go->AddComponent<engine::EventSystem>();
    events->SetDragThreshold(c.threshold);
    go->AddComponent<DragThresholdAdapter>()->eventSystem = events;
    go->SetActive(true);
    EXPECT_EQ(events->DragThreshold(), c.expected) << c.dpi;
    engine::Destroy(go);
    // Carries out the destruction, so the old event system is gone before the next case adds its
    // own.
    engine_.Tick(1 / 60.f);
  }
  // The screen is shared by the whole process, and the last case left its density at 0.
  engine::Device::SetScreen(1080, 1920, 440);
}

// Stands in for a line-up container. A test raises `started` to begin a drag and reads from the
// counts whether the card was cancelled and moved back.
class FakeContainer : public IDragAndDrop {
 public:
  base::Event<void(IDragAndDrop&)>& DragAndDropStarted() override { return started; }
  void CancelDragAndDrop() override { ++cancels; }
  void MoveToOriginalPosition() override { ++moves; }
  base::Event<void(IDragAndDrop&)> started;
  int cancels = 0;
  int moves = 0;
};

// Being a component as well lets the fake sit on a game object, where a lookup by position can
// find it.
class FakeContainerComponent : public engine::Component, public FakeContainer {};

TEST_F(WidgetsTest, EnteringABlockerSendsBackOnlyADraggedCard) {
  engine::GameObject* root = engine_.CreateGameObject("LineUp");
  auto* container = engine::CreateGameObject("Card", root)->AddComponent<FakeContainerComponent>();
  engine::GameObject* managerObject = engine::CreateGameObject("Blocking", root);
  managerObject->SetActive(false);
  auto* blocker = engine::CreateGameObject("Blocker", root)->AddComponent<DragAndDropBlocker>();
  auto* draggable =
      engine::CreateGameObject("Draggable", root)->AddComponent<DragAndDropBlockerDraggable>();
  int lookups = 0;
  draggable->findContainer = [&](const engine::Vector3&) -> IDragAndDrop* {
    // The first two lookups answer null and the third the container, as if it appeared a few
    // frames late.
    return ++lookups < 3 ? nullptr : container;
  };
  auto* manager = managerObject->AddComponent<DragAndDropBlockerManager>();
  manager->_blockers = {blocker};
  manager->_draggables = {draggable};
  managerObject->SetActive(true);

  // The container is looked for frame after frame until found, then no more.
  for (int i = 0; i < 5; ++i) engine_.Tick(1 / 60.f);
  // Five frames ran but three lookups were made, so the search stopped once it had an answer.
  EXPECT_EQ(lookups, 3);

  blocker->OnPointerEnter();
  // No drag has started yet, so entering the blocker leaves the card alone.
  EXPECT_EQ(container->cancels, 0);
  container->started.Raise(*container);
  blocker->OnPointerEnter();
  EXPECT_EQ(container->cancels, 1);
  EXPECT_EQ(container->moves, 1);
  EXPECT_FALSE(draggable->DragStarted());
  // The first entry cleared the drag, so a second one without a new start must not move the card
  // again.
  blocker->OnPointerEnter();
  EXPECT_EQ(container->moves, 1);

  // Destroyed, the draggable no longer follows the container.
  engine::Destroy(&draggable->GetGameObject());
  // The destruction takes effect with this frame. Had the draggable still been listening, the
  // raise and entry below would bring `moves` to 2.
  engine_.Tick(1 / 60.f);
  container->started.Raise(*container);
  blocker->OnPointerEnter();
  EXPECT_EQ(container->moves, 1);
}

// The draggable's own lookup: behind a full-screen parent that is no container (an image, a
// plain component), with another container elsewhere, it finds the line-up container under the
// card and follows it.
TEST_F(WidgetsTest, TheDefaultLookupFindsTheContainerUnderTheCardBehindAFullScreenParent) {
  engine::GameObject* canvas = engine_.CreateGameObject("Canvas");
  canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
  canvas->AddComponent<engine::Canvas>();
  auto place = [](engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                  engine::Vector2 size) {
    engine::GameObject* go = engine::CreateGameObject(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta(size);
    return go;
  };
  // Covers the whole canvas, so it lies behind every card position and a lookup that stopped at
  // the first object hit would end here without a container.
  engine::GameObject* screen = place(canvas, "FullScreen", {0, 0}, {1080, 1920});
  screen->AddComponent<engine::Image>();
  engine::GameObject* lineUp = place(screen, "LineUp", {0, 0}, {1080, 1200});
  auto* elsewhere =
      place(lineUp, "SlotA", {-300, 0}, {200, 260})->AddComponent<FakeContainerComponent>();
  auto* under =
      place(lineUp, "SlotB", {300, 0}, {200, 260})->AddComponent<FakeContainerComponent>();
  // The card's centre, (300, 20), lies inside "SlotB", which reaches from 200 to 400 across, and
  // far from "SlotA" between -400 and -200.
  engine::GameObject* card = place(lineUp, "Card", {300, 20}, {180, 240});
  card->AddComponent<engine::Image>();
  auto* draggable = card->AddComponent<DragAndDropBlockerDraggable>();
  auto* blocker =
      place(canvas, "Blocker", {0, 800}, {1080, 200})->AddComponent<DragAndDropBlocker>();
  engine::GameObject* managerObject = engine_.CreateGameObject("Blocking");
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<DragAndDropBlockerManager>();
  manager->_blockers = {blocker};
  manager->_draggables = {draggable};
  managerObject->SetActive(true);
  engine_.Tick(1 / 60.f);

  under->started.Raise(*under);
  // Both containers report a drag, but the card follows the one under it, so the blocker must
  // leave the other untouched.
  elsewhere->started.Raise(*elsewhere);
  blocker->OnPointerEnter();
  EXPECT_EQ(under->cancels, 1);
  EXPECT_EQ(under->moves, 1);
  EXPECT_EQ(elsewhere->cancels, 0);

  // With no container under the card, it keeps looking and finds one placed there later.
  engine::GameObject* loneCard = place(lineUp, "LoneCard", {0, -500}, {100, 100});
  auto* loneDraggable = loneCard->AddComponent<DragAndDropBlockerDraggable>();
  for (int i = 0; i < 3; ++i) engine_.Tick(1 / 60.f);
  // Three frames without a container under the card must neither start a drag nor end the search.
  EXPECT_FALSE(loneDraggable->DragStarted());
  auto* late =
      place(lineUp, "SlotC", {0, -500}, {200, 260})->AddComponent<FakeContainerComponent>();
  // One frame is enough to find the new slot, which is centred on the card, and to start following
  // its event.
  engine_.Tick(1 / 60.f);
  late->started.Raise(*late);
  EXPECT_TRUE(loneDraggable->DragStarted());
}

}  // namespace
}  // namespace zq
