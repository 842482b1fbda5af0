// UC_EnrollLeague and UC_LeagueReRollOpponents: joining a league for its entry fee, and new
// league opponents for the re-roll price, through the server ("LeagueEnroll",
// "LeagueReRollOpponents", with the waiting screen).
//
// Enroll reads the balance of the fee's currency first: below the fee it shows the
// not-enough-currency popup naming that currency and sends nothing. A LEAGUE_NOT_ACTIVE reply
// shows the league-not-active popup. Otherwise the league's state is replaced with the reply's,
// the fee debited from the cached balance (without animation), and then the opponent selection
// opened for the league and every enrolment output told. A failed call, a failed debit and a
// failure to read the balance go to the fatal error handler, except the server's
// NOT_ENOUGH_CURRENCY (the cached balance was out of date): the balances are synchronised with
// the server and the not-enough-currency popup shown.
//
// ReRoll fails its promise with NotEnoughtCurrency when the balance is below the price, or when
// the server refuses it with NOT_ENOUGH_CURRENCY (the balances are then synchronised with the
// server), with the balance's own error when it cannot be read, and with LeagueNotActive when
// the league is over (the popup's closing then reloads the leagues from the reply and shows the
// leagues panel); otherwise it debits the price, replaces the league's state and fulfils. Other
// failed calls go to the fatal error handler.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/competitions/r_tours.h"
#include "economy/leagues/uc_show_league_not_active_popup.h"
#include "economy/leagues/uc_show_leagues_panel.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/promise/promise.h"
#include "records/league_records.h"
#include "ui/manager/uc_show_window.h"

namespace zq {

class IUserHasEnrolledInLeagueOutput {
 public:
  virtual ~IUserHasEnrolledInLeagueOutput() = default;
  virtual void OnUserHasEnrolledInLeague(const Server::LeagueState& state) = 0;
};

// Opens the opponent selection of a league match (the panel comes with the competition screens).
class IShowLeagueOpponentSelectionPanel {
 public:
  virtual ~IShowLeagueOpponentSelectionPanel() = default;
  virtual void Show(const std::string& leagueId) = 0;
};

struct LeagueUseCaseServices {
  std::shared_ptr<IR_Leagues> leagues;
  std::shared_ptr<IUC_ShowWindow> showWindow;
  std::shared_ptr<ILocalizationManager> localization;
  std::shared_ptr<IShowLeagueNotActivePopup> notActivePopup;
  std::shared_ptr<IShowLeagueOpponentSelectionPanel> opponentSelection;
  std::shared_ptr<IShowLeaguesPanel> leaguesPanel;
  std::function<std::vector<std::shared_ptr<IUserHasEnrolledInLeagueOutput>>()> enrolledOutputs;
};

class IUC_EnrollLeague {
 public:
  virtual ~IUC_EnrollLeague() = default;
  virtual void Enroll(const std::string& leagueId, const Server::LineUp& lineUp) = 0;
};

class UC_EnrollLeague final : public IUC_EnrollLeague,
                              public std::enable_shared_from_this<UC_EnrollLeague> {
 public:
  explicit UC_EnrollLeague(LeagueUseCaseServices services) : services_(std::move(services)) {}
  void Enroll(const std::string& leagueId, const Server::LineUp& lineUp) override;

 private:
  void Send(const std::string& leagueId, const Server::LineUp& lineUp);
  void ShowNotEnoughCurrency(const std::string& currency);
  LeagueUseCaseServices services_;
};

class ILeagueReRollOpponents {
 public:
  virtual ~ILeagueReRollOpponents() = default;
  virtual Promise<>& ReRoll(const std::string& leagueId) = 0;
};

class UC_LeagueReRollOpponents final
    : public ILeagueReRollOpponents,
      public std::enable_shared_from_this<UC_LeagueReRollOpponents> {
 public:
  explicit UC_LeagueReRollOpponents(LeagueUseCaseServices services)
      : services_(std::move(services)) {}
  Promise<>& ReRoll(const std::string& leagueId) override;

 private:
  void Send(const std::string& leagueId);
  LeagueUseCaseServices services_;
  Promise<> promise_;
};

}  // namespace zq
