// The home hub's strip of screens and its bottom bar, on the fake clock: where the camera stands
// for each screen, the show and hide calls of a quick Home -> Squad -> Home, and which swipes
// change the tab.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/device/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/input.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/home/home_bindings.h"
#include "screens/home/p_nav_bar.h"
#include "screens/home/p_screen_navigation.h"
#include "ui/input/input_helper.h"
#include "ui/navigation/uc_update_swipe_navigation.h"

namespace zq {
namespace {

// Drives two parts of the home hub apart from each other, one fixture for each. The first puts
// P_ScreenNavigation over five recording screens and checks the order of their show and hide calls
// and the camera's position. The second feeds recorded touches to P_NavBar and notes each tab
// change it asks for. Both move time by hand through the test engine, so an animation or a touch
// goes forward only when a test runs frames. This log is shared by every fake screen, so a test
// that compares it must first clear what set-up wrote.
std::vector<std::string> gCalls;

// Writes "name.Event" to the shared log for each call, so one list shows the order across all the
// screens. Only OnBeginShow and OnEndHide pass on to AScreen; the other overrides just record.
class FakeScreen : public AScreen {
 public:
  void Setup(std::function<void()> done) override {
    gCalls.push_back(name + ".Setup");
    // Reports at once, so the navigation's set-up can finish inside UseScreens without any frame
    // being run.
    if (done) done();
  }
  void OnBeginShow(int section) override {
    AScreen::OnBeginShow(section);
    gCalls.push_back(name + ".BeginShow");
  }
  void OnEndShow() override { gCalls.push_back(name + ".EndShow"); }
  void OnBeginHide() override { gCalls.push_back(name + ".BeginHide"); }
  void OnEndHide() override {
    AScreen::OnEndHide();
    gCalls.push_back(name + ".EndHide");
  }
  void MoveToSection(int section) override {
    gCalls.push_back(name + ".Section" + std::to_string(section));
  }
  std::string name;
};

class ScreenNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>();
    engine::GameObject* root = engine_.CreateGameObject("Screens");
    root->AddComponent<engine::RectTransform>();
    engine::GameObject* strip = engine::CreateGameObject("Strip", root);
    nav_ = root->AddComponent<P_ScreenNavigation>();
    nav_->container = strip->AddComponent<engine::RectTransform>();
    auto* animator = strip->AddComponent<RectTransformAnimator>();
    animator->rectTransform = nav_->container;
    // The camera moves by animating the strip's anchored X over time, which is why the tests run
    // the clock before they read its final position.
    animator->propertyToAnimate = RectTransformAnimator::EProprietyToAnimate::ANCHORED_POSITION_X;
    nav_->cameraAnimator = animator;
    // The order must match the values of NavBarTaps, because the camera test uses the enum value
    // as an index into Screens(): Shop is 0 and Home is 2.
    const char* names[] = {"Shop", "Market", "Home", "Squad", "LineUp"};
    std::vector<AScreen*> screens;
    for (const char* name : names) {
      engine::GameObject* object = engine::CreateGameObject(name, strip);
      object->AddComponent<engine::RectTransform>();
      auto* screen = object->AddComponent<FakeScreen>();
      screen->name = name;
      screens.push_back(screen);
    }
    // Subscribed before UseScreens, since the fake screens complete at once and a handler added
    // afterwards could miss the event.
    nav_->OnSetupComplete.Add([this] { ++setupCompleted_; });
    nav_->UseScreens(screens, NavBarTaps::Home);
  }
  void TearDown() override { UniqueInstanceLocator::ClearAll(); }

  engine::TestEngine engine_;
  P_ScreenNavigation* nav_ = nullptr;
  int setupCompleted_ = 0;
};

