/*
 * Turns tab values into container positions and wraps each camera move in the screens' show and
 * hide calls. Setup and UseScreens both end in SetupScreens; after that NavigateToScreen begins a
 * change and OnCameraArrived ends it. Two counters keep late callbacks out: visit_ grows with each
 * set-up and each scene exit, move_ with each camera move, and a callback holding an older number
 * returns without effect.
 */
#include "screens/home/p_screen_navigation.h"

#include <algorithm>

#include "backend/assets/uc_load_asset.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/scenes/i_scene_loader.h"
#include "screens/home/home_ui.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {

// Index 3 gives (2 - 3) x -30 = 30, index 2 gives 0; each step to the right adds 30.
float P_ScreenNavigation::CameraPositionOf(NavBarTaps screen) {
  return static_cast<float>(2 - static_cast<int32_t>(screen)) * -30.f;
}

float P_ScreenNavigation::ContainerXFor(float cameraPosition) const {
  // Camera -60 (Shop) shows screen 0: the screen at 768 + 1536 i comes to the parent's centre.
  const float index = cameraPosition / 30.f + 2.f;
  // Camera 30 gives index 3 and x = -(768 + 1536 x 3) = -5376, which cancels the 5376 at which
  // screen 3 was placed.
  return -(768.f + static_cast<float>(screenWidth) * index);
}

float P_ScreenNavigation::CameraPosition() const {
  if (!container) return 0.f;
  const float x = container->AnchoredPosition().x;
  // The inverse of ContainerXFor: x = -5376 gives (5376 - 768) / 1536 x 30 - 60 = 30. Change both
  // together.
  return (-x - 768.f) / static_cast<float>(screenWidth) * 30.f - 60.f;
}

void P_ScreenNavigation::Setup(NavBarTaps initialScreen) {
  screens.clear();
  screensToEndHide.clear();
  activeScreen.Reset();
  initialScreen_ = initialScreen;
  screenAnchoredPosition = {768.f, -1024.f};
  ++visit_;
  LoadScreen(0);
}

// The order of made must be the tab order, because screens are looked up by the tab's value.
void P_ScreenNavigation::UseScreens(const std::vector<AScreen*>& made, NavBarTaps initialScreen) {
  screens.clear();
  screensToEndHide.clear();
  activeScreen.Reset();
  initialScreen_ = initialScreen;
  ++visit_;
  for (AScreen* screen : made) screens.emplace_back(screen);
  SetupScreens();
}

