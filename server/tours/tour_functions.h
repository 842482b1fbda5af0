// TourFunctions: the tour functions of the embedded game server: "GetAvailableTours" (the
// title's tours open now, with the stages the player has played: once a tour ends the next ones
// to have started are handed out, never one that has not started yet) and "RestartTourEncounter"
// (the played stages of one tour's difficulty forgotten, so that its encounter starts again).
// A tour handed out for the first time brings the player a pending "Tour" claim for its first
// encounter (shown on the tour too), so that its badges show from the next start; the tours of
// the player's first listing came with the starting state and bring none.
// A tour or difficulty the title does not offer is refused with
// INVALID_TOUR_ID or INVALID_TOUR_DIFFICULTY, an encounter whose last stage has not been played
// with INVALID_TOUR_STAGE, changing nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdk/backend/local_backend.h"
#include "records/tour_records.h"
#include "server/common/server_reply.h"
#include "server/player/player_state.h"
#include "server/state/game_state_store.h"

namespace zq {

class TourFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend, std::shared_ptr<GameStateStore> store);

  static ServerReply<Server::GetAvailableToursErrorResponse> GetAvailableTours(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::ServerRequest& request);
  // Records the tours of `open` the player had not been handed yet, with a pending claim for
  // each (none on the player's first listing).
  static PlayerState::Outcome AnnounceNewTours(const sdk::backend::CloudScriptContext& call,
                                               const std::vector<Server::Tour>& open);
  // From its start (ms since 1970) to its start plus its duration, the end excluded.
  static bool IsOpen(const Server::Tour& tour, int64_t nowMillis);
  static ServerReply<Server::RestarTourResult> RestartTourEncounter(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::RestartTourRequest& request);
};

}  // namespace zq
