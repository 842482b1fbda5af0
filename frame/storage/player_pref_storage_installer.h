// PlayerPrefStorageInstaller: binds ILocalStorage to PlayerPrefLocalStorage as a single instance
// of the project container. (IJsonSerializer, EngineJsonAdapter, is bound by the project
// installers with the other general services.)
#pragma once

#include "platform/di/installer.h"

namespace zq {

class PlayerPrefStorageInstaller : public di::Installer {
 public:
  using di::Installer::Installer;
  void InstallBindings() override;
};

}  // namespace zq