// Each success loads the next index, so screens fills in tab order and screens[i] matches
// kScreenNames[i]. Index 5 ends the chain.
void P_ScreenNavigation::LoadScreen(int index) {
  if (index >= kScreenCount) {
    SetupScreens();
    return;
  }
  const uint64_t visit = visit_;
  engine::Ref<P_ScreenNavigation> self(this);
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<AScreen>(kBundle, kScreenNames[index], LoadingAssetType::Synchronous)
      .OnSuccess([self, visit, index](const std::shared_ptr<AScreen>& prefab) {
        // A load that ends after a newer set-up or a scene exit must not add its screen to the
        // current list.
        if (!self || self->visit_ != visit) return;
        engine::GameObject* parent =
            self->container ? &self->container->GetGameObject() : &self->GetGameObject();
        AScreen* screen = ObjectPool::Get<AScreen>(*prefab, parent, false);
        // The chain stops here: SetupScreens does not run with a screen missing.
        if (!screen) {
          GeneralUtils::DefaultFatalErrorHandler(ZqError(
              ZqErrorCode::AssetNotFoundInBundle,
              std::string("The home screen ") + kScreenNames[index] + " could not be made"));
          return;
        }
        screen->SetAnchoredPosition(self->screenAnchoredPosition);
        self->screens.emplace_back(screen);
        self->screenAnchoredPosition.x += static_cast<float>(self->screenWidth);
        self->LoadScreen(index + 1);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_ScreenNavigation::SetupScreens() {
  const auto initial = static_cast<size_t>(initialScreen_);
  // A negative tab value becomes a huge size_t, so this one test covers both ends; out of range
  // leaves no active screen.
  activeScreen = initial < screens.size() ? screens[initial] : engine::Ref<AScreen>();
  MoveCamera(CameraPositionOf(initialScreen_), /*instant=*/true, ++move_);
  // Setup can run again on the same component; the flag keeps the handler from being added twice.
  if (!subscribed_) {
    if (auto loader = home::SceneLoader()) {
      loader->AddOnBeforeSceneLoad(
          base::Callback<void(EScene)>::Bind(this, &P_ScreenNavigation::OnBeforeSceneLoadScene));
      subscribed_ = true;
    }
  }
  // Set before the loop, since a screen may report from inside its own Setup and the count must
  // already be there.
  screensToInitialize_ = static_cast<int>(screens.size());
  const uint64_t visit = visit_;
  engine::Ref<P_ScreenNavigation> self(this);
  // A copy: a screen's set-up may report at once.
  std::vector<engine::Ref<AScreen>> list = screens;
  for (size_t i = 0; i < list.size(); ++i) {
    AScreen* screen = list[i].Get();
    if (!screen) continue;
    screen->Setup([self, visit] {
      if (self) self->OnScreenSetupComplete(visit);
    });
    // The instant camera move reports no arrival, so both halves of the show or hide are called
    // here.
    if (i == initial) {
      screen->OnBeginShow(0);
      screen->OnEndShow();
    } else {
      screen->OnBeginHide();
      screen->OnEndHide();
    }
  }
  if (activeScreen) UIManager::OnScreenChanged(kScreenNames[initial], true);
}

void P_ScreenNavigation::OnScreenSetupComplete(uint64_t visit) {
  if (visit != visit_) return;
  // With five screens, four reports return here and the fifth goes on.
  if (--screensToInitialize_ > 0) return;
  OnSetupComplete.Raise();
  std::vector<engine::Ref<AScreen>> list = screens;
  for (auto& screen : list) {
    if (screen) screen->OnDataLoaded();
  }
}

void P_ScreenNavigation::NavigateToScreen(NavBarTaps screen, int32_t sectionIndex) {
  const auto index = static_cast<size_t>(screen);
  if (!IsNavBarScreen(static_cast<int32_t>(screen)) || index >= screens.size() || !screens[index]) {
    LoggerUtil::LogWarning(LoggerTags::Navigation, "No home screen {0} to go to",
                           static_cast<int32_t>(screen));
    return;
  }
  engine::Ref<AScreen> target = screens[index];
  if (target.Get() == activeScreen.Get()) {
    target->MoveToSection(sectionIndex);
    return;
  }
  // Going Home, Squad and back Home before the camera arrives leaves the list as Home, then Home
  // and Squad, then Squad alone: the erase below takes out the new target, so it gets no OnEndHide
  // while visible.
  if (activeScreen) {
    activeScreen->OnBeginHide();
    screensToEndHide.push_back(activeScreen);
  }
  activeScreen = target;
  target->OnBeginShow(sectionIndex);
  screensToEndHide.erase(
      std::remove_if(screensToEndHide.begin(), screensToEndHide.end(),
                     [&](const engine::Ref<AScreen>& s) { return s.Get() == target.Get(); }),
      screensToEndHide.end());
  // Last, because without an animator the arrival runs inside this call and reads activeScreen and
  // screensToEndHide.
  MoveCamera(CameraPositionOf(screen), /*instant=*/false, ++move_);
}

void P_ScreenNavigation::MoveCamera(float position, bool instant, uint64_t move) {
  const float x = ContainerXFor(position);
  engine::Ref<P_ScreenNavigation> self(this);
  auto arrived = [self, move] {
    if (self) self->OnCameraArrived(move);
  };
  if (cameraAnimator && !instant) {
    cameraAnimator->Animate(x, false, arrived);
    return;
  }
  // Reached for an instant move or when there is no animator; just the second counts as an
  // arrival.
  if (container) container->SetAnchoredPosition({x, container->AnchoredPosition().y});
  if (!instant) arrived();
}

void P_ScreenNavigation::OnCameraArrived(uint64_t move) {
  // A later move takes over the hides that began before it.
  if (move != move_) return;
  if (activeScreen) activeScreen->OnEndShow();
  // Taken out first, so a screen that navigates from its OnEndHide adds to a fresh list.
  std::vector<engine::Ref<AScreen>> hiding = std::move(screensToEndHide);
  screensToEndHide.clear();
  for (auto& screen : hiding) {
    if (screen) screen->OnEndHide();
  }
  for (int i = 0; i < kScreenCount && i < static_cast<int>(screens.size()); ++i) {
    if (screens[i].Get() == activeScreen.Get()) UIManager::OnScreenChanged(kScreenNames[i], true);
  }
}

void P_ScreenNavigation::OnBeforeSceneLoadScene(EScene) {
  Unsubscribe();
  // Drops loads and set-up reports still under way. A camera still moving needs no such step: its
  // arrival finds no active screen and empty lists.
  ++visit_;
  std::vector<engine::Ref<AScreen>> list = std::move(screens);
  screens.clear();
  screensToEndHide.clear();
  activeScreen.Reset();
  for (auto& screen : list) {
    if (screen) screen->OnSceneExit();
  }
}

void P_ScreenNavigation::Unsubscribe() {
  if (!subscribed_) return;
  if (auto loader = home::SceneLoader()) {
    loader->RemoveOnBeforeSceneLoad(
        base::Callback<void(EScene)>::Bind(this, &P_ScreenNavigation::OnBeforeSceneLoadScene));
  }
  subscribed_ = false;
}

// Covers a component destroyed without a scene load, which would leave the loader a handler bound
// to it.
void P_ScreenNavigation::OnDestroy() {
  Unsubscribe();
}

}  // namespace zq
