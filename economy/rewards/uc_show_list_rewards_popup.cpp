/*
 * ShowRewards validates the list, then splits it into parsed rewards and kinds left for the popup.
 * Without units it goes straight to Show; otherwise the catalog builds the units, the squad takes
 * them, and their reserved slots are filled before Show. Both paths end in Show, which finds the
 * popup and hands everything over, with the close callback carried along.
 */
#include "economy/rewards/uc_show_list_rewards_popup.h"

#include <utility>

#include "backend/catalog/r_catalog.h"
#include "backend/squad/r_player_units.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/rewards/reward_info_parser.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"

namespace zq {

void UC_ShowListRewardsPopup::ShowRewards(const ListRewardsPopupOutputData& popupData,
                                          const std::vector<Server::RewardInfo>& rewards,
                                          std::function<void()> onPopupClosedCallback) {
  if (rewards.empty()) {
    if (onPopupClosedCallback) onPopupClosedCallback();
    return;
  }
  // The whole list is read before anything is granted: one bad entry changes nothing.
  ParsedRewards check;
  if (ZqError bad = RewardInfoParser::Parse(rewards, check); !bad.IsSuccess()) {
    EconomyFatalError::Report(bad);
    return;
  }
  // Parsed rewards keep the server's order; a unit's slot is filled once the catalog built it.
  std::vector<Reward> parsed;
  // Kinds other than currency and unit, in their own order; their place among the parsed rewards
  // is not kept.
  std::vector<Server::RewardInfo> notParsed;
  std::vector<Server::Unit> units;
  std::vector<size_t> unitSlots;
  for (const Server::RewardInfo& reward : rewards) {
    if (reward.type == Server::ERewardType::CURRENCY) {
      Server::Currency currency;
      // The whole list has already passed Parse, so the single reads here rely on that check.
      RewardInfoParser::ReadCurrency(reward, currency);
      if (currency.Amount > 0) parsed.push_back(Reward{nullptr, std::move(currency)});
    } else if (reward.type == Server::ERewardType::UNIT) {
      Server::Unit unit;
      RewardInfoParser::ReadUnit(reward, unit);
      // Remembers where the unit belongs while an empty reward holds its place. For 50 coins, unit
      // A, 0 coins and unit B, parsed gets three entries and the slots are 1 and 2, as the zero
      // amount takes no place.
      unitSlots.push_back(parsed.size());
      parsed.push_back(Reward{});
      units.push_back(std::move(unit));
    } else {
      notParsed.push_back(reward);
    }
  }
  // A reward list shown counts as a milestone reached in the screen tracking.
  if (auto telemetry = Containers::TryResolve<ITelemetryDispatcher>()) {
    // Sent before the units are built, so it counts even if the catalog or the squad then fails;
    // an empty list has returned earlier and does not.
    telemetry->Dispatch(OpenScreenTelemetryEvent("HitoAlcanzado", ""));
  }
  if (units.empty()) {
    Show(popupData, std::move(parsed), std::move(notParsed), std::move(onPopupClosedCallback));
    return;
  }
  auto self = shared_from_this();
  ObjectPool::Get<R_Catalog>()
      ->GetUnits(units)
      .OnSuccess([self, popupData, parsed, notParsed, unitSlots,
                  onClosed = std::move(onPopupClosedCallback)](const R_Catalog::Units& built) {
        // Units and slots are paired by index below, so a differing count would fill the wrong
        // slots or run past the end.
        if (built.size() != unitSlots.size()) {
          EconomyFatalError::Report(
              ZqError(ZqErrorCode::Unknown, "The catalog did not build every rewarded unit"));
          return;
        }
        // The squad is updated first; the popup opens only once that has succeeded.
        ObjectPool::Get<R_PlayerUnits>()
            ->SetUnits(built)
            .OnSuccess([self, popupData, parsed, notParsed, onClosed, built, unitSlots]() mutable {
              for (size_t i = 0; i < built.size(); ++i) parsed[unitSlots[i]].Unit = built[i];
              self->Show(popupData, std::move(parsed), std::move(notParsed), std::move(onClosed));
            })
            .OnFail(EconomyFatalError::Report);
      })
      .OnFail(EconomyFatalError::Report);
}

void UC_ShowListRewardsPopup::Show(const ListRewardsPopupOutputData& popupData,
                                   std::vector<Reward> parsed,
                                   std::vector<Server::RewardInfo> notParsed,
                                   std::function<void()> onClosed) {
  // A missing provider and a provider that returns null are handled alike: the error is reported
  // and the close callback does not run. Units have already joined the squad by this point.
  std::shared_ptr<IShowListRewardsPopupOutput> output = output_ ? output_() : nullptr;
  if (!output) {
    EconomyFatalError::Report(
        ZqError(ZqErrorCode::Unknown, "No list-rewards popup to show the rewards in"));
    return;
  }
  output->ShowPopup(popupData, parsed, notParsed, std::move(onClosed));
}

}  // namespace zq
