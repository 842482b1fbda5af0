#include "economy/rewards/uc_show_list_rewards_popup.h"

#include <utility>

#include "backend/catalog/r_catalog.h"
#include "backend/squad/r_player_units.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/rewards/reward_info_parser.h"
#include "frame/pool/object_pool.h"

namespace zq {

void UC_ShowListRewardsPopup::ShowRewards(const ListRewardsPopupOutputData& popupData,
                                          const std::vector<Server::RewardInfo>& rewards,
                                          std::function<void()> onPopupClosedCallback) {
  if (rewards.empty()) {
    if (onPopupClosedCallback) onPopupClosedCallback();
    return;
  }
  std::vector<Reward> parsed;
  std::vector<Server::RewardInfo> notParsed;
  std::vector<Server::Unit> units;
  for (const Server::RewardInfo& reward : rewards) {
    if (reward.type == Server::ERewardType::CURRENCY) {
      Server::Currency currency;
      if (ZqError bad = RewardInfoParser::ReadCurrency(reward, currency); !bad.IsSuccess()) {
        EconomyFatalError::Report(bad);
        return;
      }
      if (currency.Amount > 0) parsed.push_back(Reward{nullptr, std::move(currency)});
    } else if (reward.type == Server::ERewardType::UNIT) {
      Server::Unit unit;
      if (ZqError bad = RewardInfoParser::ReadUnit(reward, unit); !bad.IsSuccess()) {
        EconomyFatalError::Report(bad);
        return;
      }
      units.push_back(std::move(unit));
    } else {
      notParsed.push_back(reward);
    }
  }
  if (units.empty()) {
    Show(popupData, std::move(parsed), std::move(notParsed), std::move(onPopupClosedCallback));
    return;
  }
  auto self = shared_from_this();
  ObjectPool::Get<R_Catalog>()
      ->GetUnits(units)
      .OnSuccess([self, popupData, parsed, notParsed,
                  onClosed = std::move(onPopupClosedCallback)](const R_Catalog::Units& built) {
        ObjectPool::Get<R_PlayerUnits>()
            ->SetUnits(built)
            .OnSuccess([self, popupData, parsed, notParsed, onClosed, built]() mutable {
              // The units first, in the order the server listed them.
              std::vector<Reward> shown;
              for (const auto& unit : built) shown.push_back(Reward{unit, std::nullopt});
              for (Reward& reward : parsed) shown.push_back(std::move(reward));
              self->Show(popupData, std::move(shown), std::move(notParsed), std::move(onClosed));
            })
            .OnFail(EconomyFatalError::Report);
      })
      .OnFail(EconomyFatalError::Report);
}

void UC_ShowListRewardsPopup::Show(const ListRewardsPopupOutputData& popupData,
                                   std::vector<Reward> parsed,
                                   std::vector<Server::RewardInfo> notParsed,
                                   std::function<void()> onClosed) {
  std::shared_ptr<IShowListRewardsPopupOutput> output = output_ ? output_() : nullptr;
  if (!output) {
    EconomyFatalError::Report(
        ZqError(ZqErrorCode::Unknown, "No list-rewards popup to show the rewards in"));
    return;
  }
  output->ShowPopup(popupData, parsed, notParsed, std::move(onClosed));
}

}  // namespace zq
