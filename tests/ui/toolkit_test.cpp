// The toolkit's core behaviours on the fake clock: guarded clicks, animators, the swipe counter,
// presenters' close and recycling, the generic popups, the overlays and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/input.h"
#include "ui/animators/a_animator_helper.h"
#include "ui/buttons/common_button.h"
#include "ui/input/go_back_home_signal.h"
#include "ui/manager/ui_manager.h"
#include "ui/navigation/uc_update_swipe_navigation.h"
#include "ui/popups/p_generic1_button_popup.h"

namespace zq {
namespace {

// An animator over a plain float.
class ValueAnimator : public AAnimatorHelper {
 public:
  // The getter and setter work on this field, so a test can read the animation's progress here
  // after any frame.
  float value = 0.f;

 protected:
  // The returned function captures this component, so it must not be called after the component is
  // destroyed.
  Getter GetGetter() override {
    return [this] { return value; };
  }
  Setter GetSetter() override {
    return [this](float v) { value = v; };
  }
};

// An auto animator that completes only when told.
class ManualHideAnimator : public engine::Component, public IAutoAnimator {
 public:
  bool IsEnabled() override { return true; }
  // Stores the completion without running it, so a presenter keeps waiting until the test calls
  // the entry itself.
  void Animate(std::function<void()> done) override { pending.push_back(std::move(done)); }
  // Limits the animator to hiding, so showing a presenter adds nothing to pending.
  EAnimationTiming GetAnimationTiming() override { return EAnimationTiming::ON_HIDE; }
  std::vector<std::function<void()>> pending;
};

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UC_UpdateSwipeNavigation::RegisterBuilder();
    root_ = engine_.CreateGameObject("Root");
  }
  // The input, pool, instance locator and containers are reached through static calls, so
  // leftovers would carry into the next test. The check for exactly one parked params object, for
  // example, would also count those parked by earlier tests.
  void TearDown() override {
    engine::Input::Reset();
    ObjectPool::Clear();
    UniqueInstanceLocator::ClearAll();
    Containers::Reset();
  }

  // Both halves are needed, since a click counts only after a press. No frame passes between them.
  void Tap(CommonButton* button) {
    button->OnPointerDown();
    button->OnPointerClick();
  }

  // A one-button popup with its three buttons, woken under the root.
  P_Generic1ButtonPopup* MakeOneButtonPopup() {
    engine::GameObject* go = engine_.CreateGameObject("Popup", root_);
    auto* popup = go->AddComponent<P_Generic1ButtonPopup>();
    popup->button = engine_.CreateGameObject("Button", go)->AddComponent<CommonButton>();
    popup->buttonClose = engine_.CreateGameObject("Close", go)->AddComponent<CommonButton>();
    popup->backgroundButtonClose =
        engine_.CreateGameObject("Background", go)->AddComponent<CommonButton>();
    return popup;
  }

  engine::TestEngine engine_;
  engine::GameObject* root_ = nullptr;
};

TEST_F(ToolkitTest, AClickCountsOncePerPressAndHonoursTheButtonsState) {
  struct Case {
    const char* name;
    // Runs while the button is held, so the state it sets must be honoured at release and not only
    // at press.
    std::function<void(CommonButton*)> between;  // between press and release
    int expected;
  };
  const std::vector<Case> cases = {
      {"plain tap", [](CommonButton*) {}, 1},
      {"drag out and back", [](CommonButton* b) { b->OnPointerExit(); }, 1},
      {"made not interactable", [](CommonButton* b) { b->SetIsInteractable(false); }, 0},
      {"disabled", [](CommonButton* b) { b->SetEnabled(false); }, 0},
  };
  for (const Case& c : cases) {
    // A new button for each row, because some rows leave theirs disabled or not interactable.
    auto* button = engine_.CreateGameObject(c.name, root_)->AddComponent<CommonButton>();
    int clicks = 0;
    button->AddListener([&clicks] { ++clicks; });
    button->OnPointerDown();
    c.between(button);
    // Only this first release can count. The two after it have no press of their own, so they must
    // add nothing in any row.
    button->OnPointerClick();
    // Repeated releases without a new press never count again.
    button->OnPointerClick();
    button->OnPointerClick();
    EXPECT_EQ(clicks, c.expected) << c.name;
  }
}

