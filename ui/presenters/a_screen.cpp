/*
 * Collects the animators below the screen once, on waking, and later runs the enabled ones whose
 * timing matches the moment. Showing and hiding act through the canvas group alone; the game
 * object is not deactivated here.
 */
#include "ui/presenters/a_screen.h"

#include "platform/engine/game_object.h"

namespace zq {

void AScreen::Awake() {
  autoAnimations = GetGameObject().GetComponentsInChildren<IAutoAnimator>(false);
}

void AScreen::RunAnimators(EAnimationTiming timing) {
  for (IAutoAnimator* animator : autoAnimations) {
    if (animator->IsEnabled() && animator->GetAnimationTiming() == timing) {
      animator->Animate(nullptr);
    }
  }
}

void AScreen::SetGroup(bool shown) {
  // Without a canvas group the screen's look and touch stay as they are, though OnBeginShow still
  // runs its animators.
  if (!canvasGroup) return;
  canvasGroup->SetAlpha(shown ? 1.f : 0.f);
  canvasGroup->SetBlocksRaycasts(shown);
  canvasGroup->SetInteractable(shown);
}

void AScreen::OnDataLoaded() {
  RunAnimators(EAnimationTiming::ON_DATA_LOADED);
}

void AScreen::OnBeginShow(int) {
  SetGroup(true);
  RunAnimators(EAnimationTiming::ON_SHOW);
}

void AScreen::OnEndHide() {
  SetGroup(false);
}

void AScreen::OnSceneExit() {
  ForceRecycle();
}

void AScreen::SetAnchoredPosition(engine::Vector2 position) {
  if (rectTransform) rectTransform->SetAnchoredPosition(position);
}

}  // namespace zq
