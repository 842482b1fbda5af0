/*
 * Turns taps and one-finger swipes into tab changes. Both end in P_NavBar::OnTabClicked, which
 * reports the wanted tab to the handler given to Setup and leaves the highlight alone; the
 * highlight moves in SelectTab. Setup also registers for per-frame updates and for changes of the
 * swipe setting, and StopUpdates takes both back when the bar is recycled.
 */
#include "screens/home/p_nav_bar.h"

#include <cmath>

#include "economy/claims/claim_groups.h"
#include "economy/claims/uc_claim_completed.h"
#include "economy/navigation/uc_navigation_subscription.h"
#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/device/application.h"
#include "platform/engine/game_object.h"
#include "records/shared_values.h"
#include "screens/home/home_signals.h"
#include "screens/home/home_ui.h"
#include "ui/input/input_helper.h"
#include "ui/navigation/uc_update_swipe_navigation.h"

namespace zq {

// --- P_NavTab

void P_NavTab::Setup(NavBarTaps id, std::function<void(NavBarTaps)> onTabClicked) {
  tabId_ = id;
  onTabClicked_ = std::move(onTabClicked);
  if (button) {
    // A second Setup replaces the listener instead of adding one, so a tap is reported once.
    button->RemoveListeners();
    button->AddListener(base::Callback<void()>::Bind(this, &P_NavTab::OnClicked));
  }
}

void P_NavTab::OnClicked() {
  if (onTabClicked_) onTabClicked_(tabId_);
}

// The signal goes out before the tab's own state changes, so a receiver that runs at once still
// finds it unselected. It also fires for the initial tab that P_NavBar::Setup selects.
void P_NavTab::Select() {
  if (auto bus = home::SceneBus()) bus->TryFire(OnTabSelectedSignal{tabId_});
  selected_ = true;
  if (background) background->SetColor(selectedBackground);
  if (label) label->SetColor(selectedFontColor);
  if (icon) icon->SetColor(selectedIcon);
  // The call to action invites a player to a tab, so it is hidden on the one already open and
  // shown again by Deselect.
  if (callToActionComponent) callToActionComponent->SetActive(false);
}

void P_NavTab::Deselect() {
  selected_ = false;
  if (background) background->SetColor(normalBackground);
  if (label) label->SetColor(normalFontColor);
  if (icon) icon->SetColor(normalIcon);
  if (callToActionComponent) callToActionComponent->SetActive(true);
}

// --- P_NavBar

void P_NavBar::Awake() {
  PoolableComponent::Awake();
  // The limits are fractions of the screen, so a swipe feels alike on different devices: a
  // fraction of 0.2 on a width of 1000 asks for more than 200. They are taken once here, and a
  // later change of screen size does not alter them.
  minXDragDistance_ =
      percentageOfWidthScreenToSwipe * static_cast<float>(engine::Device::ScreenWidth());
  maxYDistanceToDrag_ =
      percentageOfHeightScreenAllowedToSwipe * static_cast<float>(engine::Device::ScreenHeight());
}

void P_NavBar::Setup(NavBarTaps initialTab, std::function<void()> onSetupComplete,
                     TabChanged onTabChanged) {
  onTabChangedHandler_ = std::move(onTabChanged);
  // A tab's position in the list becomes its NavBarTaps value, so the template must list the tabs
  // in the order of the enum. Empty entries are skipped but still use up their number.
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i]) {
      tabs[i]->Setup(static_cast<NavBarTaps>(i), [this](NavBarTaps tab) { OnTabClicked(tab); });
    }
  }
  SelectTab(initialTab);
  if (onSetupComplete) onSetupComplete();
  if (auto* callbacks = UniqueInstanceLocator::PeekSceneComponent<EngineCallbacksSystem>()) {
    callbacks->AddUpdateTrigger(this, true);
    updating_ = true;
  }
  if (!subscribed_) {
    ObjectPool::Get<UC_NavigationSubscription>()->Subscribe(
        base::Callback<void(bool)>::Bind(this, &P_NavBar::OnSwipeStateChanged));
    subscribed_ = true;
  }
  // Read after subscribing, so a change made in between is not lost.
  isSwipeNavigationEnabled_ = UniqueInstanceLocator::GetRegisteredClass<IUC_UpdateSwipeNavigation>()
                                  ->IsSwipeNavigationEnabled();
}

// Passing None clears the highlight without setting a new one. Passing the current tab deselects
// and selects it again, which fires its signal once more.
void P_NavBar::SelectTab(NavBarTaps tab) {
  const auto last = static_cast<size_t>(lastTabSelected_);
  if (lastTabSelected_ != NavBarTaps::None && last < tabs.size() && tabs[last]) {
    tabs[last]->Deselect();
  }
  lastTabSelected_ = tab;
  const auto index = static_cast<size_t>(tab);
  if (tab != NavBarTaps::None && index < tabs.size() && tabs[index]) tabs[index]->Select();
}

