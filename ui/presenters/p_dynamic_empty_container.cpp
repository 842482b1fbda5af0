/*
 * Applies scale, fade and playback to the holder's optional parts; a call whose transform, canvas
 * group or timeline is missing does nothing.
 */
#include "ui/presenters/p_dynamic_empty_container.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/rect_transform.h"

namespace zq {

void P_DynamicEmptyContainer::SetScale(engine::Vector3 scale) {
  if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetLocalScale(scale);
}

void P_DynamicEmptyContainer::ChangeAlphaCanvasGroup(float alpha) {
  if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

void P_DynamicEmptyContainer::PlayPlayableDirector() {
  if (_playableDirector) _playableDirector->Play();
}

void P_DynamicEmptyContainer::OnRecycled() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  // All three are local values, so the reset is relative to whatever parent the holder has at that
  // moment.
  rect->SetLocalEulerAngles({0.f, 0.f, 0.f});
  rect->SetLocalPosition({0.f, 0.f, 0.f});
  rect->SetLocalScale({1.f, 1.f, 1.f});
}

}  // namespace zq
