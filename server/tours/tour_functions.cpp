/*
 * Lists the tours open at the time of the call and lets a player start a completed tour encounter
 * again. Tours and the player's tour progress come from the shared GameStateStore, while a
 * separate server section remembers which tours the player has been handed. Listing passes the
 * open tours through AnnounceNewTours, which adds a pending claim for newly opened ones, and
 * answers only if that succeeds. Restarting removes the encounter's played stages from the
 * progress and saves it.
 */
#include "server/tours/tour_functions.h"

#include <algorithm>
#include <utility>

#include "server/common/server_function.h"
#include "server/player/player_state.h"

namespace zq {

namespace {

using Server::EErrorCodes;

const Server::Tour* FindTour(const GameStateStore& store, const std::string& id) {
  for (const Server::Tour& tour : store.Tours()) {
    if (tour.id == id) return &tour;
  }
  return nullptr;
}

// The server's own record of the tours already handed out to the player.
constexpr const char* kHandedOutSection = "toursHandedOut";

}  // namespace

// The handlers capture the shared pointer by value, so the store lives at least as long as they
// do, and both work on the same one.
void TourFunctions::Register(sdk::backend::LocalBackend& backend,
                             std::shared_ptr<GameStateStore> store) {
  ServerFunction::Register<Server::ServerRequest, Server::GetAvailableToursErrorResponse>(
      backend, "GetAvailableTours",
      [store](const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request) {
        return GetAvailableTours(*store, call, request);
      });
  ServerFunction::Register<Server::RestartTourRequest, Server::RestarTourResult>(
      backend, "RestartTourEncounter",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::RestartTourRequest& request) {
        return RestartTourEncounter(*store, call, request);
      });
}

ServerReply<Server::GetAvailableToursErrorResponse> TourFunctions::GetAvailableTours(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::ServerRequest&) {
  using Reply = ServerReply<Server::GetAvailableToursErrorResponse>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  Server::GetAvailableToursErrorResponse reply;
  for (const Server::Tour& tour : store.Tours()) {
    if (IsOpen(tour, call.nowMillis)) reply.availableTours.push_back(tour);
  }
  // The new tours are recorded before the answer goes out, so a failed load or save refuses the
  // whole listing instead of showing tours that were not noted.
  if (refused = AnnounceNewTours(call, reply.availableTours); !refused.Ok()) {
    return Reply::Refuse(refused.code, refused.reason);
  }
  reply.toursstate = state->toursState;
  return reply;
}

PlayerState::Outcome TourFunctions::AnnounceNewTours(const sdk::backend::CloudScriptContext& call,
                                                     const std::vector<Server::Tour>& open) {
  nlohmann::json handedOut;
  if (PlayerState::Outcome read = PlayerState::LoadServerSection(call.backend, call.playFabId,
                                                                 kHandedOutSection, handedOut);
      !read.Ok()) {
    return read;
  }
  // The first listing only takes note: the tours open then came with the starting state and its
  // claims.
  const bool first = !handedOut.is_array();
  // Being an array is what marks the record as started. The first listing saves it even when no
  // tour is open, so a tour that opens later counts as new and gets its claim.
  if (first) handedOut = nlohmann::json::array();
  std::vector<Server::Claim> claims;
  for (const Server::Tour& tour : open) {
    if (std::find(handedOut.begin(), handedOut.end(), tour.id) != handedOut.end()) continue;
    // Noting the id before the checks below means that a tour occurring twice in `open` yields one
    // claim at most, and that a first listing notes its tours without making claims.
    handedOut.push_back(tour.id);
    if (first || tour.encounters.empty()) continue;
    // The claim points at stage 0 of the tour's first encounter. If no encounter id can be made
    // from that, the tour gets no claim.
    Server::TourFullId start{tour.id, tour.encounters.front().difficulty, 0};
    Server::Result<std::string> encounter = start.GetTourEncounterId();
    if (!encounter) continue;
    Server::Claim claim;
    claim.id = *encounter;
    claim.groupName.Value = "Tour";
    claim.dynamicClaimsToShow = {tour.id};
    claims.push_back(std::move(claim));
  }
  // The full player state is loaded only when there is something to store: claims, or the record
  // of a first listing.
  if (!first && claims.empty()) return {};
  Server::GetInitialDataResponse whole;
  if (PlayerState::Outcome loaded = PlayerState::Load(call.backend, call.playFabId, whole);
      !loaded.Ok()) {
    return loaded;
  }
  std::vector<Server::Claim>& pending = whole.pendingClaims.claims;
  for (Server::Claim& claim : claims) {
    // An equal claim that is still pending is not added twice. The comparison has to come before
    // the move, which empties the claim.
    if (std::find(pending.begin(), pending.end(), claim) == pending.end()) {
      pending.push_back(std::move(claim));
    }
  }
  // The claims and the handed-out record share one Save, since storing them separately could note
  // a tour without its claim or announce it again.
  return PlayerState::Save(call.backend, call.playFabId, whole,
                           nlohmann::json{{kHandedOutSection, handedOut}});
}

