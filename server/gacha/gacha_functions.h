// GachaFunctions: the prize-wheel gachas of the embedded game server. The title's "gachaRules"
// (title.json, by gacha id) say how each gacha is played:
//
//   "premium_s3": {"dropTable": "wheel_premium", "wheelSize": 8, "cost": {"Id": "PGC",
//       "Amount": 1}, "refillCurrency": "HC", "maxPayments": 3, "priceConfiguration":
//       {"priceBase": 10, "maxBase": 40, "priceMod": 0.5}, "doublePlacementId": "rv_double"}
//
// "CollectGacha" charges `cost` (a timed or daily gacha, configuration "Timed" or "Daily", is
// free once its timer has run out and restarts it, its new timer going back as extraInfo; a
// tiered gacha, configuration "Tiered", charges the price of the contract its contractQuality
// names in the gacha's currencyType, and each card on its wheel takes a rank and a frame drawn
// within that contract's ranges; a gacha the title lists as timed or daily, premium or tiered
// opens only with its own configuration), fills
// a wheel of wheelSize prizes drawn from the weighted drop table (DropTables) and draws the slot
// it stops on, with the player's seeded draws (GachaRandom); the wheel is the player's pending
// resume reward (ROULETTE) until "CompleteGacha". "StopRoulette" moves it from WaitingToStop to
// WaitingToCollectItem; "CollectGachaItem" grants the prize it stopped on and waits for a
// refill; "RefillGacha" charges the respin price (GachaPriceConfiguration::RespinCost of the
// payments made, in refillCurrency) up to maxPayments times and draws a new stop;
// "CompleteGacha" ends the wheel and lists the prizes taken; "DoubleReward" grants the last
// currency prize once more, once. Every reply's `cost` is what that call charged.
//
// Refusals change nothing: INVALID_GACHA_ID for a gacha without rules, INVALID_GACHA_DATA for a
// step the wheel is not waiting for (or another wheel or reward open), INVALID_TITLE_DATA for
// rules or a drop table that do not hold up (a negative price, a zero total weight, a reward
// of an unknown kind), NOT_ENOUGH_CURRENCY, TIMED_REWARD_NOT_FOUND and
// TIMED_REWARD_NOT_UNLOCKED_YET.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdk/backend/local_backend.h"
#include "records/gacha_records.h"
#include "records/startup_records.h"
#include "records/tiered_gacha_records.h"
#include "server/common/server_reply.h"
#include "server/player/player_state.h"

namespace zq {

class GachaFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend);

  static ServerReply<Server::CollectGachaResponse> CollectGacha(
      const sdk::backend::CloudScriptContext& call,
      const Server::CollectTieredGachaRequest& request);
  static ServerReply<Server::StopGachaResponse> StopRoulette(
      const sdk::backend::CloudScriptContext& call, const Server::StopGachaRequest& request);
  static ServerReply<Server::CollectGachaItemResponse> CollectGachaItem(
      const sdk::backend::CloudScriptContext& call, const Server::CollectGachaItemRequest& request);
  static ServerReply<Server::RefillGachaResponse> RefillGacha(
      const sdk::backend::CloudScriptContext& call, const Server::RefillGachaRequest& request);
  static ServerReply<Server::CompleteGachaResponse> CompleteGacha(
      const sdk::backend::CloudScriptContext& call, const Server::CompleteGachaRequest& request);
  static ServerReply<Server::DoubleRewardResponse> DoubleReward(
      const sdk::backend::CloudScriptContext& call, const Server::DoubleRewardRequest& request);

  // Opens a wheel of `gachaId` free of charge, as CollectGacha would (a prize, say a redeemed
  // code's): refused like it when a reward is still open or the rules do not hold up. The
  // wheel is saved with the player's state and with `extraSections` among the player's server
  // sections, in one write.
  static PlayerState::Outcome OpenPrizeWheel(const sdk::backend::CloudScriptContext& call,
                                             const std::string& gachaId,
                                             nlohmann::json extraSections,
                                             Server::RouletteGachaInfo& opened);
};

}  // namespace zq
