/*
 * Sends the collect call and takes the league off the local list without waiting for the reply;
 * the line-up removal, the rewards popup and the claims wait for the server's answer.
 */
#include "economy/leagues/uc_collect_league_rewards.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "economy/common/economy_fatal_error.h"
#include "frame/pool/object_pool.h"

namespace zq {

void UC_CollectLeagueRewards::Collect(const std::string& leagueId) {
  auto request = std::make_shared<Server::LeagueEnrollRequest>();
  request->LeagueId = leagueId;
  // The reply may come after the caller has dropped this object, so the callback holds a shared
  // pointer to it; the object must therefore be owned by a shared_ptr.
  auto self = shared_from_this();
  ObjectPool::Get<COM_CallMethodOnServer<Server::FinishLeagueResponse>>()
      ->Call(ServerMethods::FinishLeague, request, CallOptions::ShowWaitingServerScreen)
      .OnSuccess([self, leagueId](const Server::FinishLeagueResponse& reply) {
        if (self->removeLineUp_) self->removeLineUp_->RemoveLeagueLineUp(leagueId);
        ListRewardsPopupOutputData data;
        data.RewardsType = RewardsType::LeagueClassification;
        data.TitleKey = "league_popup_league_rewards_title";
        data.DescriptionData = TextDescriptionData{"league_popup_league_rewards_text_rewards"};
        if (self->listPopup_) self->listPopup_->ShowRewards(data, reply.rewards, nullptr);
        if (self->claims_) self->claims_->AddClaims(reply.pendingClaims.claims);
      })
      .OnFail(EconomyFatalError::Report);
  // Off the list at once; a second tap finds it gone.
  for (const auto& league : leagues_->GetLeagues()) {
    if (league && league->LeagueId() == leagueId) {
      leagues_->FinishLeague(leagueId);
      // Stops at the first match, since FinishLeague may change the list that the loop is walking.
      break;
    }
  }
}

}  // namespace zq