// The end is exclusive: a start of 1000000 and a duration of 60 give an end of 1060000, so the
// tour is open at 1059999 and closed at 1060000. A duration of 0 is never open.
bool TourFunctions::IsOpen(const Server::Tour& tour, int64_t nowMillis) {
  const int64_t end = tour.startTime + tour.durationInSeconds * 1000;
  return tour.durationInSeconds >= 0 && tour.startTime <= nowMillis && nowMillis < end;
}

ServerReply<Server::RestarTourResult> TourFunctions::RestartTourEncounter(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::RestartTourRequest& request) {
  using Reply = ServerReply<Server::RestarTourResult>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  const Server::Tour* tour = FindTour(store, request.id);
  if (tour == nullptr) {
    return Reply::Refuse(EErrorCodes::INVALID_TOUR_ID, "no tour '" + request.id + "'");
  }
  const auto encounter = std::find_if(
      tour->encounters.begin(), tour->encounters.end(),
      [&](const Server::TourEncounter& e) { return e.difficulty == request.difficulty; });
  if (encounter == tour->encounters.end()) {
    return Reply::Refuse(EErrorCodes::INVALID_TOUR_DIFFICULTY,
                         "tour " + request.id + " has no difficulty " +
                             std::to_string(static_cast<int32_t>(request.difficulty)));
  }
  // Only a completed encounter starts again: its last stage is among the stages played.
  const bool completed =
      std::any_of(state->toursState.playedStages.begin(), state->toursState.playedStages.end(),
                  [&](const Server::TourFullId& stage) {
                    // Stages count from 0, so an encounter with a stageCount of 5 is completed
                    // once stage 4 is among those played.
                    return stage.id == request.id && stage.difficulty == request.difficulty &&
                           stage.stage >= encounter->stageCount - 1;
                  });
  if (!completed) {
    return Reply::Refuse(EErrorCodes::INVALID_TOUR_STAGE,
                         "tour " + request.id + " at difficulty " +
                             std::to_string(static_cast<int32_t>(request.difficulty)) +
                             " is not completed");
  }
  // `state` is the object the store handed out, not a local copy, so the edit below is made in
  // place. This copy puts the progress back if the save fails.
  const Server::ToursState before = state->toursState;
  // Only the stages of this tour at this difficulty go; progress at its other difficulties and in
  // other tours stays. Without them the completion test above fails, so the encounter must be
  // completed before another restart.
  std::erase_if(state->toursState.playedStages, [&](const Server::TourFullId& stage) {
    return stage.id == request.id && stage.difficulty == request.difficulty;
  });
  if (refused = store.Save(call, *state); !refused.Ok()) {
    state->toursState = before;
    return Reply::Refuse(refused.code, refused.reason);
  }
  Server::RestarTourResult reply;
  reply.tourState = state->toursState;
  return reply;
}

}  // namespace zq
