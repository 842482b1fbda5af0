// BoxedGachaFunctions: the boxed gacha of the embedded game server. An open box is the player's
// pending resume reward of type BOXED_GACHA (its data a BoxedGachaInfo: the box's content, the
// units already awarded, the positions picked, the extra pulls left); whoever grants the box
// stores it there, and it stays until "EndBoxedGacha".
//
// - "GetExtraBoxedGacha" {type}: awards one more unit of the box, drawn from those not awarded
//   yet with the player's seeded draws (GachaRandom). VIDEO once per box (hasSeenVideo);
//   HARD_CURRENCY for extraSpinHCBase + purchases x extraSpinHCExtra "HC" (the title's
//   boxedGacha balancing, the price the client shows); FREE while the box has free pulls or the
//   player's first box is pending (shouldPickFirstBoxGacha), which it uses up.
// - "RegisterBoxedGachaCardPullIndex" {index}: records the box position the player picked, one
//   per awarded unit, each position once.
// - "EndBoxedGacha": grants the awarded units (new instance ids) and closes the box.
//
// Refusals change nothing: INVALID_GACHA_DATA without an open box, INVALID_INPUT for a pull of
// an unknown type or not allowed any more and for a position out of the box or taken,
// NO_MORE_UNITS_TO_AWARD when every unit of the box is awarded, NOT_ENOUGH_CURRENCY, and
// INVALID_TITLE_DATA for a negative price.
#pragma once

#include "platform/sdk/backend/local_backend.h"
#include "records/gacha_records.h"
#include "server/common/server_reply.h"

namespace zq {

class BoxedGachaFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend);

  static ServerReply<Server::GetExtraBoxedGachaResponse> GetExtraBoxedGacha(
      const sdk::backend::CloudScriptContext& call,
      const Server::GetExtraBoxedGachaRequest& request);
  static ServerReply<Server::ServerResponse> RegisterBoxedGachaCardPullIndex(
      const sdk::backend::CloudScriptContext& call,
      const Server::RegisterBoxedGachaCardPullIndexRequest& request);
  static ServerReply<Server::EndBoxedGachaResponse> EndBoxedGacha(
      const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request);
};

}  // namespace zq
