// The line-up editor's widgets on the fake clock: a slot by formation and occupancy, the swipe
// switch over every way a drag ends, the change-view cycle with its screen events, the line-up
// tabs over owned and locked line-ups, the formation order and the editor's widget count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/test_engine.h"
#include "screens/home/p_line_up.h"
#include "screens/home/p_line_up_card_container.h"
#include "screens/home/p_line_up_widgets.h"
#include "ui/navigation/uc_update_swipe_navigation.h"

namespace zq {
namespace {

// Stands in for the tracking command and keeps the screen names in the order they are sent, so a
// test can compare the whole sequence. The second argument is dropped, so no test here can check
// it.
class RecordingTracking final : public ISendScreenTrackingEventCommand {
 public:
  void Execute(const std::string& screenName, const std::string&) override {
    screens.push_back(screenName);
  }
  std::vector<std::string> screens;
};

class LineUpWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder goes in before the lookup that needs it. The switch is then cleared and turned
    // on, so each test starts with swiping enabled whatever was asked of it earlier.
    UC_UpdateSwipeNavigation::RegisterBuilder();
    swipe_ = UniqueInstanceLocator::GetRegisteredClass<IUC_UpdateSwipeNavigation>();
    swipe_->Clear();
    swipe_->UpdateEnableSwipeNavigation(true);
    auto project = std::make_shared<di::Container>();
    // The container shares the fixture's own instance, so what a widget reports during a test can
    // be read back through tracking_.
    project->Bind<ISendScreenTrackingEventCommand>().FromInstance(tracking_);
    Containers::SetProject(project);
  }
  void TearDown() override {
    // These three are reached through static calls and outlive the fixture, so they are emptied
    // here to keep one test's container, instances and pooled objects out of the next.
    Containers::Reset();
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
  }

  // A slot with its background, button and a card holder carrying the drag gesture.
  P_LineUpCardContainer* MakeSlot(UnitTransformGesture** gesture) {
    engine::GameObject* field = engine_.CreateGameObject("Field");
    field->AddComponent<engine::RectTransform>();
    engine::GameObject* slots = engine::CreateGameObject("Slots", field);
    slots->AddComponent<engine::RectTransform>();
    engine::GameObject* object = engine::CreateGameObject("Slot7", slots);
    // Woken once its template fields are in, as an instance of its template is.
    object->SetActive(false);
    object->AddComponent<engine::RectTransform>();
    auto* group = object->AddComponent<engine::CanvasGroup>();
    auto* image = object->AddComponent<engine::Image>();
    // A colour with three different channels and full alpha: the slot test looks for the 0.4 in
    // blue while the slot shows and for alpha 0 once it is hidden.
    image->SetColor({0.2f, 0.3f, 0.4f, 1});
    object->AddComponent<CommonButton>();
    engine::GameObject* card = engine::CreateGameObject("Card", object);
    card->AddComponent<engine::RectTransform>();
    *gesture = card->AddComponent<UnitTransformGesture>();
    auto* slot = object->AddComponent<P_LineUpCardContainer>();
    slot->background = image;
    slot->canvasGroup = group;
    slot->container = card->GetComponent<engine::RectTransform>();
    // The last step, after background, canvasGroup and container are set, so whatever the slot
    // does on waking finds them filled.
    object->SetActive(true);
    return slot;
  }
  IUC_UpdateSwipeNavigation& Swipe() { return *swipe_; }

  // Declared first, so it is built before the other members and destroyed after them.
  engine::TestEngine engine_;
  std::shared_ptr<IUC_UpdateSwipeNavigation> swipe_;
  std::shared_ptr<RecordingTracking> tracking_ = std::make_shared<RecordingTracking>();
};

// Both calls pass no unit and the same view; besides the tap's action only the fourth argument
// changes. The step from alpha 1 to alpha 0 therefore comes from that flag, not from the slot
// being empty.
TEST_F(LineUpWidgetsTest, ASlotShowsByTheFormationAndKeepsItsEmptyLook) {
  UnitTransformGesture* gesture = nullptr;
  P_LineUpCardContainer* slot = MakeSlot(&gesture);
  int tapped = -1;
  slot->SetUnitToSlot(
      7, [&](int s) { tapped = s; }, nullptr, true, ELayoutViewType::STANDARD, true);
  EXPECT_FLOAT_EQ(slot->canvasGroup->Alpha(), 1);
  EXPECT_TRUE(slot->canvasGroup->BlocksRaycasts());
  EXPECT_FLOAT_EQ(slot->background->GetColor().b, 0.4f);  // the colour it was made with
  EXPECT_FALSE(slot->DragAndDropEnabled());               // no card, nothing to drag
  auto* button = slot->GetGameObject().GetComponent<CommonButton>();
  // A tap is played as a press followed by a click. The callback must hand back the slot number
  // given to SetUnitToSlot, and since tapped starts at -1, a 7 can only come from there.
  button->OnPointerDown();
  button->OnPointerClick();
  EXPECT_EQ(tapped, 7);

  slot->SetUnitToSlot(
      7, [&](int s) { tapped = s + 100; }, nullptr, false, ELayoutViewType::STANDARD, true);
  // A hidden slot keeps its object but must neither be seen nor catch touches, so alpha, raycast
  // blocking and the background's own alpha are all checked.
  EXPECT_FLOAT_EQ(slot->canvasGroup->Alpha(), 0);
  EXPECT_FALSE(slot->canvasGroup->BlocksRaycasts());
  EXPECT_FLOAT_EQ(slot->background->GetColor().a, 0);
}

