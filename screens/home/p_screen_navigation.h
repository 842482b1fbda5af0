// P_ScreenNavigation: the home hub's strip of five screens side by side and the camera that
// slides to the active one. Setup loads "Shop_Screen", "Gacha_Screen", "Main_Screen",
// "Squad_Screen" and "LineUp_Screen" from bundle "home_scene" one after another, places screen i
// at (768 + 1536 i, -1024), sets each up and shows the initial one; OnSetupComplete runs once all
// five have reported, then every screen gets OnDataLoaded.
//
//   navigation->OnSetupComplete.Add([] { ... });
//   navigation->Setup(NavBarTaps::Home);
//   navigation->NavigateToScreen(NavBarTaps::Squad, 0);
//
// The camera stands at (2 - screen) x -30 (Shop -60 ... LineUp 60) and moves the screens'
// container with it. A move to the active screen only calls MoveToSection. Every screen that
// began hiding gets OnEndHide when the camera arrives, unless it became active again meanwhile.
// Before another scene loads every screen gets OnSceneExit (back to the pool).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/event.h"
#include "economy/navigation/nav_bar_taps.h"
#include "frame/scenes/e_scene.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "ui/animators/rect_transform_animator.h"
#include "ui/presenters/a_screen.h"

namespace zq {

class P_ScreenNavigation : public engine::Component {
 public:
  static constexpr int kScreenCount = 5;
  static constexpr const char* kBundle = "home_scene";
  static constexpr const char* kScreenNames[kScreenCount] = {
      "Shop_Screen", "Gacha_Screen", "Main_Screen", "Squad_Screen", "LineUp_Screen"};

  static void DescribeFields(engine::FieldList<P_ScreenNavigation>& f) {
    f.Add("container", &P_ScreenNavigation::container)
        .Add("cameraAnimator", &P_ScreenNavigation::cameraAnimator)
        .Add("screenWidth", &P_ScreenNavigation::screenWidth);
  }

  void Setup(NavBarTaps initialScreen);
  void NavigateToScreen(NavBarTaps screen, int32_t sectionIndex);
  // Setup with screens already made and placed (a test's, or a scene that builds its own): the
  // set-up calls and the first show as Setup runs them after its loads.
  void UseScreens(const std::vector<AScreen*>& made, NavBarTaps initialScreen);

  // Where the camera stands for a screen: (2 - screen) x -30.
  static float CameraPositionOf(NavBarTaps screen);
  // The camera's current position (the container's x read back as a camera angle).
  float CameraPosition() const;
  // The container's x for a camera position: the screen at that angle sits at the centre.
  float ContainerXFor(float cameraPosition) const;

  const std::vector<engine::Ref<AScreen>>& Screens() const { return screens; }
  AScreen* ActiveScreen() const { return activeScreen.Get(); }
  const std::vector<engine::Ref<AScreen>>& ScreensToEndHide() const { return screensToEndHide; }

  base::Event<void()> OnSetupComplete;
  engine::Ref<engine::RectTransform> container;
  // Moves the container's anchored x (the camera's axis).
  engine::Ref<RectTransformAnimator> cameraAnimator;
  int32_t screenWidth = 1536;

 protected:
  void OnDestroy() override;

 private:
  void LoadScreen(int index);
  void SetupScreens();
  void OnScreenSetupComplete(uint64_t visit);
  void OnCameraArrived(uint64_t move);
  void MoveCamera(float position, bool instant, uint64_t move);
  void OnBeforeSceneLoadScene(EScene scene);
  void Unsubscribe();

  std::vector<engine::Ref<AScreen>> screens;
  engine::Ref<AScreen> activeScreen;
  std::vector<engine::Ref<AScreen>> screensToEndHide;
  engine::Vector2 screenAnchoredPosition{768.f, -1024.f};
  NavBarTaps initialScreen_ = NavBarTaps::Home;
  int screensToInitialize_ = 0;
  uint64_t visit_ = 0;
  uint64_t move_ = 0;
  bool subscribed_ = false;
};

}  // namespace zq
