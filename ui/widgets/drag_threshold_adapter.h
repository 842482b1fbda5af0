// DragThresholdAdapter: when first woken, scales the event system's drag threshold with the
// screen's density: max(threshold, dpi × threshold / 200, truncated). 400 dpi doubles it; a
// density reported as 0 keeps it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ui/event_system.h"

namespace zq {

class DragThresholdAdapter : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<DragThresholdAdapter>& f) {
    f.Add("eventSystem", &DragThresholdAdapter::eventSystem);
  }

  engine::Ref<engine::EventSystem> eventSystem;

 protected:
  void Awake() override;
};

}  // namespace zq
