// GachaLedger: what the gacha functions charge and grant in a player's state, checked before it
// changes: a price that is negative or names no currency is refused with INVALID_TITLE_DATA, one
// the balance does not cover with NOT_ENOUGH_CURRENCY, a grant past the largest balance with
// INVALID_REWARD_DROP. "ADS" (paid by watching a video) and a price of 0 charge nothing.
// Granted units get a fresh instance id no owned unit has.
#pragma once

#include <string>

#include "records/startup_records.h"
#include "server/gacha/gacha_random.h"
#include "server/player/player_state.h"

namespace zq {

class GachaLedger {
 public:
  static PlayerState::Outcome Charge(Server::GetInitialDataResponse& state,
                                     const Server::Currency& price, int64_t nowMillis);
  static PlayerState::Outcome Credit(Server::GetInitialDataResponse& state,
                                     const Server::Currency& grant, int64_t nowMillis);
  // Adds the unit to the squad under a fresh instance id, and answers it with that id.
  static Server::Unit GrantUnit(Server::GetInitialDataResponse& state, Server::Unit unit,
                                GachaRandom& random);
};

}  // namespace zq