TEST_F(ScreenNavigationTest, TheCameraStandsAtEachScreensPosition) {
  EXPECT_EQ(setupCompleted_, 1);
  EXPECT_FLOAT_EQ(nav_->CameraPosition(), 0.f);
  struct Case {
    NavBarTaps screen;
    float camera;
  };
  // Neighbouring screens stand 30 apart with Home at 0, so the position is (index - 2) * 30: Shop
  // gives (0 - 2) * 30 = -60 and LineUp (4 - 2) * 30 = 60. Home comes last because the camera
  // starts there, and only a return from LineUp makes it move.
  const Case cases[] = {{NavBarTaps::Shop, -60.f},
                        {NavBarTaps::Market, -30.f},
                        {NavBarTaps::Squad, 30.f},
                        {NavBarTaps::LineUp, 60.f},
                        {NavBarTaps::Home, 0.f}};
  for (const Case& c : cases) {
    nav_->NavigateToScreen(c.screen, 0);
    // Long enough for the move to finish, so that each case starts from a camera at rest.
    engine_.RunFor(1.0);
    EXPECT_NEAR(nav_->CameraPosition(), c.camera, 0.01f) << static_cast<int>(c.screen);
    EXPECT_FLOAT_EQ(P_ScreenNavigation::CameraPositionOf(c.screen), c.camera);
    EXPECT_EQ(nav_->ActiveScreen(), nav_->Screens()[static_cast<size_t>(c.screen)].Get());
  }
}

TEST_F(ScreenNavigationTest, HomeToSquadToHomeQuicklyEndsOnlySquadsHide) {
  // Drops the calls logged while the fixture set the screens up.
  gCalls.clear();
  nav_->NavigateToScreen(NavBarTaps::Squad, 0);
  engine_.RunFor(0.05);  // the camera is still on its way
  nav_->NavigateToScreen(NavBarTaps::Home, 0);
  // Squad has begun to hide and waits for the camera to arrive. Home was also hiding, but coming
  // back to it takes it off this list.
  EXPECT_EQ(nav_->ScreensToEndHide().size(), 1u);
  engine_.RunFor(1.0);
  // Two calls are absent on purpose: Squad.EndShow, because its show was cut short, and
  // Home.EndHide, because Home was shown again before its hide could end.
  EXPECT_EQ(gCalls,
            (std::vector<std::string>{"Home.BeginHide", "Squad.BeginShow", "Squad.BeginHide",
                                      "Home.BeginShow", "Home.EndShow", "Squad.EndHide"}));
  EXPECT_TRUE(nav_->ScreensToEndHide().empty());
  // A move to the active screen with a section only moves to the section.
  gCalls.clear();
  nav_->NavigateToScreen(NavBarTaps::Home, 2);
  engine_.RunFor(1.0);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Home.Section2"}));
}

class NavBarSwipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The swipe limits are shares of the screen size, so the size is fixed here to make the
    // distances in the cases exact.
    engine::Device::SetScreen(1080, 1920, 0);
    engine::Input::Reset();
    InputHelper::RegisterBuilder();
    // The tests fetch this use case by its interface through GetRegisteredClass, so its builder
    // has to be registered first.
    UC_UpdateSwipeNavigation::RegisterBuilder();
    UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>();
    engine::GameObject* root = engine_.CreateGameObject("NavBar");
    root->AddComponent<engine::RectTransform>();
    bar_ = root->AddComponent<P_NavBar>();
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* tab = engine::CreateGameObject("Tab" + std::to_string(i), root);
      tab->AddComponent<engine::RectTransform>();
      bar_->tabs.emplace_back(tab->AddComponent<P_NavTab>());
    }
    bar_->Setup(
        NavBarTaps::Home, [] {},
        [this](NavBarTaps tab, int32_t) {
          // Notes the request and then selects the tab, as the bar's owner would. So changes_
          // counts the requests, while LastTabSelected() tells where the bar ended up.
          changes_.push_back(static_cast<int>(tab));
          bar_->SelectTab(tab);
        });
  }
  void TearDown() override {
    // The bar is recycled while the shared instances still exist; ClearAll comes after it.
    bar_->OnRecycled();
    UniqueInstanceLocator::ClearAll();
    // Input is static, so touches left in it would reach the next test.
    engine::Input::Reset();
  }
  // One finger (or two) from the centre by (dx, dy), each phase on its own frame.
  void Swipe(float dx, float dy, int fingers = 1) {
    const engine::Vector2 from{540, 960};
    for (int f = 0; f < fingers; ++f) {
      // The finger's number is its touch id, and the fingers start 10 points apart.
      engine::Input::RecordTouch({f, {from.x + f * 10, from.y}, {}, engine::TouchPhase::Began});
    }
    engine_.Tick(1 / 60.f);
    for (int f = 0; f < fingers; ++f) {
      engine::Input::RecordTouch(
          {f, {from.x + dx + f * 10, from.y + dy}, {}, engine::TouchPhase::Ended});
    }
    engine_.Tick(1 / 60.f);
    // One more frame after the lift, so that a change which comes a frame late is still seen by
    // the checks.
    engine_.Tick(1 / 60.f);
  }

  engine::TestEngine engine_;
  P_NavBar* bar_ = nullptr;
  std::vector<int> changes_;
};

