#include "economy/match/uc_get_opponents.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/match/ds_cache_match.h"
#include "economy/common/economy_fatal_error.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

namespace {
ZqError ControlledError(Server::EErrorCodes code) {
  return ZqError(ZqErrorCode::Unknown, Server::EErrorCodesName(code), Server::EErrorCodes::UNKNOWN);
}
}  // namespace

Promise<std::shared_ptr<Server::GetMatchOpponentsResponse>>& UC_GetOpponents::Get(
    int activeLineUpIndex, bool toUseLastOpponents, Server::EMatchType matchType,
    const std::string& matchExtraData) {
  _promise.Finally(DelayedRecycle);
  if (toUseLastOpponents) {
    _promise.Fulfill(UniqueInstanceLocator::GetClass<DS_Cache_Match>()->lastMatchOpponents);
    return _promise;
  }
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
        if (reply.errorCode != Server::EErrorCodes::SUCCESS) {
          _promise.ReportFail(ControlledError(reply.errorCode));
          return;
        }
        Fetch();
      })
      .OnFail([this, self = Self<UC_GetOpponents>()](const ZqError& error) {
        if (error.serverError != Server::EErrorCodes::LEADERBOARD_SMALLER_THAN_REQUESTED) {
          _promise.ReportFail(error);
          return;
        }
        if (_request->expandRangeCounter >= kMaxExpandRange) {
          EconomyFatalError::Report(error);
          return;
        }
        ++_request->expandRangeCounter;
        Define();
      });
}

void UC_GetOpponents::Fetch() {
  auto request = std::make_shared<Server::GetMatchOpponentsRequest>();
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
            Server::MatchStatistics statistics;
            statistics.victory = reply.playerStats.victories;
            statistics.draw = reply.playerStats.draws;
            statistics.defeat = reply.playerStats.defeats;
            ObjectPool::Get<R_MatchStatistics>()->SetMatchInfo(statistics);
            auto kept = std::make_shared<Server::GetMatchOpponentsResponse>(reply);
            UniqueInstanceLocator::GetClass<DS_Cache_Match>()->lastMatchOpponents = kept;
            _promise.Fulfill(kept);
          })
      .OnFail(&EconomyFatalError::Report);
}

void UC_GetOpponents::OnRecycled() {
  _promise.Reset();
  _request.reset();
}

}  // namespace zq
