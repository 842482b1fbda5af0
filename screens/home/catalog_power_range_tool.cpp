/*
 * Builds a temporary unit from each catalogue card with the same lowest-grade arguments, so that
 * the cards compare on equal terms, and logs the smallest and largest base power. An empty or
 * missing catalogue ends in a warning instead.
 */
#include "screens/home/catalog_power_range_tool.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "backend/catalog/ds_cache_catalog_units.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "match/engine/units/unit.h"

namespace zq {

void CatalogPowerRangeTool::DoIt() {
  auto catalog = UniqueInstanceLocator::GetClass<DS_Cache_CatalogUnits>();
  std::vector<std::shared_ptr<UnitBase>> cards =
      catalog ? catalog->GetAllUnits() : std::vector<std::shared_ptr<UnitBase>>();
  if (cards.empty()) {
    LoggerUtil::LogWarning(LoggerTags::Default, "Unit power: the catalogue holds no cards");
    return;
  }
  float lowest = 0.f;
  float highest = 0.f;
  // The first non-null card seeds both bounds, so the starting 0 can't pass for the lowest power:
  // 40, 25, 60 gives 40 to 40, 25 to 40, then 25 to 60.
  bool first = true;
  for (const auto& card : cards) {
    if (!card) continue;
    // A level-1 card of one star at the lowest frame and metal.
    Unit unit("tool", *card, 1, 0, 1, Rarity::BRONZE, Rarity::BRONZE);
    const float power = unit.GetBasePower();
    lowest = first ? power : std::min(lowest, power);
    highest = first ? power : std::max(highest, power);
    first = false;
  }
  LoggerUtil::Log(LoggerTags::Default, "Unit power of {0} catalogue cards: {1} to {2}",
                  static_cast<int32_t>(cards.size()), lowest, highest);
}

}  // namespace zq
