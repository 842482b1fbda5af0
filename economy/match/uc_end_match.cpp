#include "economy/match/uc_end_match.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/competitions/r_tours.h"
#include "backend/match/ds_cache_match.h"
#include "backend/offers/ds_cache_offers.h"
#include "backend/user/r_user_data.h"
#include "economy/common/i_add_claim_manager.h"
#include "economy/match/match_ended_signal.h"
#include "economy/match/match_tracking.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/telemetry/i_telemetry_user_state.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "match/engine/gameplay/match_helper.h"
#include "platform/di/signal_bus.h"
#include "records/league_records.h"

namespace zq {

namespace {

void FireMatchEnded() {
  if (di::Container* scene = Containers::Scene()) {
    if (auto bus = scene->TryResolve<di::SignalBus>()) bus->TryFire(MatchEndedSignal{});
  }
}

// A league match's answer carries the league's new state: the cached league follows it. An
// answer without readable league data, or for a league the cache does not hold, changes nothing.
void UpdateLeague(const Server::EndMatchResponse& reply) {
  auto leagues = Containers::TryResolve<IR_Leagues>();
  if (!leagues || reply.matchExtraResult.empty()) return;
  Server::Result<Server::EndMatchLeagueExtraDataResponse> extra =
      Server::ParseJsonText<Server::EndMatchLeagueExtraDataResponse>(reply.matchExtraResult);
  if (!extra) {
    LoggerUtil::LogError(LoggerTags::Default,
                         "League match answer with unreadable league data: {0}",
                         extra.Error().ToString());
    return;
  }
  MatchTracking::UpdateLeagueState(extra->leagueState);
}

bool KnownMatchType(Server::EMatchType type) {
  return type == Server::EMatchType::EXIBITION || type == Server::EMatchType::TOUR ||
         type == Server::EMatchType::LEAGUE;
}

}  // namespace

Promise<Server::EndMatchResponse>& UC_EndMatch::EndMatch(const MatchResult& matchResult) {
  _promise.Finally(DelayedRecycle);
  if (!matchResult.FirstTime() || !matchResult.SecondTime()) {
    _promise.ReportFail(ZqError(ZqErrorCode::ExecuteCloudScriptError, "The match has no halves"));
    return _promise;
  }
  auto request = std::make_shared<Server::EndMatchRequest>();
  request->matchId = matchResult.MatchId;
  request->firstTimeStats =
      GenerateMatchTimeStatsHelper::GetMatchTimeStats(*matchResult.FirstTime());
  request->secondTimeStats =
      GenerateMatchTimeStatsHelper::GetMatchTimeStats(*matchResult.SecondTime());
  const Server::EMatchResult result = matchResult.GetMatchResult();
  auto call =
      ObjectPool::Get<COM_CallMethodOnServer<Server::EndMatchRequest, Server::EndMatchResponse>>();
  call->Call(ServerMethods::EndMatch, request, CallOptions::ShowWaitingServerScreen)
      .OnSuccess([this, self = Self<UC_EndMatch>(), result](const Server::EndMatchResponse& reply) {
        Apply(reply, result);
      })
      .OnFail([this, self = Self<UC_EndMatch>()](const ZqError& error) {
        _promise.ReportFail(ZqError(ZqErrorCode::ExecuteCloudScriptError, error.errorDetails,
                                    Server::EErrorCodes::UNKNOWN));
      });
  return _promise;
}

void UC_EndMatch::Apply(const Server::EndMatchResponse& reply, Server::EMatchResult result) {
  const bool leagueEnded = reply.errorCode == Server::EErrorCodes::LEAGUE_NOT_ACTIVE;
  if (!leagueEnded && !KnownMatchType(reply.matchType)) {
    _promise.ReportFail(ZqError(
        ZqErrorCode::Unknown,
        "matchType out of range: " + std::to_string(static_cast<int32_t>(reply.matchType))));
    return;
  }
  ObjectPool::Get<R_MatchInfo>()->ClearCachedInfo();
  if (leagueEnded) {
    FireMatchEnded();
    _promise.Fulfill(reply);
    return;
  }
  ObjectPool::Get<R_MatchStatistics>()->AddMatch(static_cast<int32_t>(result));
  auto user = ObjectPool::Get<R_UserData>();
  user->SetPlayerInitialized(reply.playerInitialized);
  ObjectPool::Get<R_UserData>()->SetShouldShowRateMyAppPopUp(reply.showRateMyAppPopUp);
  // The progression is stored by the rewards panel once its experience bar has filled from the
  // old level (storing it here would start the bar at the new one and hide the level-up).
  // The new level to the analytics user state, and the end of a match to the reporters.
  if (auto userState = Containers::TryResolve<ITelemetryUserState>()) {
    userState->ReachToLevel(reply.userProgression.level);
  }
  if (auto telemetry = Containers::TryResolve<ITelemetryDispatcher>()) {
    telemetry->Dispatch(EndMatchTelemetryEvent());
  }
  // The first box comes with the first match: it waits as the resume reward (the first-box
  // tutorial opens it; a later start offers it again should the box be left open).
  if (reply.playerInitialized.shouldPickFirstBoxGacha) {
    for (const Server::RewardInfo& reward : reply.rewards) {
      if (reward.type == Server::ERewardType::BOXED_GACHA) {
        ObjectPool::Get<R_RewardInfo>()->SetRewardInfo(reward);
      }
    }
  }
  FireMatchEnded();
  if (reply.matchType == Server::EMatchType::LEAGUE) UpdateLeague(reply);
  // The claims the answer carries light their badges at once.
  if (!reply.pendingClaims.claims.empty()) {
    if (auto claims = Containers::TryResolve<IAddClaimManager>()) {
      claims->AddClaims(reply.pendingClaims.claims);
    }
  }
  _promise.Fulfill(reply);
  MatchTracking::SendScreen(reply.matchType == Server::EMatchType::LEAGUE
                                ? MatchTracking::kLeagueEnd
                                : MatchTracking::kResult);
}

}  // namespace zq
