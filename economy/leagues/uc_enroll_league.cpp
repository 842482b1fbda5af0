/*
 * Runs two paid league actions, enrolment and opponent re-roll, in the same two stages: compare
 * the player's balance with the price, then send a call that the server may still refuse. Both
 * debit the cost given in the reply, not the price checked earlier, and write the reply's state
 * into the shared leagues repository. Enrolment tells its outcome through popups and outputs, the
 * re-roll through a promise that the object owns. The objects must be held by a shared_ptr,
 * because the callbacks keep them alive through shared_from_this.
 */
#include "economy/leagues/uc_enroll_league.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "base/time.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/currencies/uc_modify_currency.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {

// Replaces the cached balances with the server's.
void SyncBalancesWithServer() {
  // Does nothing where no currency cache is registered. The result of the sync is not awaited
  // here, so the callers go straight on to their popup or promise.
  if (!UniqueInstanceLocator::HasBuilder<IDS_Cache_PlayerCurrencies>()) return;
  UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->Sync(
      base::UtcNow(), CallOptions::NoWaitingServerScreen);
}

}  // namespace

void UC_EnrollLeague::Enroll(const std::string& leagueId, const Server::LineUp& lineUp) {
  // The fee is copied, so the check and the popup use the price as it was at this call. The league
  // must be in the repository, as the entity is used unchecked.
  const Server::Currency fee = services_.leagues->GetLeagueEntity(leagueId)->Price().EntryFee;
  auto self = shared_from_this();
  ObjectPool::Get<UC_GetPlayerCurrency>()
      ->GetCurrency(fee.Id)
      .OnSuccess([self, fee, leagueId, lineUp](const std::shared_ptr<PlayerDataCurrency>& balance) {
        // An exact balance is enough: with a fee of 50, a balance of 50 goes on to Send and 49
        // gets the popup. A missing balance counts as too little.
        if (!balance || balance->amount < fee.Amount) {
          self->ShowNotEnoughCurrency(fee.Id);
          return;
        }
        self->Send(leagueId, lineUp);
      })
      .OnFail(EconomyFatalError::Report);
}

void UC_EnrollLeague::ShowNotEnoughCurrency(const std::string& currency) {
  const std::vector<TagValuePair> vars = {{"currency", currency}};
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = services_.localization->GetText("currency_not_enough_credits_title", vars);
  params->Message =
      services_.localization->GetText("currency_not_enough_credits_description", vars);
  params->ButtonText = services_.localization->GetText("common_button_ok");
  params->ButtonCallback = [] {};
  services_.showWindow->Show(params);
}

void UC_EnrollLeague::Send(const std::string& leagueId, const Server::LineUp& lineUp) {
  auto request = std::make_shared<Server::LeagueEnrollRequest>();
  request->LeagueId = leagueId;
  request->LineUp = lineUp;
  auto self = shared_from_this();
  ObjectPool::Get<COM_CallMethodOnServer<Server::LeagueEnrollResponse>>()
      ->Call(ServerMethods::LeagueEnroll, request, CallOptions::ShowWaitingServerScreen)
      .OnSuccess([self, leagueId](const Server::LeagueEnrollResponse& reply) {
        const LeagueUseCaseServices& s = self->services_;
        // This refusal arrives as a successful call with an error code, so it has to be caught
        // before SuccessInfo is read.
        if (reply.errorCode == Server::EErrorCodes::LEAGUE_NOT_ACTIVE) {
          s.notActivePopup->ShowPopup([] {}, [] {});
          return;
        }
        std::shared_ptr<LeagueEntity> league = s.leagues->GetLeagueEntity(leagueId);
        league->UpdateState(reply.SuccessInfo.leagueState);
        s.leagues->UpdateLeagueEntity(league);
        Server::Currency debit = reply.SuccessInfo.cost;
        // ModifyCurrency takes a signed change, so a cost of 50 is passed as -50.
        debit.Amount = -debit.Amount;
        // The opponent selection and the outputs wait for the debit to succeed; by then the
        // league's new state is stored too. The state is captured by value because reply is a
        // reference that may be gone when the callback runs.
        ObjectPool::Get<UC_ModifyCurrency>()
            ->ModifyCurrency(debit, false)
            .OnSuccess([self, leagueId, state = reply.SuccessInfo.leagueState](const int32_t&) {
              const LeagueUseCaseServices& s = self->services_;
              if (s.opponentSelection) s.opponentSelection->Show(leagueId);
              if (!s.enrolledOutputs) return;
              for (const auto& output : s.enrolledOutputs()) {
                if (output) output->OnUserHasEnrolledInLeague(state);
              }
            })
            .OnFail(EconomyFatalError::Report);
      })
      .OnFail([self, leagueId](const ZqError& error) {
        if (error.serverError == Server::EErrorCodes::NOT_ENOUGH_CURRENCY) {
          // The cached balance was out of date: take the server's and tell the player.
          SyncBalancesWithServer();
          std::shared_ptr<LeagueEntity> league = self->services_.leagues->GetLeagueEntity(leagueId);
          self->ShowNotEnoughCurrency(league ? league->Price().EntryFee.Id : std::string());
          return;
        }
        EconomyFatalError::Report(error);
      });
}

