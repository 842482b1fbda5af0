// SafeAspectRatioFixer: keeps the UI no taller than MAX_ASPECT_RATIO (height over width). On the
// UI canvas's object, when it first starts: on a taller screen the canvas's render camera gets a
// centred viewport of that ratio (bars above and below), and the canvas scaler's reference height
// grows by the same factor so that the layout inside keeps its proportions. It then stores in the
// device-info cache whether the screen counts as letterboxed (the viewport height differs from
// the screen's by more than SCREEN_RATIO_DELTA_TOLERANCE) and fires ScaleRatioBackgroundSignal
// with the viewport's height so that the copies behind the bars are scaled alike.
//
// The canvas must be in camera mode with its camera set (Canvas::SetWorldCamera) for the viewport
// to show; without a camera only the reference resolution is changed.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/canvas.h"

namespace zq {

class SafeAspectRatioFixer : public engine::Component {
 public:
  static constexpr float MAX_ASPECT_RATIO = 1.77f;
  static constexpr float SCREEN_RATIO_LETTERBOXING_LIMIT = 1.0f;
  static constexpr float SCREEN_RATIO_DELTA_TOLERANCE = 0.05f;

  static void DescribeFields(engine::FieldList<SafeAspectRatioFixer>& f);

  // The viewport (pixels, origin bottom-left) and the factor c that Fit computes for a screen.
  struct Fit {
    engine::Rect viewport;
    float factor = 1.0f;
  };
  static Fit FitScreen(float width, float height);

 protected:
  void Start() override;

 private:
  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::Canvas> _canvas;
  // The engine's canvas carries its own scaler.
  engine::Ref<engine::Canvas> _canvasScaler;
  engine::Vector2 _originalReferenceResolution;
};

}  // namespace zq
