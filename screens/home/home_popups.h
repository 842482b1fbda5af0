// IHomePopups: the popups the home screens open whose screens belong to later parts of the game
// (buy energy, set the display name, settings, competition, album, announcements and one
// announcement, rate the app, the tours and leagues panels). The composition root binds
// LoggingHomePopups until each popup is built: it logs the request and, where the caller waits
// for a close, closes at once. The competition and tours panels are shown through the scene's
// UI manager. The buy-energy request goes to the scene's IShowBuyEnergyPopup
// when one is bound.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "backend/content/ds_cache_content.h"
#include "economy/rewards/list_rewards_popup_output_data.h"
#include "ui/commands/i_show_buy_energy_popup.h"

namespace zq {

class IHomePopups {
 public:
  virtual ~IHomePopups() = default;
  virtual void ShowBuyEnergy(const BuyEnergyPopupParams& params) = 0;
  // The set-name popup; `onDisplayNameUpdated` runs once the player has chosen a name.
  virtual void ShowSetName(std::function<void()> onDisplayNameUpdated) = 0;
  virtual void ShowSettings() = 0;
  virtual void ShowCompetition() = 0;
  virtual void ShowRateMyApp() = 0;
  virtual void ShowToursPanel() = 0;
  virtual void ShowLeaguesPanel() = 0;
};

class LoggingHomePopups final : public IHomePopups {
 public:
  void ShowBuyEnergy(const BuyEnergyPopupParams& params) override;
  void ShowSetName(std::function<void()> onDisplayNameUpdated) override;
  void ShowSettings() override;
  void ShowCompetition() override;
  void ShowRateMyApp() override;
  void ShowToursPanel() override;
  void ShowLeaguesPanel() override;
};

// The list-rewards popup until it is built: logs the rewards it would show and closes at once
// (the rewards themselves are granted by the server and already in the caches).
class LoggingListRewardsOutput final : public IShowListRewardsPopupOutput {
 public:
  void ShowPopup(const ListRewardsPopupOutputData& outputData, const std::vector<Reward>& rewards,
                 const std::vector<Server::RewardInfo>& notParsed,
                 std::function<void()> onPopupClosedCallback) override;
};

}  // namespace zq