TEST_F(ToolkitTest, ListenersAddedBeforeWakeFireAndRemovedOnesDoNot) {
  engine::GameObject* go = engine_.CreateGameObject("Asleep", root_);
  // Put to sleep before the button is added, so the listeners below are registered on a component
  // that has not woken yet.
  go->SetActive(false);
  auto* button = go->AddComponent<CommonButton>();
  std::vector<std::string> calls;
  struct Target {
    std::vector<std::string>* calls;
    void A() { calls->push_back("a"); }
    void B() { calls->push_back("b"); }
  } target{&calls};
  button->AddListener(base::Callback<void()>::Bind(&target, &Target::A));
  button->AddListener(base::Callback<void()>::Bind(&target, &Target::B));
  go->SetActive(true);
  Tap(button);
  // The callback passed here is a new object, so removal has to match by target and method rather
  // than by identity.
  button->RemoveListener(base::Callback<void()>::Bind(&target, &Target::A));
  Tap(button);
  // The first tap gives "a" and "b" in the order they were added; the second gives only "b".
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(ToolkitTest, ANewAnimationStartsFromTheCurrentValueAndDropsTheOldCompletion) {
  auto* animator = root_->AddComponent<ValueAnimator>();
  animator->animationTime = 1.f;
  bool firstDone = false;
  bool secondDone = false;
  animator->Animate(10.f, false, [&] { firstDone = true; });
  // At 60 frames a second this is half of the one-second animation, so the value should be near 5.
  engine_.RunFrames(30);  // half way
  const float reached = animator->value;
  EXPECT_GT(reached, 0.f);
  EXPECT_LT(reached, 10.f);
  animator->Animate(-10.f, false, [&] { secondDone = true; });
  // Taking 5 as the value reached, one frame should give 5 - 15 / 60 = 4.75. A restart from 0
  // would give about -0.17 and one from the old target about 9.67, both far outside the tolerance.
  engine_.Step();
  // Linear from `reached` to -10 over 1 s: one frame in, still near where the first stopped.
  EXPECT_NEAR(animator->value, reached + (-10.f - reached) / 60.f, 0.05f);
  // Runs past the end of the second animation and past the moment the first would have finished,
  // so firstDone staying false shows that its completion was dropped, not merely late.
  engine_.RunFor(1.1);
  EXPECT_FALSE(firstDone);
  EXPECT_TRUE(secondDone);
  EXPECT_FLOAT_EQ(animator->value, -10.f);
}

TEST_F(ToolkitTest, InstantAnimationsCallUpdateThenCompletionAtOnce) {
  auto* animator = root_->AddComponent<ValueAnimator>();
  std::vector<std::string> calls;
  animator->Animate(
      3.f, true, [&] { calls.push_back("complete"); },
      [&](float v) { calls.push_back("update " + std::to_string(static_cast<int>(v))); });
  // No frame has run, so both callbacks were made inside Animate itself.
  EXPECT_EQ(calls, (std::vector<std::string>{"update 3", "complete"}));
  // AnimateFrom jumps at once even with a delay.
  animator->AnimateFrom(7.f, 0.f, 0.5f);
  // Still no frame since the call: the starting value is written immediately, and only the move
  // towards 0 waits for the delay.
  EXPECT_FLOAT_EQ(animator->value, 7.f);
}

TEST_F(ToolkitTest, SwipeComesBackOnlyWhenEveryDisableIsMatched) {
  struct Step {
    bool enable;
    bool expectedEnabled;
    int expectedCount;
  };
  // Two disables bring the count to 2, so a single enable leaves swiping off and the second turns
  // it on. The extra enable stays at 0 instead of reaching -1; otherwise the last disable would
  // only bring the count back to 0.
  const std::vector<Step> steps = {
      {false, false, 1}, {false, false, 2}, {true, false, 1},
      {true, true, 0},   {true, true, 0},   {false, false, 1},
  };
  UC_UpdateSwipeNavigation swipe;
  for (size_t i = 0; i < steps.size(); ++i) {
    swipe.UpdateEnableSwipeNavigation(steps[i].enable);
    EXPECT_EQ(swipe.IsSwipeNavigationEnabled(), steps[i].expectedEnabled) << "step " << i;
    EXPECT_EQ(swipe.TimesDisabled(), steps[i].expectedCount) << "step " << i;
  }
}

TEST_F(ToolkitTest, APresenterWaitsForEveryHideAnimationAndClosesOnce) {
  // The animators must be in place when the presenter wakes: build it asleep.
  engine::GameObject* go = engine_.CreateGameObject("Animated", root_);
  go->SetActive(false);
  auto* animated = go->AddComponent<P_Generic1ButtonPopup>();
  auto* a1 = engine_.CreateGameObject("A1", go)->AddComponent<ManualHideAnimator>();
  auto* a2 = engine_.CreateGameObject("A2", go)->AddComponent<ManualHideAnimator>();
  go->SetActive(true);

  int closes = 0;
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->ButtonCloseCallback = [&closes] { ++closes; };
  animated->Show(params);
  // Showing a presenter switches swiping off, and it comes back at Close rather than when the hide
  // animations end.
  EXPECT_FALSE(SwipeNavigationFlag::EnableSwipeNavigation());
  animated->Close();
  animated->Close();  // a second close does nothing
  // The close callback has run already, before either animation has finished.
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(SwipeNavigationFlag::EnableSwipeNavigation());
  // One entry each: Show did not start these animators, and the second Close did not start them
  // again.
  ASSERT_EQ(a1->pending.size(), 1u);
  ASSERT_EQ(a2->pending.size(), 1u);
  a1->pending[0]();
  // One of the two animations is still pending, so the presenter must not be parked yet.
  EXPECT_FALSE(animated->IsParked());
  a2->pending[0]();
  EXPECT_TRUE(animated->IsParked());
  EXPECT_EQ(animated->Params(), nullptr);
  // Parking has returned the params to the pool although the test still holds a handle, so that
  // handle now refers to an object the pool may hand out again.
  EXPECT_EQ(ObjectPool::ParkedCount<Generic1ButtonPopupParams>(), 1u);
}

TEST_F(ToolkitTest, AHideAnimationThatNeverEndsStillLetsThePresenterGoBack) {
  engine::GameObject* go = engine_.CreateGameObject("Stuck", root_);
  go->SetActive(false);
  auto* popup = go->AddComponent<P_Generic1ButtonPopup>();
  engine_.CreateGameObject("A", go)->AddComponent<ManualHideAnimator>();
  go->SetActive(true);
  popup->Show(ObjectPool::Get<Generic1ButtonPopupParams>());
  // Close works here without any callback; only the buttons and the back key depend on callbacks,
  // as the next test's table shows.
  popup->Close();
  EXPECT_FALSE(popup->IsParked());
  // No completion is called, so the timeout is the only way to park. The extra 0.1 s takes the
  // clock past it.
  engine_.RunFor(AUiPresenterBase::kHideTimeoutSeconds + 0.1);
  EXPECT_TRUE(popup->IsParked());
}

TEST_F(ToolkitTest, OneButtonPopupClosesByItsButtonsAsItsCallbacksSay) {
  struct Case {
    const char* name;
    bool withButton;
    bool withClose;
    const char* pressed;  // "main", "close", "background", "back"
    std::vector<std::string> expectedCalls;
    bool expectedClosed;
  };
  // The main button needs its own callback; it then runs that, runs the close callback if there is
  // one, and closes either way. The close button, the background and the back key all depend on
  // the close callback and do nothing without it.
  const std::vector<Case> cases = {
      {"main runs both", true, true, "main", {"button", "close"}, true},
      {"close runs close only", true, true, "close", {"close"}, true},
      {"background runs close only", true, true, "background", {"close"}, true},
      {"back key runs close only", true, true, "back", {"close"}, true},
      {"no close callback: close button does nothing", true, false, "close", {}, false},
      {"no close callback: back key does nothing", true, false, "back", {}, false},
      {"no close callback: main still closes", true, false, "main", {"button"}, true},
      {"no callbacks: nothing closes it", false, false, "main", {}, false},
  };
  for (const Case& c : cases) {
    P_Generic1ButtonPopup* popup = MakeOneButtonPopup();
    std::vector<std::string> calls;
    auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
    params->Title = "T";
    // An unset callback is also what hides a button, which the checks after Show rely on.
    if (c.withButton) params->ButtonCallback = [&calls] { calls.push_back("button"); };
    if (c.withClose) params->ButtonCloseCallback = [&calls] { calls.push_back("close"); };
    popup->Show(params);
    EXPECT_EQ(popup->ShownTitle(), "T");
    EXPECT_EQ(popup->ButtonShown(), c.withButton) << c.name;
    EXPECT_EQ(popup->CloseShown(), c.withClose) << c.name;
    const std::string pressed = c.pressed;
    if (pressed == "main") Tap(popup->button.Get());
    if (pressed == "close") Tap(popup->buttonClose.Get());
    if (pressed == "background") Tap(popup->backgroundButtonClose.Get());
    if (pressed == "back") popup->OnDeviceBackButtonPressed();
    EXPECT_EQ(calls, c.expectedCalls) << c.name;
    // Checked without running a frame: with no hide animators the popup parks as soon as it
    // closes.
    EXPECT_EQ(popup->IsParked(), c.expectedClosed) << c.name;
  }
}

TEST_F(ToolkitTest, ARecycledPopupNeverFiresTheCallbacksOfAnEarlierShowing) {
  P_Generic1ButtonPopup* popup = MakeOneButtonPopup();
  int first = 0;
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->ButtonCallback = [&first] { ++first; };
  params->ButtonCloseCallback = [] {};
  popup->Show(params);
  // Leaves through the close button, so the first showing's main callback stays unused and the
  // counter is still 0.
  Tap(popup->buttonClose.Get());
  ASSERT_TRUE(popup->IsParked());
  popup->GetGameObject().SetActive(true);
  // These params have no callbacks. The pool may return the object just parked, so recycling must
  // have emptied the params as well as the popup's own handlers.
  popup->Show(ObjectPool::Get<Generic1ButtonPopupParams>());
  Tap(popup->button.Get());
  EXPECT_EQ(first, 0);
}

TEST_F(ToolkitTest, GoToShopLikePopupRunsEachButtonsCallbackThenClose) {
  // Each button gets its own popup, because a press parks it.
  for (int pressed : {1, 2}) {
    engine::GameObject* go = engine_.CreateGameObject("TwoButtons", root_);
    auto* popup = go->AddComponent<P_Generic2ButtonsPopup>();
    popup->button1 = engine_.CreateGameObject("B1", go)->AddComponent<CommonButton>();
    popup->button2 = engine_.CreateGameObject("B2", go)->AddComponent<CommonButton>();
    popup->buttonClose = engine_.CreateGameObject("Close", go)->AddComponent<CommonButton>();
    std::vector<std::string> calls;
    auto params = ObjectPool::Get<Generic2ButtonsPopupParams>();
    params->Button1Callback = [&calls] { calls.push_back("shop"); };
    params->Button2Callback = [&calls] { calls.push_back("cancel"); };
    params->ButtonCloseCallback = [&calls] { calls.push_back("close"); };
    popup->Show(params);
    Tap(pressed == 1 ? popup->button1.Get() : popup->button2.Get());
    // The close button is not pressed; "close" comes second because the chosen button runs the
    // close callback after its own.
    EXPECT_EQ(calls, (std::vector<std::string>{pressed == 1 ? "shop" : "cancel", "close"}));
    EXPECT_TRUE(popup->IsParked());
  }
}

TEST_F(ToolkitTest, PanelsRightButtonKeepsItOpenAndItsLeftButtonCloses) {
  engine::GameObject* go = engine_.CreateGameObject("Panel", root_);
  auto* panel = go->AddComponent<P_Generic2ButtonsPanel>();
  panel->_leftButton = engine_.CreateGameObject("L", go)->AddComponent<CommonButton>();
  panel->_rightButton = engine_.CreateGameObject("R", go)->AddComponent<CommonButton>();
  P_Generic2ButtonsPanel* seen = nullptr;
  int lefts = 0;
  auto params = ObjectPool::Get<Generic2ButtonsPanelParams>();
  params->LeftButtonCallback = [&lefts] { ++lefts; };
  // The right button's callback receives the panel, so the caller can decide whether to close it.
  params->RightButtonCallback = [&seen](P_Generic2ButtonsPanel* p) { seen = p; };
  panel->Show(params);
  Tap(panel->_rightButton.Get());
  EXPECT_EQ(seen, panel);
  EXPECT_TRUE(panel->IsShown());
  // The back key leaves the panel open, so of the three inputs tried here only the left button
  // closes it.
  panel->OnDeviceBackButtonPressed();
  EXPECT_TRUE(panel->IsShown());
  Tap(panel->_leftButton.Get());
  EXPECT_EQ(lefts, 1);
  EXPECT_TRUE(panel->IsParked());
  // Shown again without a left callback: no left button, though the old one is still stored.
  go->SetActive(true);
  auto again = ObjectPool::Get<Generic2ButtonsPanelParams>();
  again->RightButtonCallback = [](P_Generic2ButtonsPanel*) {};
  panel->Show(again);
  EXPECT_FALSE(panel->LeftShown());
  Tap(panel->_leftButton.Get());
  // The count stays at 1: the tap on the left button must not reach the callback of the first
  // showing.
  EXPECT_EQ(lefts, 1);
}

TEST_F(ToolkitTest, ParamsSentToTheErrorContainerGoBackToTheirOwnLayer) {
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->SendToErrorContainer();
  params->Title = "x";
  // Returns the params to the pool directly, without a popup having shown them.
  params->ForceRecycle();
  auto again = ObjectPool::Get<Generic1ButtonPopupParams>();
  // Getting the same object back matters: a new one would pass the two checks below without any
  // reset having taken place.
  EXPECT_EQ(again.get(), params.get());
  EXPECT_EQ(again->Container(), ELayers::GENERIC_POPUP);
  EXPECT_TRUE(again->Title.empty());
}

TEST_F(ToolkitTest, OverlayHidesOneFrameLaterAndIsNotCounted) {
  UIManager* ui = UIManager::Create();
  // The 0.1 s wait below falls inside this fade, and the further 0.3 s takes the clock past its
  // end.
  ui->WaitingToServerScreen()->showAnimationTime = 0.2f;
  ui->ShowWaitingToServerScreen();
  ui->ShowWaitingToServerScreen();
  EXPECT_TRUE(ui->IsWaitingToServerScreenVisible());
  EXPECT_TRUE(ui->WaitingToServerScreen()->BlocksInput());
  // One hide has to undo both calls to show the overlay.
  ui->HideWaitingToServerScreen();
  engine_.RunFor(0.1);
  // Fading out from the alpha the fade-in reached, still visible and blocking.
  EXPECT_TRUE(ui->IsWaitingToServerScreenVisible());
  engine_.RunFor(0.3);
  EXPECT_FALSE(ui->IsWaitingToServerScreenVisible());
  EXPECT_FALSE(ui->WaitingToServerScreen()->BlocksInput());
  EXPECT_FLOAT_EQ(ui->WaitingToServerScreen()->Alpha(), 0.f);

  ui->DisableInput();
  ui->EnableInput();
  // Enabling input takes effect a frame later, so it still reads as disabled until the Step below.
  EXPECT_TRUE(ui->IsInputDisabled());
  engine_.Step();
  EXPECT_FALSE(ui->IsInputDisabled());
}

TEST_F(ToolkitTest, BackKeyGoesToTheNewestOpenPresenterElseAsksToLeave) {
  auto scene = std::make_shared<di::Container>();
  auto bus = std::make_shared<di::SignalBus>();
  bus->DeclareSignal<GoBackHomeSignal>().OptionalSubscriber();
  int leaveAsks = 0;
  bus->Subscribe<GoBackHomeSignal>([&leaveAsks](const GoBackHomeSignal&) { ++leaveAsks; });
  scene->Bind<di::SignalBus>().FromInstance(bus);
  // The bus is reachable only through the containers, so this must be set before the back key can
  // ask to leave.
  Containers::SetProject(scene);

  UIManager* ui = UIManager::Create();
  P_Generic1ButtonPopup* older = MakeOneButtonPopup();
  P_Generic1ButtonPopup* newer = MakeOneButtonPopup();
  for (P_Generic1ButtonPopup* popup : {older, newer}) {
    auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
    // Empty but needed: without a close callback the back key would leave the popup open.
    params->ButtonCloseCallback = [] {};
    popup->Show(params);
    // The order of these calls decides which presenter counts as the newest.
    ui->PresenterOppened(popup);
  }
  ui->InputChecker().StartCheckingInput();

  // While the waiting overlay shows, the key does nothing.
  ui->ShowWaitingToServerScreen();
  DeviceInputChecker::PressBackKey();
  engine_.Step();
  EXPECT_TRUE(newer->IsShown());
  ui->HideWaitingToServerScreen();
  // Gives the overlay time to fade out, since the key is ignored while it shows.
  engine_.RunFor(1.0);

  DeviceInputChecker::PressBackKey();
  engine_.Step();
  EXPECT_FALSE(newer->IsShown());
  // Just one presenter closed, so the press made under the overlay was dropped and not kept for
  // later.
  EXPECT_TRUE(older->IsShown());
  // The closed presenter has left the list, so the next press would go to the older one.
  EXPECT_EQ(ui->OpenedPopUps().size(), 1u);

  // A presenter destroyed with its scene is skipped.
  engine::Destroy(&older->GetGameObject());
  engine_.Step();
  DeviceInputChecker::PressBackKey();
  engine_.Step();
  // With one presenter closed and the other destroyed, nothing is left to take the key, and the
  // signal is sent instead.
  EXPECT_EQ(leaveAsks, 1);
  ui->InputChecker().StopCheckingInput();
  DeviceInputChecker::PressBackKey();
  engine_.Step();
  // Unchanged, because a press is no longer handled once checking has stopped.
  EXPECT_EQ(leaveAsks, 1);
}

}  // namespace
}  // namespace zq
