// TelemetryInstaller: binds ITelemetryObserver and ITelemetryDispatcher together to one single
// TelemetrySystem of the project container, ahead of every analytics service.
#pragma once

#include "platform/di/installer.h"

namespace zq {

class TelemetryInstaller : public di::Installer {
 public:
  using di::Installer::Installer;
  void InstallBindings() override;
};

}  // namespace zq
