/*
 * Works out from the title's balancing and the player's level how fast energy returns, then adds
 * the whole steps that have passed since the last stamp. Nothing runs on a timer: the balance
 * catches up when Apply is called with the current time. Apply changes only the state in memory,
 * so the caller has to save it when the result is true.
 */
#include "server/player/energy_recharge.h"

#include <algorithm>

namespace zq {

EnergyRecharge::Rule EnergyRecharge::RuleFor(const Server::GetInitialDataResponse& state) {
  Rule rule;
  const Server::CurrencyBalancing& balancing = state.clientBalancing.currency;
  const Server::CurrencyConfiguration* currency = nullptr;
  for (const auto& c : balancing.currencies) {
    if (c.Id == kEnergy) currency = &c;
  }
  if (!currency) return rule;
  // Set before the recharge entry is looked for, so the cap is known even when the rule recharges
  // nothing.
  rule.cap = currency->MaxValue;
  for (const auto& recharge : balancing.rechargeConfiguration) {
    if (recharge.Id != currency->RechageConfiguration) continue;
    // Computed in 64 bits so that a large level cannot overflow before the range check below.
    const int64_t maximum =
        int64_t{recharge.BaseValue} + int64_t{state.userProgression.level} * recharge.IncreaseValue;
    if (maximum <= 0 || maximum > INT32_MAX || recharge.IncreaseValue <= 0 ||
        recharge.SecondsToRefill <= 0) {
      return rule;
    }
    rule.levelMaximum = static_cast<int32_t>(maximum);
    rule.increase = recharge.IncreaseValue;
    // With BaseValue 20, IncreaseValue 1 and level 10 the maximum is 30, and a refill of 3600
    // seconds gives a step every 120 seconds.
    rule.secondsPerStep = recharge.SecondsToRefill / rule.levelMaximum;
    // A refill time shorter than the maximum divides to 0; recharging is then switched off, which
    // also keeps Apply from dividing by a zero step.
    if (rule.secondsPerStep <= 0) rule.levelMaximum = 0;
    return rule;
  }
  return rule;
}

// Adding the entry can reallocate `currencies`, so references taken into it earlier may no longer
// be valid.
Server::PlayerDataCurrency& EnergyRecharge::Energy(Server::GetInitialDataResponse& state) {
  for (Server::PlayerDataCurrency& c : state.currencies) {
    if (c.Id == kEnergy) return c;
  }
  state.currencies.push_back(Server::PlayerDataCurrency{kEnergy, 0, 0, 0});
  return state.currencies.back();
}

bool EnergyRecharge::Apply(Server::GetInitialDataResponse& state, int64_t nowMillis) {
  const Rule rule = RuleFor(state);
  if (rule.levelMaximum <= 0) return false;
  Server::PlayerDataCurrency& energy = Energy(state);
  if (energy.Value >= rule.levelMaximum) return false;
  const int64_t stepMillis = int64_t{rule.secondsPerStep} * 1000;
  if (nowMillis < energy.LastRechargeTime) return false;  // a stamp ahead of the clock waits
  const int64_t steps = (nowMillis - energy.LastRechargeTime) / stepMillis;
  if (steps <= 0) return false;
  const int64_t missing = int64_t{rule.levelMaximum} - energy.Value;
  // With 27 of 30, one energy per 120-second step and 250 seconds elapsed, 2 steps are due: the
  // balance becomes 29 and the stamp moves 240 seconds, leaving 10 towards the next step.
  const int64_t added = std::min<int64_t>(missing, steps * rule.increase);
  energy.Value += static_cast<int32_t>(added);
  // A full balance restarts its countdown from now; a partial one keeps the remainder.
  energy.LastRechargeTime =
      energy.Value >= rule.levelMaximum ? nowMillis : energy.LastRechargeTime + steps * stepMillis;
  energy.LastChangeTime = nowMillis;
  return true;
}

}  // namespace zq