TEST_F(NavBarSwipeTest, OnlyAOneFingerHorizontalSwipeMovesToTheNeighbourTab) {
  // 15 % of 1080 is 162 points of travel, 10 % of 1920 is 192 points of drift.
  struct Case {
    const char* name;
    int fingers;
    float dx;
    float dy;
    bool enabled;
    int expected;  // the tab after the swipe, from Home (2)
  };
  // The limits are tested at their edges: a travel of exactly 162 is still too short, and a drift
  // of 193 is one point over the 192 allowed. The drift of 50 in the second case is within it.
  const Case cases[] = {
      {"left swipe goes right", 1, -400, 0, true, 3},
      {"right swipe goes left", 1, 400, 50, true, 1},
      {"two fingers", 2, -400, 0, true, 2},
      {"too much drift", 1, -400, 193, true, 2},
      {"too short", 1, -162, 0, true, 2},
      {"swiping off", 1, -400, 0, false, 2},
  };
  auto swipe = UniqueInstanceLocator::GetRegisteredClass<IUC_UpdateSwipeNavigation>();
  for (const Case& c : cases) {
    bar_->SelectTab(NavBarTaps::Home);
    // Cleared after the return to Home, so that only what the swipe causes is counted.
    changes_.clear();
    swipe->UpdateEnableSwipeNavigation(c.enabled);
    Swipe(c.dx, c.dy, c.fingers);
    EXPECT_EQ(static_cast<int>(bar_->LastTabSelected()), c.expected) << c.name;
    EXPECT_EQ(changes_.size(), c.expected == 2 ? 0u : 1u) << c.name;
    // The last case leaves swiping off, so it is turned on again here.
    swipe->UpdateEnableSwipeNavigation(true);
  }
}

TEST_F(NavBarSwipeTest, SwipesPastTheEndsAndRepeatedTabsChangeNothing) {
  bar_->OnTabClicked(NavBarTaps::LineUp);
  // The click on LineUp was itself logged as a change.
  changes_.clear();
  Swipe(-400, 0);
  EXPECT_TRUE(changes_.empty());
  bar_->OnTabClicked(NavBarTaps::LineUp);
  EXPECT_TRUE(changes_.empty());
  bar_->OnTabClicked(NavBarTaps::Shop);
  Swipe(400, 0);
  // The single entry is the click on Shop; the right swipe from the first tab adds nothing.
  EXPECT_EQ(changes_, (std::vector<int>{0}));
}

TEST_F(NavBarSwipeTest, ASwipeCutByASwipeSwitchChangesNothing) {
  engine::Input::RecordTouch({0, {540, 960}, {}, engine::TouchPhase::Began});
  engine_.Tick(1 / 60.f);
  auto swipe = UniqueInstanceLocator::GetRegisteredClass<IUC_UpdateSwipeNavigation>();
  // Off and on again with no frame between, so the switching itself must drop the swipe under way.
  // The finger then travels 400 points to the left, which would otherwise move to the next tab.
  swipe->UpdateEnableSwipeNavigation(false);
  swipe->UpdateEnableSwipeNavigation(true);
  engine::Input::RecordTouch({0, {140, 960}, {}, engine::TouchPhase::Ended});
  engine_.Tick(1 / 60.f);
  engine_.Tick(1 / 60.f);
  EXPECT_TRUE(changes_.empty());
}

}  // namespace
}  // namespace zq
