/*
 * Engine log output stops as soon as InstallBindings runs.
 */
#include "frame/utils/log_system_installer.h"

#include "platform/engine/log/log.h"

namespace zq {

void LogSystemInstaller::InstallBindings() {
  engine::Log::SetEnabled(false);
}

}  // namespace zq
