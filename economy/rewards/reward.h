// Reward: one reward read from the server's reward list, as the reward popups show it: a unit
// of the squad or an amount of a currency; both are unset when built.
#pragma once

#include <memory>
#include <optional>

#include "match/engine/units/unit.h"
#include "records/shared_values.h"

namespace zq {

struct Reward {
  std::shared_ptr<::zq::Unit> Unit;
  std::optional<Server::Currency> Currency;
};

}  // namespace zq
