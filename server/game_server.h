// RegisterGameServer: puts every game-server function (server/<family>/) in the embedded
// backend's function table. The app calls it once on the LocalBackend it builds; a family added
// here is answered from then on. Not for the REST backend: there the service runs its own.
#pragma once

#include "platform/sdk/backend/local_backend.h"

namespace zq {

void RegisterGameServer(sdk::backend::LocalBackend& backend);

}  // namespace zq
