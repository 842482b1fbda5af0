// P_NavTab, P_NavBar: the Home scene's bottom bar. One tab per home screen (a tab's index is its
// NavBarTaps value); a tap on a tab, or a horizontal one-finger swipe anywhere on the screen,
// asks the bar's handler (P_HomeScene::GoToScreen) to change screen. Leaving the squad tab
// completes the "Unit" claims first.
//
//   bar->Setup(NavBarTaps::Home, [] { ready(); }, [home](NavBarTaps tab, int32_t section) {
//     home->GoToScreen(tab, section);
//   });
//
// SelectTab only changes which tab looks selected (and fires OnTabSelectedSignal); it never
// navigates. A swipe is valid with one finger, a vertical drift of at most
// percentageOfHeightScreenAllowedToSwipe of the screen height and a horizontal travel of more
// than percentageOfWidthScreenToSwipe of its width; it goes to the neighbour tab (a finger moving
// right goes left), so a swipe past the first or last tab does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "economy/navigation/nav_bar_taps.h"
#include "frame/callbacks/i_updatable.h"
#include "frame/pool/poolable_component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/timeline.h"
#include "ui/buttons/common_button.h"

namespace zq {

class P_NavTab : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_NavTab>& f) {
    f.Add("button", &P_NavTab::button)
        .Add("background", &P_NavTab::background)
        .Add("label", &P_NavTab::label)
        .Add("icon", &P_NavTab::icon)
        .Add("normalBackground", &P_NavTab::normalBackground)
        .Add("selectedBackground", &P_NavTab::selectedBackground)
        .Add("normalFontColor", &P_NavTab::normalFontColor)
        .Add("selectedFontColor", &P_NavTab::selectedFontColor)
        .Add("normalIcon", &P_NavTab::normalIcon)
        .Add("selectedIcon", &P_NavTab::selectedIcon)
        .Add("callToActionComponent", &P_NavTab::callToActionComponent);
  }

  void Setup(NavBarTaps id, std::function<void(NavBarTaps)> onTabClicked);
  void Select();
  void Deselect();
  bool IsSelected() const { return selected_; }
  NavBarTaps TabId() const { return tabId_; }

  engine::Ref<CommonButton> button;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Label> label;
  engine::Ref<engine::Image> icon;
  engine::Color normalBackground = engine::Color::White();
  engine::Color selectedBackground = engine::Color::White();
  engine::Color normalFontColor = engine::Color::White();
  engine::Color selectedFontColor = engine::Color::White();
  engine::Color normalIcon = engine::Color::White();
  engine::Color selectedIcon = engine::Color::White();
  // Shown while the tab is not selected (a highlight that calls the player to it); optional.
  engine::Ref<engine::GameObject> callToActionComponent;

 private:
  void OnClicked();

  NavBarTaps tabId_ = NavBarTaps::None;
  std::function<void(NavBarTaps)> onTabClicked_;
  bool selected_ = false;
};

class P_NavBar : public PoolableComponent, public IUpdatable {
 public:
  using TabChanged = std::function<void(NavBarTaps, int32_t)>;

  static void DescribeFields(engine::FieldList<P_NavBar>& f) {
    f.Add("tabs", &P_NavBar::tabs)
        .Add("percentageOfWidthScreenToSwipe", &P_NavBar::percentageOfWidthScreenToSwipe)
        .Add("percentageOfHeightScreenAllowedToSwipe",
             &P_NavBar::percentageOfHeightScreenAllowedToSwipe)
        .Add("showBarPlayableDirector", &P_NavBar::showBarPlayableDirector)
        .Add("hideBarPlayableDirector", &P_NavBar::hideBarPlayableDirector);
  }

  void Setup(NavBarTaps initialTab, std::function<void()> onSetupComplete, TabChanged onTabChanged);
  void SelectTab(NavBarTaps tab);
  void ShowNavBar();
  void HideNavBar();
  void BetterUpdate() override;
  void OnRecycled() override;

  // Handles a tab click (also the end of a valid swipe).
  void OnTabClicked(NavBarTaps tab);
  NavBarTaps LastTabSelected() const { return lastTabSelected_; }
  bool IsSwipeNavigationEnabled() const { return isSwipeNavigationEnabled_; }
  float MinXDragDistance() const { return minXDragDistance_; }
  float MaxYDistanceToDrag() const { return maxYDistanceToDrag_; }

  std::vector<engine::Ref<P_NavTab>> tabs;
  float percentageOfWidthScreenToSwipe = 0.15f;
  float percentageOfHeightScreenAllowedToSwipe = 0.1f;
  engine::Ref<engine::Timeline> showBarPlayableDirector;
  engine::Ref<engine::Timeline> hideBarPlayableDirector;

 protected:
  void Awake() override;
  void OnDestroy() override { StopUpdates(); }

 private:
  void OnSwipeStateChanged(bool enabled);
  void StopUpdates();

  TabChanged onTabChangedHandler_;
  engine::Vector2 firstTouchPosition_{};
  bool swipeInProgress_ = false;
  bool isSwipeNavigationEnabled_ = false;
  bool updating_ = false;
  bool subscribed_ = false;
  NavBarTaps lastTabSelected_ = NavBarTaps::None;
  float minXDragDistance_ = 0.f;
  float maxYDistanceToDrag_ = 0.f;
};

}  // namespace zq
