// The darkening overlay of the screens, copied over the letterbox bars.
//
// TintBackgroundListener (on the background canvas): sets `_backgroundImage`'s colour to every
// TintBackgroundSignal's colour.
//
// TintBackgroundSignalLauncher (beside a screen's darkening overlay): while letterboxing is on,
// enabling it sends the overlay's colour once, or with `_toRefreshColorOnUpdate` at the end of
// every frame (the first at the end of the frame it was enabled in, or the next); with
// `_canvasGroup` set the colour sent is black with alpha = overlay alpha x group alpha.
// Disabling it sends transparent black. With letterboxing off it sends nothing.
#pragma once

#include "platform/di/signal_bus.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "ui/fitting/ratio_background_signals.h"

namespace zq {

class TintBackgroundListener : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<TintBackgroundListener>& f);

  engine::Ref<engine::Image> _backgroundImage;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<di::SignalBus> _signalBus;
  di::SignalSubscription subscription_;
};

class TintBackgroundSignalLauncher : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<TintBackgroundSignalLauncher>& f);

  // The colour this launcher sends now.
  engine::Color ColorToSend() const;

  engine::Ref<engine::Image> _originalDarkener;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  bool _toRefreshColorOnUpdate = false;

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool refreshing_ = false;
};

}  // namespace zq
