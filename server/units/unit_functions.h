// UnitFunctions: the unit-progression functions of the embedded game server: "ImproveUnit"
// (experience from sacrificed units), "PromoteUnit" (the next metal for one sacrificed unit),
// "RankUpUnit" (the next star, paid in credits and merits) and "SellUnit" (units for credits).
// Each computes the outcome itself from the stored units and the title's balancing, as the
// client's preview does, and refuses, changing nothing, a unit the player does not own, a unit
// named twice or as its own sacrifice, an upgrade the unit's level or star does not allow, a
// sale of a unit that stands in a line-up, or a price the balances do not cover.
#pragma once

#include <memory>

#include "platform/sdk/backend/local_backend.h"
#include "records/match_records.h"
#include "server/common/server_reply.h"
#include "server/state/game_state_store.h"

namespace zq {

class UnitFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend, std::shared_ptr<GameStateStore> store);

  static ServerReply<Server::ImproveUnitResponse> ImproveUnit(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::ImproveUnitRequest& request);
  static ServerReply<Server::ServerResponse> PromoteUnit(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::PromoteUnitRequest& request);
  static ServerReply<Server::ServerResponse> RankUpUnit(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::RankUpUnitRequest& request);
  static ServerReply<Server::ServerResponse> SellUnit(GameStateStore& store,
                                                      const sdk::backend::CloudScriptContext& call,
                                                      const Server::SellUnitRequest& request);
};

}  // namespace zq
