/*
 * Builds the boxed panel's parameters from a stored reward and formats an extra pull's result as
 * one line of text.
 */
#include "economy/gacha/gacha_screen_params.h"

namespace zq {

BoxedGachaPanelParams BoxedGachaPanelParams::From(const BoxedGachaReward& reward) {
  BoxedGachaPanelParams params;
  if (reward.boxContent) params.BoxContent = *reward.boxContent;
  if (reward.awardedUnits) params.AwardedUnits = *reward.awardedUnits;
  params.AwardedUnitsUiIndexes = reward.awardedUnitsUIIndexes;
  params.FreeGachaPull = reward.hasFreePulls;
  params.CanWatchVideo = !reward.hasSeenVideo;
  params.HardCurrencyPurchaseCount = reward.hardCurrencyPurchaseCount;
  params.AdPlacementIdToShow = reward.adPlacementIdToShow;
  // An empty function rather than none: calling OnClose before a caller has set it does nothing
  // instead of throwing.
  params.OnClose = [] {};
  return params;
}

std::string ExtraBoxedGachaResult::ToString() const {
  std::string ids;
  for (const auto& unit : ExtraUnits) {
    if (!ids.empty()) ids += ", ";
    // A null unit adds an empty id: a, null, b gives "a, , b".
    ids += unit ? unit->instanceId : "";
  }
  auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
  return "[ExtraBoxedGachaResult] ExtraUnits (" + ids + ") canWatchVideo(" + flag(CanWatchVideo) +
         ") canPayToWin(" + flag(CanPayToWin) + ")";
}

}  // namespace zq
