/*
 * Carries one showing from BeginShow to the return to the pool. Swipe navigation is disabled once
 * per showing and given back by Close, which recycles when the last hide animation calls back. As
 * instances are reused, the pool generation ties each callback and the timeout to the showing that
 * started it.
 */
#include "ui/presenters/a_ui_presenter.h"

#include "platform/engine/game_object.h"
#include "platform/routines/routine.h"

namespace zq {

void AUiPresenterBase::Awake() {
  autoAnimations_ = GetGameObject().GetComponentsInChildren<IAutoAnimator>(false);
}

void AUiPresenterBase::OnDestroy() {
  // A presenter destroyed while shown still gives back its disable; the flag keeps disables and
  // enables in pairs.
  if (holdsSwipe_) {
    holdsSwipe_ = false;
    UpdateSwipe(true);
  }
}

void AUiPresenterBase::UpdateSwipe(bool enabled) {
  if (!UniqueInstanceLocator::HasBuilder<IUC_UpdateSwipeNavigation>()) return;
  UniqueInstanceLocator::GetRegisteredClass<IUC_UpdateSwipeNavigation>()
      ->UpdateEnableSwipeNavigation(enabled);
}

void AUiPresenterBase::BeginShow() {
  animationsToWait_ = 0;
  if (!holdsSwipe_) {
    holdsSwipe_ = true;
    UpdateSwipe(false);
  }
  for (IAutoAnimator* animator : autoAnimations_) {
    if (animator->IsEnabled() && animator->GetAnimationTiming() == EAnimationTiming::ON_SHOW) {
      animator->Animate(nullptr);
    }
  }
  isShown_ = true;
}

void AUiPresenterBase::AnimateOnDataLoaded() {
  for (IAutoAnimator* animator : autoAnimations_) {
    if (animator->IsEnabled() &&
        animator->GetAnimationTiming() == EAnimationTiming::ON_DATA_LOADED) {
      animator->Animate(nullptr);
    }
  }
}

void AUiPresenterBase::Close() {
  if (!isShown_) return;
  // Cleared before the handlers run, so that a handler calling Close again returns at once.
  isShown_ = false;
  const uint64_t generation = PoolGeneration();
  OnCloseHandler_.Raise(this);
  if (holdsSwipe_) {
    holdsSwipe_ = false;
    UpdateSwipe(true);
  }
  std::vector<IAutoAnimator*> hiding;
  for (IAutoAnimator* animator : autoAnimations_) {
    if (animator->IsEnabled() && animator->GetAnimationTiming() == EAnimationTiming::ON_HIDE) {
      hiding.push_back(animator);
    }
  }
  // Set in full before an animator starts: one that calls back at once would otherwise find zero
  // and be ignored. With two animators the count goes 2, 1, 0, and the second callback recycles.
  animationsToWait_ = static_cast<int>(hiding.size());
  for (IAutoAnimator* animator : hiding) {
    animator->Animate([this, generation, alive = AliveToken()] {
      // The token is tested first because an animation can outlive the presenter, and then `this`
      // must not be touched.
      if (!alive.expired()) OnCloseAnimationComplete(generation);
    });
  }
  // Animators that called back at once may already have recycled the presenter, which leaves no
  // showing to time out.
  if (!IsServing(generation)) return;
  if (hiding.empty()) {
    ForceRecycle();
  } else if (animationsToWait_ > 0) {
    StartRoutine(RecycleAfterTimeout(generation));
  }
}

routines::Routine AUiPresenterBase::RecycleAfterTimeout(uint64_t generation) {
  co_await routines::WaitSeconds(kHideTimeoutSeconds);
  if (IsServing(generation) && !isShown_) ForceRecycle();
}

void AUiPresenterBase::OnCloseAnimationComplete(uint64_t generation) {
  if (!IsServing(generation) || isShown_ || animationsToWait_ <= 0) return;
  if (--animationsToWait_ == 0) ForceRecycle();
}

void AUiPresenterBase::OnRecycled() {
  animationsToWait_ = 0;
  isShown_ = false;
  OnCloseHandler_.Clear();
  DropParams();
}

void AUiPresenterBase::OnDeviceBackButtonPressed() {
  CommonButton* button = defaultBackButton();
  if (!button) return;
  button->OnPointerDown();
  button->OnPointerClick();
}

}  // namespace zq
