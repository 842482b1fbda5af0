// RatioBackgroundListener: on the full-screen background canvas behind the letterboxed UI. Its
// images (`_images`, indexed by UpdateRatioBackgroundSignal::TargetImageId) are copies of the
// screens' backgrounds: each update sets one copy's sprite, material, colour and placement, a
// reset clears it (no sprite, no material, transparent). ScaleRatioBackgroundSignal scales the
// copies' parent (`_rectTransform`) and the positions by the letterboxed viewport's height.
//
// Positions arrive relative to the letterboxed canvas's centre and are placed relative to this
// canvas's centre, scaled. An index outside `_images` is a set-up error: it is logged and the
// update dropped.
#pragma once

#include <vector>

#include "platform/di/signal_bus.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/fitting/ratio_background_signals.h"

namespace zq {

class RatioBackgroundListener : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<RatioBackgroundListener>& f);

  void ScaleParent(const ScaleRatioBackgroundSignal& signal);
  void UpdateBackground(const UpdateRatioBackgroundSignal& signal);

  engine::Ref<engine::RectTransform> _rectTransform;
  std::vector<engine::Ref<engine::Image>> _images;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float _scale = 1.0f;
  std::shared_ptr<di::SignalBus> _signalBus;
  di::SignalSubscription scaleSubscription_;
  di::SignalSubscription updateSubscription_;
};

}  // namespace zq
