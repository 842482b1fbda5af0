// ServerTimeInstaller: one server clock per process. It registers the locator's builder of
// IServerTimeSystem (a new ServerTimeSystem, again after every restart) when none is registered,
// and binds IServerTimeSystem in the container to the locator's current instance, asked on
// every resolve, so that injection and the locator always hand out the same, advancing clock.
#pragma once

#include "platform/di/installer.h"

namespace zq {

class ServerTimeInstaller : public di::Installer {
 public:
  using di::Installer::Installer;
  void InstallBindings() override;
};

}  // namespace zq