void P_NavBar::OnTabClicked(NavBarTaps tab) {
  // Stops a tap on the open tab, and also a swipe beyond the first or last tab, which is clamped
  // back to the current one.
  if (tab == lastTabSelected_) return;
  home::Play(Sound::NavBarButton);
  // Leaving the squad tab completes the unit claims. This has to come before the handler, which
  // may call SelectTab and so overwrite lastTabSelected_.
  if (lastTabSelected_ == NavBarTaps::Squad) {
    if (auto claims = Containers::TryResolve<IUC_ClaimCompleted>()) {
      Server::ClaimGroup group;
      group.groupName = ClaimGroups::Unit;
      claims->GroupCompleted(group);
    }
  }
  if (onTabChangedHandler_) onTabChangedHandler_(tab, 0);
}

void P_NavBar::ShowNavBar() {
  // The opposite animation is stopped first so that the two do not move the bar at the same time;
  // stopping its own before Play makes it start from the beginning.
  if (hideBarPlayableDirector) hideBarPlayableDirector->Stop();
  if (showBarPlayableDirector) {
    showBarPlayableDirector->Stop();
    showBarPlayableDirector->Play();
  }
}

void P_NavBar::HideNavBar() {
  if (showBarPlayableDirector) showBarPlayableDirector->Stop();
  if (hideBarPlayableDirector) {
    hideBarPlayableDirector->Stop();
    hideBarPlayableDirector->Play();
  }
}

void P_NavBar::BetterUpdate() {
  if (!isSwipeNavigationEnabled_) return;
  std::vector<engine::Touch>* touches = nullptr;
  UniqueInstanceLocator::GetRegisteredClass<InputHelper>()->GetTouches(touches);
  // Exactly one finger counts, so pinches and other gestures with several touches are not read as
  // swipes.
  if (touches == nullptr || touches->size() != 1) return;
  const engine::Touch& touch = touches->front();
  if (touch.phase == engine::TouchPhase::Began) {
    firstTouchPosition_ = touch.position;
    swipeInProgress_ = true;
    return;
  }
  if (touch.phase != engine::TouchPhase::Ended) return;
  const float dx = touch.position.x - firstTouchPosition_.x;
  const float dy = touch.position.y - firstTouchPosition_.y;
  // The drag must be long enough sideways and flat enough. With limits of 200 and 150, moving from
  // (900, 500) to (600, 540) gives dx -300 and dy 40 and passes; with dy 160 it would not.
  const bool valid =
      swipeInProgress_ && std::fabs(dy) <= maxYDistanceToDrag_ && std::fabs(dx) > minXDragDistance_;
  swipeInProgress_ = false;
  if (!valid || tabs.empty()) return;
  // Dragging to the right pulls in the previous tab and dragging to the left the next: from tab 2,
  // a dx of -300 leads to tab 3.
  int32_t next = static_cast<int32_t>(lastTabSelected_) + (dx > 0 ? -1 : 1);
  const auto last = static_cast<int32_t>(tabs.size()) - 1;
  if (next < 0) next = 0;
  if (next > last) next = last;
  OnTabClicked(static_cast<NavBarTaps>(next));
}

void P_NavBar::OnSwipeStateChanged(bool enabled) {
  isSwipeNavigationEnabled_ = enabled;
  // Forgets a drag already begun, so one that started before the setting changed cannot finish as
  // a swipe after it.
  swipeInProgress_ = false;
}

// Each flag is cleared with its registration, so a repeated call does nothing and a later Setup
// can subscribe again.
void P_NavBar::StopUpdates() {
  if (updating_) {
    if (auto* callbacks = UniqueInstanceLocator::PeekSceneComponent<EngineCallbacksSystem>()) {
      callbacks->RemoveUpdateTrigger(this);
    }
    updating_ = false;
  }
  if (subscribed_) {
    ObjectPool::Get<UC_NavigationSubscription>()->UnSubscribe(
        base::Callback<void(bool)>::Bind(this, &P_NavBar::OnSwipeStateChanged));
    subscribed_ = false;
  }
}

void P_NavBar::OnRecycled() {
  PoolableComponent::OnRecycled();
  // Dropping the handler releases whatever it captured, so a bar waiting in the pool holds on to
  // nothing of its last owner's.
  onTabChangedHandler_ = nullptr;
  StopUpdates();
}

}  // namespace zq
