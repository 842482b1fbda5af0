/*
 * Serves energy refills by video or by currency and the query of the video count, working on a
 * loaded copy of the player's state. Each handler starts with LoadCurrent, which brings the
 * recharge and the video count up to the present, so the later checks see current values. The
 * refills then check title data and limits, change the copy and save it. A refusal before the save
 * drops the copy, and the recharge is worked out again from the stored state at the next call.
 */
#include "server/energy/energy_functions.h"

#include <algorithm>

#include "server/common/server_function.h"
#include "server/player/energy_recharge.h"
#include "server/player/player_state.h"

namespace zq {

namespace {

using Server::EErrorCodes;

// The state with its energy recharged and its video count restarted once the cooldown is over.
PlayerState::Outcome LoadCurrent(const sdk::backend::CloudScriptContext& call,
                                 Server::GetInitialDataResponse& state, bool& changed) {
  if (PlayerState::Outcome loaded = PlayerState::Load(call.backend, call.playFabId, state);
      !loaded.Ok()) {
    return loaded;
  }
  changed = EnergyRecharge::Apply(state, call.nowMillis);
  const Server::EnergyRefillConfiguration& config = state.titleData.energyRefillConfiguration;
  Server::EnergyRefillState& refill = state.energyRefillState;
  // The cooldown runs from the last video watched, not the first. With a timeToRefillVideos of
  // 3600 and a last video at 10000000 ms, the count restarts from 13600000 ms on. Widening to
  // int64_t comes before the multiplication, as seconds times 1000 passes the 32-bit range above
  // 2147483 seconds. Testing for a count above zero keeps `changed` false when there is nothing to
  // restart, which spares a save.
  if (refill.numOfAdsUsed > 0 &&
      call.nowMillis >= refill.lastTimeVideoWatched + int64_t{config.timeToRefillVideos} * 1000) {
    refill.numOfAdsUsed = 0;
    changed = true;
  }
  return {};
}

Server::Currency Balance(const Server::PlayerDataCurrency& c) {
  return {c.Id, c.Value};
}

}  // namespace

void EnergyFunctions::Register(sdk::backend::LocalBackend& backend) {
  ServerFunction::Register<Server::EnergyRefillVideoWatchedRequest,
                           Server::energyRefillVideoWatchedResponse>(
      backend, "EnergyRefillVideoWatched", &EnergyFunctions::EnergyRefillVideoWatched);
  ServerFunction::Register<Server::EnergyRefillWithCurrencyRequest,
                           Server::EnergyRefillWithCurrencyResponse>(
      backend, "EnergyRefillWithCurrency", &EnergyFunctions::EnergyRefillWithCurrency);
  ServerFunction::Register<Server::GetUpdatedEnergyRefillStateRequest,
                           Server::GetUpdatedEnergyRefillStateResponse>(
      backend, "GetEnergyRefillState", &EnergyFunctions::GetEnergyRefillState);
}

ServerReply<Server::energyRefillVideoWatchedResponse> EnergyFunctions::EnergyRefillVideoWatched(
    const sdk::backend::CloudScriptContext& call, const Server::EnergyRefillVideoWatchedRequest&) {
  using Reply = Server::energyRefillVideoWatchedResponse;
  Server::GetInitialDataResponse state;
  bool changed = false;
  if (PlayerState::Outcome loaded = LoadCurrent(call, state, changed); !loaded.Ok()) {
    return ServerReply<Reply>::RefuseWith(loaded);
  }
  const Server::EnergyRefillConfiguration& config = state.titleData.energyRefillConfiguration;
  Server::EnergyRefillState& refill = state.energyRefillState;
  // A negative amount would take energy away for watching a video, so it is refused as a title
  // data error. Zero passes, and still uses up a video.
  if (config.energyRefilledByAd < 0) {
    return ServerReply<Reply>::Refuse(EErrorCodes::INVALID_TITLE_DATA,
                                      "Title data: energyRefilledByAd is negative");
  }
  // A maximum of zero refuses each video, even with none used.
  if (refill.numOfAdsUsed >= config.maxNumberOfAds) {
    return ServerReply<Reply>::Refuse(
        EErrorCodes::INVALID_INPUT, "No energy video left: " + std::to_string(refill.numOfAdsUsed) +
                                        " of " + std::to_string(config.maxNumberOfAds) + " used");
  }
  const EnergyRecharge::Rule rule = EnergyRecharge::RuleFor(state);
  Server::PlayerDataCurrency& energy = EnergyRecharge::Energy(state);
  // A cap of zero or less means no limit here: neither this refusal nor the clamp below applies.
  if (rule.cap > 0 && energy.Value >= rule.cap) {
    return ServerReply<Reply>::Refuse(EErrorCodes::PLAYER_HAS_FULL_ENERGY,
                                      "Energy is at its maximum");
  }
  // The sum is made in 64 bits and then cut to the cap: 48 energy plus 5 under a cap of 50 gives
  // 50, not 53. Without a cap, INT32_MAX is the bound that keeps the cast from changing the value.
  int64_t value = int64_t{energy.Value} + config.energyRefilledByAd;
  if (rule.cap > 0) value = std::min<int64_t>(value, rule.cap);
  energy.Value = static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
  energy.LastChangeTime = call.nowMillis;
  ++refill.numOfAdsUsed;
  // Restarts the cooldown that LoadCurrent measures, so each further video pushes the restart of
  // the count back.
  refill.lastTimeVideoWatched = call.nowMillis;
  if (PlayerState::Outcome saved = PlayerState::Save(call.backend, call.playFabId, state);
      !saved.Ok()) {
    return ServerReply<Reply>::RefuseWith(saved);
  }
  Reply reply;
  reply.currentEnergy = Balance(energy);
  reply.energyRefillState = refill;
  return reply;
}

ServerReply<Server::EnergyRefillWithCurrencyResponse> EnergyFunctions::EnergyRefillWithCurrency(
    const sdk::backend::CloudScriptContext& call, const Server::EnergyRefillWithCurrencyRequest&) {
  using Reply = Server::EnergyRefillWithCurrencyResponse;
  Server::GetInitialDataResponse state;
  bool changed = false;
  if (PlayerState::Outcome loaded = LoadCurrent(call, state, changed); !loaded.Ok()) {
    return ServerReply<Reply>::RefuseWith(loaded);
  }
  const Server::Currency price = state.titleData.energyRefillConfiguration.priceToFullRefill;
  // Energy cannot be its own price, since the same balance would be charged and then overwritten
  // by the refill. An amount of zero is allowed and makes the refill free.
  if (price.Id.empty() || price.Amount < 0 || price.Id == EnergyRecharge::kEnergy) {
    return ServerReply<Reply>::Refuse(EErrorCodes::INVALID_TITLE_DATA,
                                      "Title data: priceToFullRefill is " +
                                          std::to_string(price.Amount) + " of '" + price.Id + "'");
  }
  const EnergyRecharge::Rule rule = EnergyRecharge::RuleFor(state);
  Server::PlayerDataCurrency& energy = EnergyRecharge::Energy(state);
  // This refill goes by levelMaximum, not by the cap the video refill uses. Without a positive
  // maximum there is no level to fill to, so the call is refused as full. Because the balance is
  // below the maximum past this point, setting it later can only raise it.
  if (rule.levelMaximum <= 0 || energy.Value >= rule.levelMaximum) {
    return ServerReply<Reply>::Refuse(EErrorCodes::PLAYER_HAS_FULL_ENERGY,
                                      "Energy is at its level maximum");
  }
  // The search comes after the first Energy() call, which may add an entry to state.currencies and
  // move the others, leaving an earlier pointer dangling.
  Server::PlayerDataCurrency* paid = nullptr;
  for (Server::PlayerDataCurrency& c : state.currencies) {
    if (c.Id == price.Id) paid = &c;
  }
  // A missing balance counts as zero. With a price of zero it is no obstacle, and `paid` may then
  // still be null, which the next test allows for.
  if (price.Amount > 0 && (!paid || paid->Value < price.Amount)) {
    return ServerReply<Reply>::Refuse(EErrorCodes::NOT_ENOUGH_CURRENCY,
                                      "Not enough " + price.Id + ": " +
                                          std::to_string(paid ? paid->Value : 0) + " < " +
                                          std::to_string(price.Amount));
  }
  if (paid) {
    paid->Value -= price.Amount;
    paid->LastChangeTime = call.nowMillis;
  }
  // `paid` may point into the list Energy() grows: take the energy balance afterwards.
  Server::PlayerDataCurrency& filled = EnergyRecharge::Energy(state);
  // The balance is set to the maximum and not added to: 12 of 50 becomes 50 at the same price as
  // 49 of 50. The recharge time moves to now as well, unlike in the video refill, which leaves it
  // alone.
  filled.Value = rule.levelMaximum;
  filled.LastChangeTime = call.nowMillis;
  filled.LastRechargeTime = call.nowMillis;
  if (PlayerState::Outcome saved = PlayerState::Save(call.backend, call.playFabId, state);
      !saved.Ok()) {
    return ServerReply<Reply>::RefuseWith(saved);
  }
  Reply reply;
  reply.currentEnergy = Balance(filled);
  reply.energyRefillState = state.energyRefillState;
  reply.cost = price;
  return reply;
}

ServerReply<Server::GetUpdatedEnergyRefillStateResponse> EnergyFunctions::GetEnergyRefillState(
    const sdk::backend::CloudScriptContext& call,
    const Server::GetUpdatedEnergyRefillStateRequest&) {
  using Reply = Server::GetUpdatedEnergyRefillStateResponse;
  Server::GetInitialDataResponse state;
  bool changed = false;
  if (PlayerState::Outcome loaded = LoadCurrent(call, state, changed); !loaded.Ok()) {
    return ServerReply<Reply>::RefuseWith(loaded);
  }
  // A query writes only when the recharge or the restarted video count changed the state, so
  // repeated polling does not save each time.
  if (changed) {
    if (PlayerState::Outcome saved = PlayerState::Save(call.backend, call.playFabId, state);
        !saved.Ok()) {
      return ServerReply<Reply>::RefuseWith(saved);
    }
  }
  Reply reply;
  reply.EnergyRefillState = state.energyRefillState;
  return reply;
}

}  // namespace zq
