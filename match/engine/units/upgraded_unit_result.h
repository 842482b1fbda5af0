// Results of an upgrade preview or apply: the upgraded unit and its credit cost, with what each
// kind of upgrade adds (the improve's sacrificed cards, the rank-up's merit costs).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "match/engine/units/unit.h"
#include "records/shared_values.h"

namespace zq {

struct UpgradedUnitResult {
  std::shared_ptr<Unit> unit;
  int32_t creditsCost = 0;
  virtual ~UpgradedUnitResult() = default;
};

struct ImproveUnitResult : UpgradedUnitResult {
  std::vector<std::shared_ptr<Unit>> Sacrifices;
};

struct RankupUnitResult : UpgradedUnitResult {
  std::vector<Server::Currency> meritsCost;
};

}  // namespace zq
