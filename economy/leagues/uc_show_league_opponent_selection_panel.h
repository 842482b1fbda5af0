// UC_ShowLeagueOpponentSelectionPanel: opens the opponent selection for a match of a league:
// pooled OpponentSelectionPanelParams with match type LEAGUE, the league id as extra data, the
// league's match cost as energy cost and new opponents (not the last ones), shown through the
// injected IUC_ShowWindow. A league the repository does not hold is logged and shows nothing.
// Built per request by the home scene's container.
//
//   std::make_shared<UC_ShowLeagueOpponentSelectionPanel>(leagues, showWindow)->Show("league_1");
#pragma once

#include <memory>
#include <string>

#include "backend/competitions/r_tours.h"
#include "economy/leagues/uc_enroll_league.h"
#include "ui/manager/uc_show_window.h"

namespace zq {

class UC_ShowLeagueOpponentSelectionPanel final : public IShowLeagueOpponentSelectionPanel {
 public:
  UC_ShowLeagueOpponentSelectionPanel(std::shared_ptr<IR_Leagues> leagues,
                                      std::shared_ptr<IUC_ShowWindow> showWindow)
      : leagues_(std::move(leagues)), showWindow_(std::move(showWindow)) {}

  void Show(const std::string& leagueId) override;

 private:
  std::shared_ptr<IR_Leagues> leagues_;
  std::shared_ptr<IUC_ShowWindow> showWindow_;
};

}  // namespace zq
