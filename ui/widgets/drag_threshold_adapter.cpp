#include "ui/widgets/drag_threshold_adapter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/device/application.h"

namespace zq {

void DragThresholdAdapter::Awake() {
  engine::EventSystem* events = eventSystem ? eventSystem.Get() : engine::EventSystem::Current();
  if (!events) return;
  const int32_t threshold = events->DragThreshold();
  const double scaled =
      std::trunc(static_cast<double>(engine::Device::ScreenDpi()) * threshold / 200.0);
  // A density the device reports out of all proportion keeps the threshold as it is.
  if (!std::isfinite(scaled) || scaled > 1.0e6) return;
  events->SetDragThreshold(std::max(threshold, static_cast<int32_t>(scaled)));
}

}  // namespace zq
