// AnimationEventLauncher: raises `Event` every time the component is enabled (its object
// switched on), so that an animation clip that activates an object can trigger code.
#pragma once

#include "base/event.h"
#include "platform/engine/component.h"

namespace zq {

class AnimationEventLauncher : public engine::Component {
 public:
  base::Event<void()> Event;

 protected:
  void OnEnable() override { Event.Raise(); }
};

}  // namespace zq
