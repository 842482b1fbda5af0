// LetterboxingServices: what the background launchers resolve from the project container: the
// letterboxing use case and the signal bus. Resolved at each use, so that a test's or a new
// run's container is the one asked; without a container, a binding or a declared signal,
// letterboxing reads as off and nothing is fired.
#pragma once

#include "frame/locator/containers.h"
#include "platform/di/signal_bus.h"
#include "ui/fitting/i_get_device_letterboxing.h"

namespace zq {

class LetterboxingServices {
 public:
  static bool IsLetterboxingEnabled() {
    di::Container* project = Containers::Project();
    auto uc = project ? project->TryResolve<IGetDeviceLetterboxing>() : nullptr;
    return uc && uc->IsLetterboxingEnabled();
  }

  template <class S>
  static void Fire(const S& signal) {
    di::Container* project = Containers::Project();
    auto bus = project ? project->TryResolve<di::SignalBus>() : nullptr;
    if (bus) bus->TryFire(signal);
  }
};

}  // namespace zq
