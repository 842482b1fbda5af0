// EnergyRecharge: energy ("EN") recharged on the server's clock, as the client's header does it
// frame by frame: below the level maximum (BaseValue + level x IncreaseValue of the title's
// recharge entry) one step of IncreaseValue is due every SecondsToRefill / level maximum
// seconds (integer division) after LastRechargeTime; the balance never passes the level
// maximum by recharging, and a balance at or above it is left as it is.
//
//   if (EnergyRecharge::Apply(state, call.nowMillis)) { ... the state changed: save it ... }
//
// A title without a recharge entry for energy, or one whose numbers are not positive, recharges
// nothing.
#pragma once

#include <cstdint>

#include "records/startup_records.h"

namespace zq {

class EnergyRecharge {
 public:
  static constexpr const char* kEnergy = "EN";

  struct Rule {
    int32_t levelMaximum = 0;  // 0: no recharge
    int32_t increase = 0;
    int32_t secondsPerStep = 0;
    int32_t cap = 0;  // the currency's own maximum; 0 or less: none
  };

  static Rule RuleFor(const Server::GetInitialDataResponse& state);
  // Adds the steps due by `nowMillis`; true when the balance or its stamp changed.
  static bool Apply(Server::GetInitialDataResponse& state, int64_t nowMillis);
  // The player's energy balance, added at 0 when the player has none.
  static Server::PlayerDataCurrency& Energy(Server::GetInitialDataResponse& state);
};

}  // namespace zq
