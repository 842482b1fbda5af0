/*
 * Works out the wheel's layout angles, captions, payment route, card delays and effect names from
 * the arguments alone. The functions share no state and can be called in any order.
 */
#include "screens/gacha/roulette_rules.h"

namespace zq {

float RouletteRules::SlotAngle(int32_t index, int32_t count) {
  // Keeps a wheel without slots from dividing by zero. Otherwise, with 8 slots the step is 45
  // degrees and index 3 stands at 135; the index itself is not range-checked.
  if (count <= 0) return 0.f;
  const float step = 360.f / static_cast<float>(count);
  return step * static_cast<float>(index);
}

std::string RouletteRules::SpinAgainText(int32_t paymentCounter, int32_t maxPayments,
                                         const std::string& spinAgain,
                                         const Server::Currency& cost) {
  std::string text = "<size=24>(" + std::to_string(paymentCounter) + "/" +
                     std::to_string(maxPayments) + ")</size> " + spinAgain +
                     " <sprite name=" + cost.Id + "> ";
  if (cost.Id != "ADS") text += std::to_string(cost.Amount);
  return text;
}

RespinPayment RouletteRules::DecideRespinPayment(const Server::Currency& cost, int32_t balance) {
  // Video comes before the balance, which has no bearing on it. A balance equal to the price is
  // enough: 20 against a cost of 20 gives Refill. The currency's id matters again only when the
  // balance falls short.
  if (cost.Id == "ADS") return RespinPayment::Video;
  if (balance >= cost.Amount) return RespinPayment::Refill;
  if (cost.Id == "HC") return RespinPayment::AdHocOffer;
  if (cost.Id == "AGC" || cost.Id == "DGC" || cost.Id == "PGC") {
    return RespinPayment::NotEnoughTokens;
  }
  return RespinPayment::NotEnoughCurrency;
}

// The first card has no delay; with the default of 0.15 the card at index 3 waits 0.45.
float RouletteRules::SummaryDelay(int32_t index, float delay) {
  return delay * static_cast<float>(index);
}

std::string RouletteRules::WhyNotShowable(const Server::RouletteGachaInfo& info) {
  const auto count = static_cast<int64_t>(info.items.size());
  if (count < 1 || count > kMaxItems) {
    return "a wheel of " + std::to_string(count) + " items (1 to " + std::to_string(kMaxItems) +
           " can be shown)";
  }
  // Indexes count from 0, so a wheel of 8 items accepts stops 0 to 7. The count was checked first,
  // so an empty wheel is reported as such and not as a bad stop.
  if (info.resultItemIndex < 0 || info.resultItemIndex >= count) {
    return "its stop " + std::to_string(info.resultItemIndex) + " is not one of its " +
           std::to_string(count) + " items";
  }
  return {};
}

std::optional<RevealEffectNames> RouletteRules::RevealEffects(Rarity metal) {
  const char* name = nullptr;
  switch (metal) {
    case Rarity::BRONZE:
      name = "Bronze";
      break;
    case Rarity::SILVER:
      name = "Silver";
      break;
    case Rarity::GOLD:
      name = "Gold";
      break;
  }
  // A value that matched no case left the name null, and no effect names are built from it.
  if (name == nullptr) return std::nullopt;
  return RevealEffectNames{std::string("FX_CardReveal") + name, std::string("FX_MainCard") + name};
}

}  // namespace zq