// Swiping works like a count of holds: it is on again only when every "off" has been matched by an
// "on". Each case puts the test's own hold beside the slot's, which tells a slot that gives back
// too little from one that gives back too much.
TEST_F(LineUpWidgetsTest, EveryEndOfADragGivesSwipingBackOnce) {
  struct Case {
    const char* name;
    engine::Vector2 releasedAt;  // where the card lies when it is sent home
    bool complete;               // completed, else cancelled and sent home
    double secondsToHome;        // game time until swiping is back
  };
  // Home is the local position (0, 0). A card released at (120, 40) needs the 0.5 seconds of
  // travel, while one 0.05 away counts as home already and gives swiping back at once, as a
  // completed drop does.
  const std::vector<Case> cases = {
      {"a completed drop", {120, 0}, true, 0},
      {"a cancel far from home", {120, 40}, false, 0.5},
      {"a cancel next to home", {0.05f, 0}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitTransformGesture* gesture = nullptr;
    P_LineUpCardContainer* slot = MakeSlot(&gesture);
    // The slot holds no unit, so the gesture is attached by hand; that alone is enough to make it
    // draggable.
    slot->AttachGesture(gesture);
    ASSERT_TRUE(slot->DragAndDropEnabled());
    // Someone else holds swiping off as well: only the slot's own request comes back.
    Swipe().UpdateEnableSwipeNavigation(false);
    // The slot takes its own hold as the drag starts, so two are now out: the test's and the
    // slot's.
    gesture->OnStarted.Raise();
    auto* card = slot->CardRectTransform();
    card->SetLocalPosition({c.releasedAt.x, c.releasedAt.y, 0});
    if (c.complete) {
      gesture->OnCompleted.Raise();
    } else {
      slot->CancelDragAndDrop();
      slot->MoveToOriginalPosition();
    }
    if (c.secondsToHome > 0) {
      // The test's hold is released first. Swiping that is still off then proves that the slot
      // keeps its hold while the card travels.
      Swipe().UpdateEnableSwipeNavigation(true);
      EXPECT_FALSE(Swipe().IsSwipeNavigationEnabled()) << "still on its way home";
      // Runs 0.55 seconds of game time, a little past the 0.5 the trip takes, so the card has
      // landed exactly on (0, 0) and the slot's hold is gone.
      engine_.RunFor(c.secondsToHome + 0.05);
      EXPECT_EQ(card->LocalPosition().x, 0);
      EXPECT_EQ(card->LocalPosition().y, 0);
    } else {
      // No time passes here: the slot must have given back its hold already, or swiping would stay
      // off after this call.
      Swipe().UpdateEnableSwipeNavigation(true);
    }
    EXPECT_TRUE(Swipe().IsSwipeNavigationEnabled());
    // A second send-home without a drag gives nothing more back.
    Swipe().UpdateEnableSwipeNavigation(false);
    // Only the test's hold is out now. If this call gave back a hold the slot no longer has,
    // swiping would come on; waiting 0.6 seconds, longer than a full trip, catches a late one too.
    slot->MoveToOriginalPosition();
    engine_.RunFor(0.6);
    EXPECT_FALSE(Swipe().IsSwipeNavigationEnabled());
    // The switch is shared by the cases, so the hold is returned to let the next one start with
    // swiping on.
    Swipe().UpdateEnableSwipeNavigation(true);
  }
}

TEST_F(LineUpWidgetsTest, TheViewButtonCyclesThroughTheThreeViewsAndReportsEach) {
  engine::GameObject* object = engine_.CreateGameObject("ChangeView");
  object->AddComponent<engine::RectTransform>();
  auto* view = object->AddComponent<P_LineUpChangeView>();
  std::vector<ELayoutViewType> shown;
  view->Setup(ELayoutViewType::STANDARD, [&](ELayoutViewType t) { shown.push_back(t); });
  // Three steps from STANDARD come back to STANDARD. The list holds exactly three entries, so
  // Setup itself must not call back with the starting view.
  for (int i = 0; i < 3; ++i) view->Cycle();
  EXPECT_EQ(shown, (std::vector<ELayoutViewType>{ELayoutViewType::STATS, ELayoutViewType::LEVEL,
                                                 ELayoutViewType::STANDARD}));
  // One screen name for each step and none for Setup. The LEVEL view is reported as
  // "Alineacion_Nacionalidad", so the names follow a mapping of their own and not the enum's
  // words.
  EXPECT_EQ(tracking_->screens,
            (std::vector<std::string>{"Alineacion_Estadisticas", "Alineacion_Nacionalidad",
                                      "Alineacion_Standard"}));
}

TEST_F(LineUpWidgetsTest, TabsPastTheOwnedLineUpsAreLocked) {
  engine::GameObject* root = engine_.CreateGameObject("Selector");
  root->AddComponent<engine::RectTransform>();
  auto* selector = root->AddComponent<P_LineUpSelector>();
  // The two sprites need different paths, or the comparisons below could not tell an active tab
  // from an inactive one.
  engine::Sprite active{"ui_lineup/Box.svg"};
  engine::Sprite inactive{"ui_lineup/Button.svg"};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* tab = engine::CreateGameObject("LineUpTab" + std::to_string(i), root);
    tab->AddComponent<engine::RectTransform>();
    auto* item = tab->AddComponent<P_LineUpSelectorItem>();
    item->_backgroundImage = tab->AddComponent<engine::Image>();
    item->_button = tab->AddComponent<CommonButton>();
    engine::GameObject* text = engine::CreateGameObject("Text", tab);
    item->_textField = text->AddComponent<engine::Label>();
    item->_lockImage = engine::CreateGameObject("Lock", tab);
    item->_activeSprite = active;
    item->_inActiveSprite = inactive;
    // The place in this list is the tab's index, which decides its number and whether it is
    // locked.
    selector->items.emplace_back(item);
  }
  // Two line-ups are owned and index 1 is active. Indices 0 and 1 are open, with the label one
  // above the index, so tab 0 reads "1"; index 2 is past the owned count and gets locked.
  selector->Setup(2, 1);
  const auto& tabs = selector->items;
  EXPECT_EQ(tabs[0]->_textField->Text(), "1");
  EXPECT_EQ(tabs[1]->_backgroundImage->GetSprite(), active);
  EXPECT_EQ(tabs[0]->_backgroundImage->GetSprite(), inactive);
  EXPECT_FALSE(tabs[1]->_lockImage->ActiveSelf());
  // The third tab: no number, no tap, the lock.
  EXPECT_EQ(tabs[2]->_textField->Text(), "");
  EXPECT_FALSE(tabs[2]->IsValid());
  EXPECT_TRUE(tabs[2]->_lockImage->ActiveSelf());
}

