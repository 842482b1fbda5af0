/*
 * Asks the server for a league's standing and passes it, joined with the local league entity, to
 * the outputs.
 */
#include "economy/leagues/uc_show_league_rewards_panel.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "economy/common/economy_fatal_error.h"
#include "frame/pool/object_pool.h"

namespace zq {

void UC_ShowLeagueRewardsPanel::Show(const std::string& leagueId, LeagueRewardTabs tab) {
  auto request = std::make_shared<Server::LeagueEnrollRequest>();
  request->LeagueId = leagueId;
  // Keeps the object alive until the reply; Show therefore needs an object owned by a shared_ptr.
  auto self = shared_from_this();
  ObjectPool::Get<COM_CallMethodOnServer<Server::GetLeagueRewardsResponse>>()
      ->Call(ServerMethods::GetLeagueRewards, request, CallOptions::ShowWaitingServerScreen)
      .OnSuccess([self, leagueId, tab](const Server::GetLeagueRewardsResponse& reply) {
        LeagueRewardsOutputData data;
        data.LeagueRewardTab = tab;
        data.IsLeaderboardDataAvailable = reply.IsLeaderboardDataAvailable;
        data.IsUserOnTopRewards = reply.IsUserOnTopRewards;
        // Looked up when the reply arrives, not when the call is sent, so the outputs get the
        // entity the repository holds by then.
        data.LeagueEntity = self->leagues_->GetLeagueEntity(leagueId);
        data.RewardIndex = reply.RewardIndex;
        data.LeaderboardUsers = reply.UsersAround;
        if (!self->outputs_) return;
        for (const auto& output : self->outputs_()) {
          if (output) output->Show(data);
        }
      })
      .OnFail(EconomyFatalError::Report);
}

}  // namespace zq
