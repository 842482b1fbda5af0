// Home-screen navigation and the swipe-navigation subscription.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "economy/navigation/i_home_screen_navigation.h"
#include "economy/navigation/uc_home_navigate_to_screen.h"
#include "economy/navigation/uc_navigation_subscription.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/di/container.h"
#include "platform/engine/test_engine.h"
#include "tests/frame/utils/log_lines.h"
#include "ui/buttons/common_button.h"
#include "ui/manager/ui_manager.h"
#include "ui/navigation/uc_update_swipe_navigation.h"
#include "ui/popups/p_generic1_button_popup.h"

namespace zq {
namespace {

// Keeps the arguments of each call in order, so a test can check how often the home screen was
// asked to move as well as where to.
class RecordingHome : public IHomeScreenNavigation {
 public:
  void GoToScreen(NavBarTaps screen, int32_t sectionIndex) override {
    calls.emplace_back(screen, sectionIndex);
  }
  std::vector<std::pair<NavBarTaps, int32_t>> calls;
};

class NavigationUseCasesTest : public ::testing::Test {
 protected:
  // The recorder goes into the project container before any test navigates, because the use case
  // is not handed a home screen and has to find one there. The swipe builder is registered first
  // for the same kind of reason: the last test looks that class up by its interface.
  void SetUp() override {
    UC_UpdateSwipeNavigation::RegisterBuilder();
    auto project = std::make_shared<di::Container>();
    project->Bind<IHomeScreenNavigation>().FromInstance(home_);
    Containers::SetProject(project);
    root_ = engine_.CreateGameObject("Root");
  }
  // All of this is reached through static calls and outlives a single test. The swipe test ends
  // with swiping switched off, so the flag is put back on for whatever runs next.
  void TearDown() override {
    SwipeNavigationFlag::SetEnableSwipeNavigation(true);
    ObjectPool::Clear();
    UniqueInstanceLocator::ClearAll();
    Containers::Reset();
  }

  // An open one-button popup, known to the UI manager.
  P_Generic1ButtonPopup* OpenPopup(UIManager* ui) {
    engine::GameObject* go = engine_.CreateGameObject("Popup", root_);
    auto* popup = go->AddComponent<P_Generic1ButtonPopup>();
    // The popup is assembled in code, so its three button fields are filled by hand before Show is
    // called.
    popup->button = engine_.CreateGameObject("Button", go)->AddComponent<CommonButton>();
    popup->buttonClose = engine_.CreateGameObject("Close", go)->AddComponent<CommonButton>();
    popup->backgroundButtonClose =
        engine_.CreateGameObject("Background", go)->AddComponent<CommonButton>();
    auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
    params->ButtonCloseCallback = [] {};
    popup->Show(params);
    // Show only gets the parameters. This call is what tells the manager about the popup, so that
    // closing popups through the manager can reach it.
    ui->PresenterOppened(popup);
    return popup;
  }

  // Declared first and therefore destroyed last, after TearDown has run and the other members are
  // gone.
  engine::TestEngine engine_;
  engine::GameObject* root_ = nullptr;
  std::shared_ptr<RecordingHome> home_ = std::make_shared<RecordingHome>();
};

TEST_F(NavigationUseCasesTest, NavigatesToTheScreenClosingPopupsOnlyWhenAsked) {
  UIManager* ui = UIManager::Create();
  struct Case {
    NavBarTaps screen;
    int32_t section;
    bool closeAll;
  };
  // Two rows keep the popup and two close it, and the sections 2 and 1 show that the index is
  // passed on and not replaced by 0.
  for (const Case& c : {Case{NavBarTaps::Squad, 0, false}, Case{NavBarTaps::Shop, 2, true},
                        Case{NavBarTaps::LineUp, 1, false}, Case{NavBarTaps::Home, 0, true}}) {
    // Cleared in each round, so that the count of exactly one below belongs to this case alone.
    home_->calls.clear();
    P_Generic1ButtonPopup* popup = OpenPopup(ui);
    ObjectPool::Get<UC_HomeNavigateToScreen>()->NavigateTo(static_cast<int32_t>(c.screen),
                                                           c.section, c.closeAll);
    // The popup is looked at after a second of engine time, so the check does not depend on
    // closing being immediate.
    engine_.RunFor(1.0);
    ASSERT_EQ(home_->calls.size(), 1u) << static_cast<int>(c.screen);
    EXPECT_EQ(home_->calls[0].first, c.screen);
    EXPECT_EQ(home_->calls[0].second, c.section);
    // For Squad closeAll is false, so the popup must still be shown; for Shop it is true, so it
    // must be gone.
    EXPECT_EQ(popup->IsShown(), !c.closeAll) << static_cast<int>(c.screen);
    // The rows that keep their popup close it here, so the next round does not start with an old
    // one still open.
    if (popup->IsShown()) ui->ClosePopUps();
    engine_.RunFor(1.0);
  }
}

TEST_F(NavigationUseCasesTest, AnIndexThatNamesNoScreenChangesNothing) {
  testing_support::LogLines log;
  UIManager* ui = UIManager::Create();
  P_Generic1ButtonPopup* popup = OpenPopup(ui);
  // The values lie below zero, at 5 and far beyond it. closeAll is true on purpose: the popup
  // staying open proves that a bad index is refused before any popup is closed.
  for (int32_t bad : {-1, 5, 1 << 30}) {
    ObjectPool::Get<UC_HomeNavigateToScreen>()->NavigateTo(bad, 0, true);
  }
  engine_.RunFor(1.0);
  EXPECT_TRUE(home_->calls.empty());
  EXPECT_TRUE(popup->IsShown());
  EXPECT_TRUE(log.Contains("No home screen with index 5"));
}

TEST_F(NavigationUseCasesTest, WithoutAHomeSceneNothingMoves) {
  testing_support::LogLines log;
  // An empty container replaces the one from SetUp. The recorder is still alive in the fixture but
  // no longer bound, so the use case finds no home screen.
  Containers::SetProject(std::make_shared<di::Container>());
  ObjectPool::Get<UC_HomeNavigateToScreen>()->NavigateTo(static_cast<int32_t>(NavBarTaps::Squad), 0,
                                                         false);
  EXPECT_TRUE(home_->calls.empty());
  EXPECT_TRUE(log.Contains("No home scene"));
}

TEST_F(NavigationUseCasesTest, SwipeSwitchReachesSubscribersUntilTheyLeave) {
  std::vector<bool> seen;
  // Kept in a named variable because the same handler has to be given to both Subscribe and
  // UnSubscribe.
  UC_NavigationSubscription::Handler record = [&seen](bool on) { seen.push_back(on); };
  ObjectPool::Get<UC_NavigationSubscription>()->Subscribe(record);
  auto swipe = UniqueInstanceLocator::GetRegisteredClass<IUC_UpdateSwipeNavigation>();
  swipe->UpdateEnableSwipeNavigation(false);
  swipe->UpdateEnableSwipeNavigation(true);
  ObjectPool::Get<UC_NavigationSubscription>()->UnSubscribe(record);
  // Comes after the handler has left. If it were still subscribed, the list would be false, true,
  // false.
  swipe->UpdateEnableSwipeNavigation(false);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace zq
