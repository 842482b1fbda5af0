// InstallDataCaches: binds the caches and repositories that live as long as the process in the
// project container (server data, leagues, announcements, album, global configuration), registers
// the builders of the caches taken by interface key (currencies, pending claims), and makes the
// cloud-script caller pin the compatible revision held by the server data. Idempotent: what is
// bound already stays.
#pragma once

#include "platform/di/container.h"

namespace zq {

void InstallDataCaches(di::Container& project);

}  // namespace zq