// Returns the member promise by reference, so the caller must not use it after the object is gone;
// calls on the same object share that one promise. A short balance fails it before the server is
// asked.
Promise<>& UC_LeagueReRollOpponents::ReRoll(const std::string& leagueId) {
  const Server::Currency price =
      services_.leagues->GetLeagueEntity(leagueId)->LeagueState().reRollState.reRollPrice;
  auto self = shared_from_this();
  ObjectPool::Get<UC_GetPlayerCurrency>()
      ->GetCurrency(price.Id)
      .OnSuccess([self, price, leagueId](const std::shared_ptr<PlayerDataCurrency>& balance) {
        if (!balance || balance->amount < price.Amount) {
          self->promise_.ReportFail(ZqError(ZqErrorCode::NotEnoughtCurrency));
          return;
        }
        self->Send(leagueId);
      })
      .OnFail([self](const ZqError& error) { self->promise_.ReportFail(error); });
  return promise_;
}

void UC_LeagueReRollOpponents::Send(const std::string& leagueId) {
  auto request = std::make_shared<Server::LeagueReRollOpponentsRequest>();
  request->LeagueId = leagueId;
  auto self = shared_from_this();
  ObjectPool::Get<COM_CallMethodOnServer<Server::LeagueReRollOpponentsResponse>>()
      ->Call(ServerMethods::LeagueReRollOpponents, request, CallOptions::ShowWaitingServerScreen)
      .OnSuccess([self, leagueId](const Server::LeagueReRollOpponentsResponse& reply) {
        const LeagueUseCaseServices& s = self->services_;
        if (reply.errorCode == Server::EErrorCodes::LEAGUE_NOT_ACTIVE) {
          s.notActivePopup->ShowPopup([] {},
                                      [self, leagues = reply.ErrorInfo.Leagues] {
                                        // Passed as the close callback, the button's own being
                                        // empty. The list is copied from the reply, since the
                                        // popup may close long after it.
                                        self->services_.leagues->SetLeaguesData(leagues, false);
                                        if (self->services_.leaguesPanel)
                                          self->services_.leaguesPanel->Show();
                                      });
          self->promise_.ReportFail(ZqError(ZqErrorCode::LeagueNotActive));
          return;
        }
        Server::Currency debit = reply.SuccessInfo.cost;
        debit.Amount = -debit.Amount;
        ObjectPool::Get<UC_ModifyCurrency>()->ModifyCurrency(debit, false);
        std::shared_ptr<LeagueEntity> league = s.leagues->GetLeagueEntity(leagueId);
        league->UpdateState(reply.SuccessInfo.leagueState);
        s.leagues->UpdateLeagueEntity(league);
        // Fulfilled last, so a listener that reads the repository finds the new state.
        self->promise_.Fulfill();
      })
      .OnFail([self](const ZqError& error) {
        if (error.serverError == Server::EErrorCodes::NOT_ENOUGH_CURRENCY) {
          // The cached balance was out of date: take the server's and tell the player.
          SyncBalancesWithServer();
          // Uses the same code as the local balance check, with the server's error and details
          // added, so callers can handle both cases alike.
          self->promise_.ReportFail(
              ZqError(ZqErrorCode::NotEnoughtCurrency, error.errorDetails, error.serverError));
          return;
        }
        EconomyFatalError::Report(error);
      });
}

}  // namespace zq
