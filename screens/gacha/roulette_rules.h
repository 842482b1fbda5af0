// The prize wheel's small rules, apart from the screen so they can be checked alone:
//
// - SlotAngle: slot i of n stands at (360 ÷ n) × i degrees, in single precision.
// - SpinAgainText: the spin-again button's caption, "<size=24>(1/3)</size> Spin again
//   <sprite name=HC> 20"; a price paid by video ("ADS") shows no amount.
// - DecideRespinPayment: how an extra spin at `cost` is paid with `balance` of its currency.
// - SummaryDelay: when the i-th card of the summary appears.
// - IsShowableWheel: a wheel the screen can show (1 to kMaxItems items, its stop among them).
// - RevealEffects: the two effects of a won card's metal ("FX_CardRevealGold" round the card,
//   "FX_MainCardGold" behind it); a metal outside bronze to gold has none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "match/engine/balancing/unit_enums.h"

#include "records/gacha_records.h"
#include "records/shared_values.h"

namespace zq {

enum class RespinPayment : int32_t {
  Video,             // a rewarded video, then the refill
  Refill,            // enough of the currency: the refill at once
  AdHocOffer,        // short of hard currency: the store's offer
  NotEnoughTokens,   // short of a gacha token
  NotEnoughCurrency  // short of any other currency
};

// The effects a won card is revealed with, from bundle kBundle.
struct RevealEffectNames {
  static constexpr const char* kBundle = "units";
  std::string cardReveal;
  std::string mainCard;
  bool operator==(const RevealEffectNames&) const = default;
};

class RouletteRules {
 public:
  static constexpr int32_t kMaxItems = 64;
  static constexpr float kShowRewardDelay = 0.15f;

  static float SlotAngle(int32_t index, int32_t count);
  static std::string SpinAgainText(int32_t paymentCounter, int32_t maxPayments,
                                   const std::string& spinAgain, const Server::Currency& cost);
  static RespinPayment DecideRespinPayment(const Server::Currency& cost, int32_t balance);
  static float SummaryDelay(int32_t index, float delay = kShowRewardDelay);
  // Empty when the wheel can be shown, else why not.
  static std::string WhyNotShowable(const Server::RouletteGachaInfo& info);
  static std::optional<RevealEffectNames> RevealEffects(Rarity metal);
};

}  // namespace zq
