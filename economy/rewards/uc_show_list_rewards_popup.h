// UC_ShowListRewardsPopup: shows a reward list in the list-rewards popup. The whole list is
// read first: a reward of a kind the game does not know or a body that does not read (a
// negative amount) goes to the fatal error handler and grants nothing. Currencies and units are
// read (currencies of amount 0 are left out), units are built from the catalog and added to the
// squad before the popup is asked to show, and every other kind is handed to the popup unread,
// all in the order the server listed them. An empty list opens no popup and runs the close
// callback at once. A unit the catalog does not know, or a failure to add the units, goes to the
// fatal error handler and shows nothing.
//
//   auto show = std::make_shared<UC_ShowListRewardsPopup>(output);
//   show->ShowRewards(data, milestone.rewards, [] { ... });
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "economy/rewards/list_rewards_popup_output_data.h"

namespace zq {

class IShowListRewardsPopup {
 public:
  virtual ~IShowListRewardsPopup() = default;
  virtual void ShowRewards(const ListRewardsPopupOutputData& popupData,
                           const std::vector<Server::RewardInfo>& rewards,
                           std::function<void()> onPopupClosedCallback) = 0;
};

class UC_ShowListRewardsPopup final : public IShowListRewardsPopup,
                                      public std::enable_shared_from_this<UC_ShowListRewardsPopup> {
 public:
  // `output` is asked for when the popup is shown (the popup's presenter may come later).
  explicit UC_ShowListRewardsPopup(
      std::function<std::shared_ptr<IShowListRewardsPopupOutput>()> output)
      : output_(std::move(output)) {}

  void ShowRewards(const ListRewardsPopupOutputData& popupData,
                   const std::vector<Server::RewardInfo>& rewards,
                   std::function<void()> onPopupClosedCallback) override;

 private:
  void Show(const ListRewardsPopupOutputData& popupData, std::vector<Reward> parsed,
            std::vector<Server::RewardInfo> notParsed, std::function<void()> onClosed);

  std::function<std::shared_ptr<IShowListRewardsPopupOutput>()> output_;
};

}  // namespace zq
