/*
 * Lays one player's stored redeem times over the title's promotions, matched by promotion id; a
 * promotion without an entry keeps the title's values.
 */
#include "server/player/promotion_redeems.h"

#include <algorithm>

#include "platform/engine/log/log.h"

namespace zq {

void PromotionRedeems::Apply(const nlohmann::json& section,
                             std::vector<Server::Promotion>& promotions, int64_t nowMillis) {
  if (!section.is_object()) return;
  for (Server::Promotion& promotion : promotions) {
    const auto entry = section.find(promotion.Id);
    if (entry == section.end()) continue;
    PlayerRedeems redeems;
    if (!Server::FromJson(*entry, redeems)) {
      engine::Log::Warning("Player state: the redeems of " + promotion.Id + " cannot be read");
      continue;
    }
    // The later time wins: title 500 and player 900 at now 700 give 900, not available; at 900 it
    // becomes available.
    promotion.NextAvailable = std::max(promotion.NextAvailable, redeems.NextAvailable);
    promotion.IsRedeemAvailable = promotion.NextAvailable <= nowMillis;
  }
}

}  // namespace zq
