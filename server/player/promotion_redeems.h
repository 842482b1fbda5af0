// PromotionRedeems: what the server keeps of one player's redeem codes, by promotion id, in the
// player's server section "promotionRedeems": the next redeem time, the period's count, the
// codes redeemed and the wrong codes tried in a row. The promotion functions write it;
// GetInitialData lays it over the title's promotions, so a client that starts again sees its own
// next redeem time.
//
//   PromotionRedeems::Apply(section, state.promotions, call.nowMillis);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "records/promotion_records.h"

namespace zq {

struct PlayerRedeems {
  int64_t NextAvailable = 0;
  Server::RedeemInternalCooldownState InternalCooldown;
  std::vector<std::string> redeemedCodes;
  // Wrong codes tried in a row since the last redeem or pause.
  int32_t failedTries = 0;
  ZQ_RECORD(PlayerRedeems, ZQ_FIELD(NextAvailable), ZQ_FIELD(InternalCooldown),
            ZQ_FIELD(redeemedCodes), ZQ_FIELD(failedTries))
};

class PromotionRedeems {
 public:
  static constexpr const char* kSection = "promotionRedeems";

  // Each promotion the player has redeemed in takes the later of its own and the player's next
  // redeem time, and whether that time has come. An entry that cannot be read changes nothing.
  static void Apply(const nlohmann::json& section, std::vector<Server::Promotion>& promotions,
                    int64_t nowMillis);
};

}  // namespace zq
