// PromotionFunctions: the redeem codes of the embedded game server. "PromotionRedeemCode"
// checks a code against the title's promotion (title.json "initialData.promotions", by `Id`)
// and, when it holds, opens the promotion's prize wheel free of charge (title.json
// "promotionWheels": promotion id -> a gacha of "gachaRules"), played with the wheel's own
// functions.
//
//   "promotionWheels": {"promo_winter": {"gachaId": "promo_wheel", "codes": ["AB12-..."]}}
//
// A code holds when the promotion is running (IsPromoAvailable, StartTime <= now < EndTime on
// the server clock), the player's next redeem time has come, the period's redeem limit
// (InternalRedeemCooldown) is not reached, the code matches the promotion's CodeRegex (matched
// by base::CodePatternMatcher: linear, on a code of bounded length), is one of the codes the
// title issued for the promotion ("codes": a promotion that lists none redeems no code), and the
// player has not redeemed it before. A redeem sets the next redeem time to now +
// TimeBetweenRedeems seconds and counts toward the period.
//
// A code that does not hold is a successful reply with an ErrorKey (a text key, below) and
// changes nothing of the player's game state; the reply's PromotionState is the player's state
// of the promotion either way. Wrong codes are counted, per player: the kMaxFailedTries-th in a
// row pauses the player's redeems for kFailurePauseMillis (the next redeem time moves on), so
// codes cannot be guessed one after another.
// Refusals (errorCode): INVALID_INPUT for an unknown promotion, INVALID_TITLE_DATA for a pattern
// or wheel that does not hold up, INVALID_GACHA_DATA while another reward is still open.
// The player's redeems are kept in the server section "promotionRedeems" (PromotionRedeems),
// saved with the wheel.
#pragma once

#include "platform/sdk/backend/local_backend.h"
#include "records/promotion_records.h"
#include "server/common/server_reply.h"

namespace zq {

class PromotionFunctions {
 public:
  // The error keys of a code that does not hold.
  static constexpr const char* kErrorNotRunning = "redeem_code_error_promotion_not_available";
  static constexpr const char* kErrorCooldown = "redeem_code_error_cooldown";
  static constexpr const char* kErrorInvalidCode = "redeem_code_error_invalid_code";
  static constexpr const char* kErrorAlreadyUsed = "redeem_code_error_already_used";
  // Wrong codes a player may try in a row before the redeem pauses for kFailurePauseMillis.
  static constexpr int32_t kMaxFailedTries = 5;
  static constexpr int64_t kFailurePauseMillis = 15 * 60 * 1000;

  static void Register(sdk::backend::LocalBackend& backend);

  static ServerReply<Server::PromotionRedeemCodeResponse> PromotionRedeemCode(
      const sdk::backend::CloudScriptContext& call,
      const Server::PromotionRedeemCodeRequest& request);
};

}  // namespace zq
