// UC_OpenLeagueMatchRewards: the match rewards panel after a league match. The answer's rewards
// are read first (a reward of a kind the game does not know or a negative amount goes to the
// fatal error handler and shows nothing): currencies, units (built from the catalog and added
// to the squad), experience and fans (the last of each wins). The league block comes from the
// answer's league extra data: the league state, the milestone completed, the previous fans, the
// win streak as decimal text, the fans multiplier as the localized "league_text_multiplier_value"
// with the variable "multiplier" written "0.00" with a dot whatever the language, and the fans
// gain with its text "+ N". An answer without league extra data, or with extra data that does
// not read, is logged and shows the rewards with the league block hidden. The currencies are
// not added here: the panel adds them with its gain animations. Closing the panel runs the
// caller's callback.
//
//   std::make_shared<UC_OpenLeagueMatchRewards>(panel, localization)->LoadRewards(reply, done);
#pragma once

#include <functional>
#include <memory>

#include "economy/match/match_rewards_panel_params.h"
#include "frame/localization/i_localization_manager.h"
#include "records/match_records.h"

namespace zq {

class IUC_OpenLeagueMatchRewards {
 public:
  virtual ~IUC_OpenLeagueMatchRewards() = default;
  virtual void LoadRewards(const Server::EndMatchResponse& reply,
                           std::function<void()> onFinishedCallback) = 0;
};

class UC_OpenLeagueMatchRewards final
    : public IUC_OpenLeagueMatchRewards,
      public std::enable_shared_from_this<UC_OpenLeagueMatchRewards> {
 public:
  UC_OpenLeagueMatchRewards(std::shared_ptr<IShowMatchRewardsPanel> panel,
                            std::shared_ptr<ILocalizationManager> localization)
      : panel_(std::move(panel)), localization_(std::move(localization)) {}

  void LoadRewards(const Server::EndMatchResponse& reply,
                   std::function<void()> onFinishedCallback) override;

  // The multiplier as the league block writes it: "1.50".
  static std::string MultiplierText(float multiplier);

 private:
  std::shared_ptr<IShowMatchRewardsPanel> panel_;
  std::shared_ptr<ILocalizationManager> localization_;
};

}  // namespace zq