TEST_F(LineUpWidgetsTest, AFormationItemsBadgeFollowsTheFormationItShows) {
  engine::GameObject* object = engine_.CreateGameObject("FormationItem");
  object->AddComponent<engine::RectTransform>();
  auto* item = object->AddComponent<P_FormationListItem>();
  item->_claimable = object->AddComponent<DynamicClaimable>();
  auto first = std::make_shared<Formation>();
  first->instanceId = "FINST01";
  auto second = std::make_shared<Formation>();
  second->instanceId = "FINST02";
  // The claim is keyed by instanceId, not by id, which both formations leave unset here. A badge
  // filled only on the first call would still say FINST01 after the second.
  item->SetInfo(first, 0, nullptr);
  EXPECT_EQ(item->_claimable->GetClaim().id, "FINST01");
  EXPECT_EQ(item->_claimable->GetClaim().groupName.Value, "Formation");
  // Reused for another formation, the badge is that formation's.
  item->SetInfo(second, 1, nullptr);
  EXPECT_EQ(item->_claimable->GetClaim().id, "FINST02");
}

TEST(FormationOrderTest, FormationsAreListedByName) {
  auto named = [](const std::string& id, const std::string& name) {
    auto f = std::make_shared<Formation>();
    f->id = id;
    f->localizedName = name;
    return f;
  };
  // The ids rise in the order given, so sorting by id would change nothing and fail the test; only
  // a sort by localizedName puts "3-5-2" first. The list is sorted in place.
  P_FormationList::Formations formations = {named("2000", "4-4-2"), named("2001", "3-5-2"),
                                            named("2002", "4-3-3")};
  P_FormationList::OrderFormationsByName(formations);
  std::vector<std::string> names;
  for (const auto& f : formations) names.push_back(f->localizedName);
  EXPECT_EQ(names, (std::vector<std::string>{"3-5-2", "4-3-3", "4-4-2"}));
}

TEST(LineUpLoaderTest, OnlyTheWidgetsSetToLoadAreCounted) {
  // The first field says whether the widget is loaded. The count is the number of configs with it
  // set: all five give 5, one switched off gives 4, and none gives 0, even with no further
  // argument supplied.
  InstantiatorConfig on{true, {}};
  InstantiatorConfig off{false, {}};
  EXPECT_EQ(LineUpPrefabsToLoad(on, on, on, on, on, nullptr).PrefabsToLoad, 5);
  EXPECT_EQ(LineUpPrefabsToLoad(on, off, on, on, on, nullptr).PrefabsToLoad, 4);
  EXPECT_EQ(LineUpPrefabsToLoad(off, off, off, off, off, nullptr).PrefabsToLoad, 0);
}

}  // namespace
}  // namespace zq
