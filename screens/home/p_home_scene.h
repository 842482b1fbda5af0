// P_HomeScene: the Home scene's script. Initialize builds the hub (the scene's layout from
// "home_scene"/"HomeScene", the header, the bottom bar and the five screens) and keeps the loading
// screen up until the header, the bar, the screens and the tutorial have each reported ready, in
// any order. Meanwhile it runs, in order: the result of the match that just ended (the scene
// parameter, by match type), then the pending chain: a match left running on the server (the
// resume popup, and nothing further), a pending reward, a deep link with the rate-the-app offer,
// the forced announcements.
//
//   home->GoToScreen(NavBarTaps::Squad, 0);   // every screen change goes through here
//
// It also answers the back key with nothing open (the leave-game popup), shows and hides the
// bottom bar on BottomNavBarSignal, and leaves cleanly before another scene loads.
//
// P_HomeScreenBackground: the scene's two-layer background that cross-fades between the regular
// and the second look (the squad screen's).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "economy/navigation/i_home_screen_navigation.h"
#include "economy/navigation/nav_bar_taps.h"
#include "frame/locator/i_unique_instance.h"
#include "frame/scenes/a_scene_script.h"
#include "frame/scenes/e_scene.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "records/match_records.h"
#include "screens/home/p_home_header.h"
#include "screens/home/p_nav_bar.h"
#include "screens/home/p_screen_navigation.h"
#include "ui/animators/canvas_group_animator.h"
#include "ui/manager/i_tutorial_manager.h"
#include "ui/popups/close_app_on_back_key.h"

namespace zq {

class P_HomeScreenBackground : public engine::Component {
 public:
  enum class EBackground : int32_t { REGULAR = 0, SECOND = 1 };

  static void DescribeFields(engine::FieldList<P_HomeScreenBackground>& f) {
    f.Add("regularAnimator", &P_HomeScreenBackground::regularAnimator)
        .Add("secondAnimator", &P_HomeScreenBackground::secondAnimator);
  }
  void SetBackground(EBackground background, bool instant);

  engine::Ref<CanvasGroupAnimator> regularAnimator;
  engine::Ref<CanvasGroupAnimator> secondAnimator;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnBeforeSceneLoad(EScene scene);
  bool registered_ = false;
};

// The Home scene's layout (from its template): where the header, the bar and the screens go.
class HomeSceneLayout : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<HomeSceneLayout>& f) {
    f.Add("headerContainer", &HomeSceneLayout::headerContainer)
        .Add("navBarContainer", &HomeSceneLayout::navBarContainer)
        .Add("screenNavigation", &HomeSceneLayout::screenNavigation)
        .Add("background", &HomeSceneLayout::background);
  }
  engine::Ref<engine::GameObject> headerContainer;
  engine::Ref<engine::GameObject> navBarContainer;
  engine::Ref<P_ScreenNavigation> screenNavigation;
  engine::Ref<P_HomeScreenBackground> background;
};

class P_HomeScene : public ASceneScript, public IHomeScreenNavigation, public IUniqueInstance {
 public:
  void Clear() override {}
  static constexpr const char* kBundle = "home_scene";
  static constexpr int32_t kElementsToInitialize = 4;

  void Initialize(std::function<void()> pOnComplete) override;
  void GoToScreen(NavBarTaps screen, int32_t sectionIndex) override;
  void ShowNavBar();
  void HideNavBar();
  void SetHeaderButtonsInteractable(bool interactable);
  // Runs the catalogue unit-power tool (development builds only; nothing in the game calls it).
  void Calculate_ServerConfig_FakePlayersConfig();

  bool Reached() const { return reached_; }
  bool IsReady() const { return ready_; }
  int32_t ElementsToInitialize() const { return elementsToInitialize; }
  P_HomeHeader* Header() const { return header.Get(); }
  P_NavBar* NavBar() const { return navBar.Get(); }
  P_ScreenNavigation* ScreenNavigation() const { return screenNavigation.Get(); }
  // Counts one ready report (header, bar, screens or tutorial).
  void OnElementInitialized(uint64_t visit);
  // What Home does on arrival once its parts are loading: the result of the match it came back
  // from (if any), then a match left unfinished (its resume popup ends the chain), the pending
  // reward, the deep link and the rate popup, and the forced announcements last.
  void RunStartChain(const std::optional<Server::EndMatchResponse>& result);

  NavBarTaps initalScreen = NavBarTaps::Home;
  engine::Ref<engine::GameObject> headerContainer;
  engine::Ref<engine::GameObject> navBarContainer;
  engine::Ref<P_ScreenNavigation> screenNavigation;

 protected:
  void OnDestroy() override;

 private:
  void BuildLayout();
  void LoadHeader();
  void LoadNavBar();
  void HandleMatchResult(const Server::EndMatchResponse& response);
  void CheckPendingMatch();
  void CheckPendingReward();
  void CheckDeepLink();
  void ShowForcedAnnouncements();
  void ShowResumePopup();
  void ResumeMatch();
  void OnBeforeSceneLoad(EScene scene);
  void Leave();

  engine::Ref<P_HomeHeader> header;
  engine::Ref<P_NavBar> navBar;
  engine::Ref<P_HomeScreenBackground> background_;
  int32_t elementsToInitialize = 0;
  std::optional<Server::MatchInfo> matchInfo;
  std::unique_ptr<CloseAppOnBackKey> closeApp_;
  std::shared_ptr<di::SignalBus> bus_;
  di::SignalSubscription navBarSignal_;
  base::Callback<void()> onSetupComplete_;
  uint64_t visit_ = 0;
  // The visit whose tutorial set-up is awaited (0: none), and the manager it was asked of.
  void OnTutorialSetupCompleted();
  void StopWaitingForTutorial();
  uint64_t tutorialVisit_ = 0;
  std::shared_ptr<ITutorialManager> tutorial_;
  bool reached_ = false;
  bool ready_ = false;
  bool subscribed_ = false;
};

}  // namespace zq
