// TelemetryUserStateInstaller: binds ITelemetryUserState (and TelemetryUserState itself) in the
// project container as one single instance, built on first use over the preferences store and
// the telemetry dispatcher, which must be bound before it is resolved.
#pragma once

#include "platform/di/installer.h"

namespace zq {

class TelemetryUserStateInstaller : public di::Installer {
 public:
  using di::Installer::Installer;
  void InstallBindings() override;
};

}  // namespace zq
