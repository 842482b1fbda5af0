// TrackingCommandsInstaller: binds the screen-tracking and interaction commands in the project
// container as single instances over the telemetry dispatcher, which must be bound before they
// are resolved.
#pragma once

#include "platform/di/installer.h"

namespace zq {

class TrackingCommandsInstaller : public di::Installer {
 public:
  using di::Installer::Installer;
  void InstallBindings() override;
};

}  // namespace zq
