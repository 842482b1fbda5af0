// Reward: one reward read from the server's reward list, as the reward popups show it: a unit
// of the squad or an amount of a currency; both are unset when built.
#pragma once

#include <memory>
#include <optional>

#include "backend/records/shared_values.h"
#include "match/engine/units/unit.h"

namespace zq {

struct Reward {
  std::shared_ptr<::zq::Unit> Unit;
  std::optional<Server::Currency> Currency;
};

}  // namespace zq
