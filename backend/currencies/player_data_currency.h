// PlayerDataCurrency: one balance of the player, with the time of its last change and the time
// from which its next recharge step counts, built from the server's balance record.
#pragma once

#include <cstdint>
#include <string>

#include "base/time.h"
#include "records/startup_records.h"

namespace zq {

struct PlayerDataCurrency {
  PlayerDataCurrency() = default;
  explicit PlayerDataCurrency(const Server::PlayerDataCurrency& record)
      : name(record.Id),
        amount(record.Value),
        lastChangeTime(base::TimePoint(base::Milliseconds(record.LastChangeTime))),
        lastRechargeTime(base::TimePoint(base::Milliseconds(record.LastRechargeTime))) {}

  std::string name;
  int32_t amount = 0;
  base::TimePoint lastChangeTime{};
  base::TimePoint lastRechargeTime{};
};

}  // namespace zq
