/*
 * Gets a match's opponents in two server steps, or straight from the match cache. Get fills one
 * request that Define sends and, when the server finds too few opponents, sends again with a wider
 * range; once Define succeeds, Fetch asks for the opponents themselves. The answer updates the
 * league state, the match statistics and the cached opponents before the promise is fulfilled. The
 * request is kept as a member because the retries and Fetch read it again.
 */
#include "economy/match/uc_get_opponents.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/match/ds_cache_match.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/match/match_tracking.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "records/league_records.h"
#include "records/record.h"

namespace zq {

namespace {
// The name of the server's code survives only in the details text, since the error's own server
// code is set to UNKNOWN. A caller that needs to tell the cases apart has to look at the details.
ZqError ControlledError(Server::EErrorCodes code) {
  return ZqError(ZqErrorCode::Unknown, Server::EErrorCodesName(code), Server::EErrorCodes::UNKNOWN);
}

// A league's opponents come with the league's state (re-rolls, last opponents): its entity
// follows. Unreadable extra data changes nothing and is logged.
void StoreLeagueState(const Server::GetMatchOpponentsResponse& reply) {
  Server::Result<Server::LeagueOpponentsExtraData> extra =
      Server::ParseJsonText<Server::LeagueOpponentsExtraData>(reply.matchExtraData);
  if (!extra) {
    LoggerUtil::LogError(LoggerTags::Default, "League opponents with unreadable league data: {0}",
                         extra.Error().ToString());
    return;
  }
  MatchTracking::UpdateLeagueState(extra->leagueState);
}
}  // namespace

Promise<std::shared_ptr<Server::GetMatchOpponentsResponse>>& UC_GetOpponents::Get(
    int activeLineUpIndex, bool toUseLastOpponents, Server::EMatchType matchType,
    const std::string& matchExtraData) {
  // Registered before anything can settle the promise: the cached path below fulfils it before Get
  // returns.
  _promise.Finally(DelayedRecycle);
  if (toUseLastOpponents) {
    _promise.Fulfill(ObjectPool::Get<R_MatchInfo>()->GetLastMatchOpponents());
    return _promise;
  }
  // Built only when the server is asked; the cached path leaves it null and reaches neither Define
  // nor Fetch.
  _request = std::make_shared<Server::DefineMatchOpponentsRequest>();
  _request->activeLineUp = activeLineUpIndex;
  _request->matchType = matchType;
  _request->matchExtraData = matchExtraData;
  _request->expandRangeCounter = 0;
  Define();
  return _promise;
}

void UC_GetOpponents::Define() {
  auto call = ObjectPool::Get<
      COM_CallMethodOnServer<Server::DefineMatchOpponentsRequest, Server::ServerResponse>>();
  call->Call(ServerMethods::DefineMatchOpponents, _request, CallOptions::NoWaitingServerScreen)
      .OnSuccess([this, self = Self<UC_GetOpponents>()](const Server::ServerResponse& reply) {
        // A call can succeed and still carry an error code in its answer, so the code is checked
        // before going on to Fetch.
        if (reply.errorCode != Server::EErrorCodes::SUCCESS) {
          _promise.ReportFail(ControlledError(reply.errorCode));
          return;
        }
        Fetch();
      })
      .OnFail([this, self = Self<UC_GetOpponents>()](const ZqError& error) {
        // Only this one error leads to a retry; the others reach the caller unchanged.
        if (error.serverError != Server::EErrorCodes::LEADERBOARD_SMALLER_THAN_REQUESTED) {
          _promise.ReportFail(error);
          return;
        }
        // The counter starts at 0 and the limit is 5, so requests go out with 0, 1, 2, 3, 4 and 5,
        // six in all. If the sixth also finds too few, the error is reported instead of being
        // retried.
        if (_request->expandRangeCounter >= kMaxExpandRange) {
          EconomyFatalError::Report(error);
          return;
        }
        // The same request object is changed and sent again, so the line-up, match type and extra
        // data stay as Get set them.
        ++_request->expandRangeCounter;
        Define();
      });
}

void UC_GetOpponents::Fetch() {
  auto request = std::make_shared<Server::GetMatchOpponentsRequest>();
  // The match type and extra data must match those sent by Define; the line-up and the range are
  // not sent again.
  request->matchType = _request->matchType;
  request->matchExtraData = _request->matchExtraData;
  auto call = ObjectPool::Get<COM_CallMethodOnServer<Server::GetMatchOpponentsRequest,
                                                     Server::GetMatchOpponentsResponse>>();
  call->Call(ServerMethods::GetMatchOpponents, request, CallOptions::NoWaitingServerScreen)
      .OnSuccess(
          [this, self = Self<UC_GetOpponents>()](const Server::GetMatchOpponentsResponse& reply) {
            if (reply.errorCode != Server::EErrorCodes::SUCCESS) {
              _promise.ReportFail(ControlledError(reply.errorCode));
              return;
            }
            // Done before the promise is fulfilled, so whoever waits on it finds the league's
            // entity already updated. Other match types skip the parsing.
            if (_request->matchType == Server::EMatchType::LEAGUE) StoreLeagueState(reply);
            Server::MatchStatistics statistics;
            statistics.victory = reply.playerStats.victories;
            statistics.draw = reply.playerStats.draws;
            statistics.defeat = reply.playerStats.defeats;
            ObjectPool::Get<R_MatchStatistics>()->SetMatchInfo(statistics);
            // The reply is only lent to this callback, so it is copied; the same pointer then goes
            // to the cache and to the caller.
            auto kept = std::make_shared<Server::GetMatchOpponentsResponse>(reply);
            ObjectPool::Get<R_MatchInfo>()->SetLastMatchOpponents(kept);
            _promise.Fulfill(kept);
          })
      .OnFail(&EconomyFatalError::Report);
}

void UC_GetOpponents::OnRecycled() {
  _promise.Reset();
  _request.reset();
}

}  // namespace zq
