// P_ScreenTapFx: the sparkle under the player's finger. Each new press places the sparkle where
// it was (through the overlay camera), shows it and plays its particles; it hides 1 s after the
// last press (a press within that second starts the second again).
//
// Presses are the frame's touches that begin. Without an overlay camera a screen point is taken
// as the overlay's own (the overlay canvas covers the screen in its pixels); with one, as a
// point of the camera's orthographic view centred on its viewport.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/particle_system.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/tween/tween.h"

namespace zq {

class P_ScreenTapFx : public engine::Component {
 public:
  static constexpr float kHideDelay = 1.0f;
  static void DescribeFields(engine::FieldList<P_ScreenTapFx>& f);

  // Where a screen point lands in the overlay's world.
  engine::Vector3 ScreenToWorld(engine::Vector2 screen) const;

  engine::Ref<engine::Camera> _overlayCamera;
  engine::Ref<engine::GameObject> _particlesObject;
  engine::Ref<engine::RectTransform> _particlesTransform;
  engine::Ref<engine::ParticleSystem> _particleSystem;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void OnPointerPressed(engine::Vector2 screen);

  engine::Vector3 _fxNewPosition;
  tween::Tween _hideRoutineHandle;
};

}  // namespace zq
