// LogSystemInstaller: a project installer that binds nothing and switches the engine's own log
// output off. The game's tagged logger keeps raising its error events; only the lines go.
#pragma once

#include "platform/di/installer.h"

namespace zq {

class LogSystemInstaller : public di::Installer {
 public:
  using di::Installer::Installer;
  void InstallBindings() override;
};

}  // namespace zq
