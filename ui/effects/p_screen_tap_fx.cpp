/*
 * Polls the frame's touches in Update and hands the first one that has just begun to
 * OnPointerPressed, which converts the point, moves and shows the sparkle, and schedules its
 * hiding. One tween handle is shared by presses and OnDestroy, so at most one hide is pending.
 */
#include "ui/effects/p_screen_tap_fx.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/input.h"

namespace zq {

void P_ScreenTapFx::DescribeFields(engine::FieldList<P_ScreenTapFx>& f) {
  f.Add("_overlayCamera", &P_ScreenTapFx::_overlayCamera)
      .Add("_particlesObject", &P_ScreenTapFx::_particlesObject)
      .Add("_particlesTransform", &P_ScreenTapFx::_particlesTransform)
      .Add("_particleSystem", &P_ScreenTapFx::_particleSystem);
}

void P_ScreenTapFx::Update() {
  for (const engine::Touch& touch : engine::Input::Touches()) {
    if (touch.phase == engine::TouchPhase::Began) {
      OnPointerPressed(touch.position);
      return;  // the first pointer of the press
    }
  }
}

engine::Vector3 P_ScreenTapFx::ScreenToWorld(engine::Vector2 screen) const {
  const engine::Camera* camera = _overlayCamera.Get();
  if (camera == nullptr) return {screen.x, screen.y, 0.0f};
  const engine::Rect pixels = camera->PixelRect();
  // The negated comparison also turns away a NaN height, so the division below has a positive
  // divisor.
  if (!(pixels.height > 0.0f)) return {screen.x, screen.y, 0.0f};
  // The orthographic size is half the view's height: size 5 on a 1000 pixel high viewport gives
  // 0.01 units per pixel, so a point 100 pixels right of the centre lands at x = 1.
  const float unitsPerPixel = 2.0f * camera->OrthographicSize() / pixels.height;
  return {(screen.x - (pixels.x + pixels.width / 2)) * unitsPerPixel,
          (screen.y - (pixels.y + pixels.height / 2)) * unitsPerPixel, 0.0f};
}

void P_ScreenTapFx::OnPointerPressed(engine::Vector2 screen) {
  _fxNewPosition = ScreenToWorld(screen);
  // A hide left pending by the previous press would cut the new sparkle short.
  if (_hideRoutineHandle.IsActive()) _hideRoutineHandle.Kill();
  _fxNewPosition.z = 0.0f;
  if (engine::RectTransform* rt = _particlesTransform.Get()) rt->SetWorldPosition(_fxNewPosition);
  if (engine::GameObject* sparkle = _particlesObject.Get()) sparkle->SetActive(true);
  if (engine::ParticleSystem* particles = _particleSystem.Get()) particles->Play();
  engine::Ref<engine::GameObject> sparkle = _particlesObject;
  _hideRoutineHandle = tween::DelayedCall(kHideDelay, [sparkle] {
    if (engine::GameObject* go = sparkle.Get()) go->SetActive(false);
  });
}

void P_ScreenTapFx::OnDestroy() {
  if (_hideRoutineHandle.IsActive()) _hideRoutineHandle.Kill();
}

}  // namespace zq
