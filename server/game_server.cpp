#include "server/game_server.h"

#include "server/player/player_functions.h"
#include "server/time/time_functions.h"
#include "server/version/version_functions.h"

namespace zq {

void RegisterGameServer(sdk::backend::LocalBackend& backend) {
  VersionFunctions::Register(backend);
  TimeFunctions::Register(backend);
  PlayerFunctions::Register(backend);
}

}  // namespace zq
