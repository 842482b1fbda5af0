/*
 * Runs a match start as a chain of asynchronous steps that all settle one promise: get the active
 * line-up index, send the request, then build the gameplay info from the answer. StartMatch stores
 * its arguments in fields because Send and the reply handler need them later, after StartMatch may
 * have returned. A failure at any of the three steps is passed to that same promise, and settling
 * it sends the pooled object back for reuse.
 */
#include "economy/match/uc_start_match.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/squad/r_player_line_up.h"
#include "economy/match/caches_match_data_source.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/telemetry/i_telemetry_user_state.h"
#include "match/engine/gameplay/uc_create_match_gameplay_info.h"
#include "records/record.h"
#include "records/tour_records.h"

namespace zq {

namespace {
// The analytics user state counts the tours played by difficulty.
void ReportTour(const std::string& matchExtraData) {
  // Parsed only to read the difficulty; unreadable data is logged and the count skipped, while the
  // match start itself goes on.
  Server::Result<Server::TourFullId> tour =
      Server::ParseJsonText<Server::TourFullId>(matchExtraData);
  if (!tour) {
    LoggerUtil::LogError(LoggerTags::Default, "Tour match with unreadable tour data: {0}",
                         tour.Error().ToString());
    return;
  }
  if (auto userState = Containers::TryResolve<ITelemetryUserState>()) {
    userState->UserPlayedTour(static_cast<int32_t>(tour->difficulty));
  }
}
}  // namespace

Promise<std::shared_ptr<MatchGameplayInfo>>& UC_StartMatch::StartMatch(
    Server::EMatchType matchType, const std::string& matchExtraData, int selectedOpponent) {
  // Registered before any step can settle the promise, so success and failure both lead to
  // recycling.
  _promise.Finally(DelayedRecycle);
  _matchType = matchType;
  _matchExtraData = matchExtraData;
  _selectedOpponent = selectedOpponent;
  ObjectPool::Get<R_PlayerLineUp>()
      ->GetActiveLineUpIndex()
      .OnSuccess([this](const int& index) { Send(index); })
      .OnFail([this](const ZqError& error) { _promise.ReportFail(error); });
  return _promise;
}

void UC_StartMatch::Send(int lineUpIndex) {
  auto request = std::make_shared<Server::StartMatchRequest>();
  request->matchType = _matchType;
  request->matchExtraData = _matchExtraData;
  request->selectedOpponent = _selectedOpponent;
  request->selectedLineUp = lineUpIndex;
  auto call = ObjectPool::Get<
      COM_CallMethodOnServer<Server::StartMatchRequest, Server::StartMatchResponse>>();
  call->Call(ServerMethods::StartMatch, request, CallOptions::NoWaitingServerScreen)
      .OnSuccess([this, self = Self<UC_StartMatch>()](const Server::StartMatchResponse& reply) {
        // An inactive league fulfils the promise instead of failing it, so a caller has to look at
        // ExtraData to tell this info from a playable one. No gameplay info is built from the
        // answer on this path.
        if (reply.errorCode == Server::EErrorCodes::LEAGUE_NOT_ACTIVE) {
          auto info = std::make_shared<MatchGameplayInfo>();
          info->ExtraData = {Server::EMatchType::LEAGUE, Server::ToJsonText(reply)};
          _promise.Fulfill(info);
          return;
        }
        // Counted once the server has answered and before the info is built, so a failure in
        // building does not undo the count.
        if (_matchType == Server::EMatchType::TOUR) ReportTour(_matchExtraData);
        auto create = ObjectPool::Get<UC_CreateMatchGameplayInfo>();
        create->SetDataSource(std::make_shared<CachesMatchDataSource>());
        create->CreateMatchGamePlayInfo(reply.matchInfo)
            .OnSuccess(
                [this, self = Self<UC_StartMatch>()](
                    const std::shared_ptr<MatchGameplayInfo>& info) { _promise.Fulfill(info); })
            .OnFail([this, self = Self<UC_StartMatch>()](const ZqError& error) {
              _promise.ReportFail(error);
            });
      })
      .OnFail([this, self = Self<UC_StartMatch>()](const ZqError& error) {
        _promise.ReportFail(error);
      });
}

// The match type and opponent keep their old values here, which is harmless because StartMatch
// overwrites both before Send reads them.
void UC_StartMatch::OnRecycled() {
  _promise.Reset();
  _matchExtraData.clear();
}

}  // namespace zq
