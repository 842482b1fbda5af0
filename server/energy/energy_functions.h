// EnergyFunctions: the energy refills of the embedded game server, over the player's stored
// state, with the energy recharged on the backend's clock first (EnergyRecharge).
//
// - "EnergyRefillVideoWatched": adds the title's energyRefilledByAd for a rewarded video, at most
//   maxNumberOfAds videos until timeToRefillVideos seconds after the last one (then the count
//   starts again); the balance stops at the currency's maximum. Refused with INVALID_INPUT when
//   no video is left, PLAYER_HAS_FULL_ENERGY at the maximum.
// - "EnergyRefillWithCurrency": fills energy up to the level maximum for priceToFullRefill.
//   Refused with PLAYER_HAS_FULL_ENERGY when it is already there, NOT_ENOUGH_CURRENCY when the
//   balance does not cover the price, INVALID_TITLE_DATA for a price that is negative or names
//   no currency.
// - "GetEnergyRefillState": the refill state, its video count restarted when the cooldown has
//   run out.
// A refused call changes nothing.
#pragma once

#include "platform/sdk/backend/local_backend.h"
#include "records/energy_records.h"
#include "server/common/server_reply.h"

namespace zq {

class EnergyFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend);

  static ServerReply<Server::energyRefillVideoWatchedResponse> EnergyRefillVideoWatched(
      const sdk::backend::CloudScriptContext& call,
      const Server::EnergyRefillVideoWatchedRequest& request);
  static ServerReply<Server::EnergyRefillWithCurrencyResponse> EnergyRefillWithCurrency(
      const sdk::backend::CloudScriptContext& call,
      const Server::EnergyRefillWithCurrencyRequest& request);
  static ServerReply<Server::GetUpdatedEnergyRefillStateResponse> GetEnergyRefillState(
      const sdk::backend::CloudScriptContext& call,
      const Server::GetUpdatedEnergyRefillStateRequest& request);
};

}  // namespace zq
