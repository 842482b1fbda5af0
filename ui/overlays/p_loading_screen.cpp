/*
 * Keeps alpha and blocking in fields and pushes both through applyState at each change. One tween
 * slot carries the fade in either direction, starting from the current alpha_. A new fade kills
 * the running one, whose completion then does not run, which is why Show and TakeOverFrom clear
 * hiding_ themselves.
 */
#include "ui/overlays/p_loading_screen.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas_group.h"

namespace zq {

void P_LoadingScreen::Awake() {
  if (!applyState) {
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
      engine::Ref<engine::CanvasGroup> ref = group;
      applyState = [ref](float alpha, bool blocksRaycasts) {
        if (!ref) return;
        ref->SetAlpha(alpha);
        ref->SetBlocksRaycasts(blocksRaycasts);
        ref->SetInteractable(blocksRaycasts);
      };
    }
  }
  // Pushes the values held so far, so changes made before Awake also reach the canvas group.
  if (applyState) applyState(alpha_, blocksRaycasts_);
}

void P_LoadingScreen::SetAlpha(float alpha) {
  alpha_ = alpha;
  if (applyState) applyState(alpha_, blocksRaycasts_);
}

void P_LoadingScreen::SetBlocking(bool blocking) {
  blocksRaycasts_ = blocking;
  if (applyState) applyState(alpha_, blocksRaycasts_);
}

void P_LoadingScreen::TakeOverFrom(const P_LoadingScreen& other) {
  if (showHideTween_.IsActive()) showHideTween_.Kill(false);
  showHideTween_ = {};
  hiding_ = false;
  // Written directly, so the SetAlpha below applies both values in one call.
  blocksRaycasts_ = other.blocksRaycasts_;
  SetAlpha(other.alpha_);
  isVisible_ = other.isVisible_;
  if (other.hiding_) {
    // The fade restarts with its full duration: taken over at alpha 0.4, it still uses the whole
    // showAnimationTime to reach 0.
    Hide();
  } else if (other.isVisible_ && other.showHideTween_.IsActive()) {
    Show();
  }
}

void P_LoadingScreen::Show() {
  SetBlocking(true);
  hiding_ = false;
  if (showHideTween_.IsActive()) showHideTween_.Kill(false);
  showHideTween_ = LinkTween(tween::To([this] { return alpha_; }, [this](float a) { SetAlpha(a); },
                                       endAlphaValue, showAnimationTime));
  const bool was = isVisible_;
  isVisible_ = true;
  if (!was && onVisibilityChanged) onVisibilityChanged(true);
}

void P_LoadingScreen::Hide() {
  if (showHideTween_.IsActive()) showHideTween_.Kill(false);
  hiding_ = true;
  showHideTween_ = LinkTween(
      tween::To([this] { return alpha_; }, [this](float a) { SetAlpha(a); }, 0.f, showAnimationTime)
          .OnComplete([this] {
            // The state is settled and the tween slot emptied before the listener is told, so a
            // Show called from there keeps its new tween.
            hiding_ = false;
            SetBlocking(false);
            showHideTween_ = {};
            const bool was = isVisible_;
            isVisible_ = false;
            if (was && onVisibilityChanged) onVisibilityChanged(false);
          }));
}

}  // namespace zq
