// TourFunctions: the tour functions of the embedded game server: "GetAvailableTours" (the
// title's tours that have not ended, with the stages the player has played) and
// "RestartTourEncounter" (the played stages of one tour's difficulty forgotten, so that its
// encounter starts again). A tour or difficulty the title does not offer is refused with
// INVALID_TOUR_ID or INVALID_TOUR_DIFFICULTY, changing nothing.
#pragma once

#include <memory>

#include "platform/sdk/backend/local_backend.h"
#include "records/tour_records.h"
#include "server/common/server_reply.h"
#include "server/state/game_state_store.h"

namespace zq {

class TourFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend, std::shared_ptr<GameStateStore> store);

  static ServerReply<Server::GetAvailableToursErrorResponse> GetAvailableTours(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::ServerRequest& request);
  static ServerReply<Server::RestarTourResult> RestartTourEncounter(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::RestartTourRequest& request);
};

}  // namespace zq
