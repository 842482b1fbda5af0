/*
 * Serves the player's line-ups out of one shared cache, which holds the state between calls; the
 * pooled object itself carries only its promises. Start-up data enters through Setup, where Parse
 * resolves each record against the squad and the owned formations, so those two caches must be
 * filled before it runs. Later reads and edits go to the cache, and UpdateLineUp also sends the
 * edit to the server when ShouldWriteThrough allows it. Methods returning a promise recycle the
 * object after it settles; those returning a plain value recycle it first.
 */
#include "backend/squad/r_player_line_up.h"

#include <algorithm>

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/competitions/r_tours.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "backend/squad/ds_cache_player_formations.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "backend/squad/ds_cache_player_units.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "records/match_records.h"
#include "records/record.h"

namespace zq {

namespace {
std::shared_ptr<DS_Cache_PlayerLineUp> LineUpCache() {
  return UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>();
}

// During a match (half-time substitutions) nothing is sent: the line-ups are reloaded from the
// server afterwards. A league's line-up is the server's only while the player is enrolled.
bool ShouldWriteThrough(const std::string& leagueId) {
  if (ObjectPool::Get<R_GameState>()->IsPlayingMatch()) return false;
  if (leagueId.empty()) return true;
  auto leagues = Containers::TryResolve<IR_Leagues>();
  // Without a league list enrolment cannot be confirmed, so the edit stays in the cache.
  if (!leagues) return false;
  for (const auto& league : leagues->GetLeagues()) {
    // The first league with this id decides; null entries are skipped, and an id found nowhere
    // ends in false below.
    if (league && league->LeagueId() == leagueId) return league->IsUserEnrolled();
  }
  return false;
}
}  // namespace

// Resolves ids to the squad's own Unit objects and seats them in a formation. Null comes back only
// when no formation could be found, and _promise has failed by then. A bad unit costs its slot,
// not the line-up.
std::shared_ptr<LineUp> R_PlayerLineUp::Parse(const Server::LineUp& record, int id) {
  auto squad = UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>();
  // A stored line-up that names a unit the squad lacks, or one unit twice, loses those entries:
  // the rest is still a line-up the editor can show. The squad holds one unit per id, so a unit
  // met twice is an id named twice.
  LineUp::Units units;
  units.reserve(record.Units.size());
  for (const std::string& unitId : record.Units) {
    // Stays null for an empty, unknown or repeated id and is pushed all the same, so later units
    // keep their index: the ids a, (empty), a, b give A, null, null, B.
    std::shared_ptr<Unit> owned;
    if (unitId.empty()) {
      // an empty slot
    } else if (!squad->GetUnit(unitId, owned).IsSuccess() || !owned) {
      LoggerUtil::LogError(LoggerTags::Default, "Line-up " + std::to_string(id) + ": unit " +
                                                    unitId + " is not in the squad, left out");
      owned = nullptr;
    } else if (std::find(units.begin(), units.end(), owned) != units.end()) {
      LoggerUtil::LogError(LoggerTags::Default, "Line-up " + std::to_string(id) + ": unit " +
                                                    unitId + " is named twice, kept once");
      owned = nullptr;
    }
    units.push_back(std::move(owned));
  }
  std::shared_ptr<Formation> formation;
  auto formations = UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>();
  ZqError status = formations->GetFormation(record.Formation, formation);
  if (!status.IsSuccess()) {
    // A formation the player's list lacks: the first owned one seats the units instead.
    DS_Cache_PlayerFormations::Formations owned;
    formations->GetAllFormations(owned);
    // With no owned formation to fall back on, status keeps the lookup's error and the check below
    // ends the parse.
    if (!owned.empty() && owned.front()) {
      LoggerUtil::LogError(LoggerTags::Default, "Line-up " + std::to_string(id) + ": formation " +
                                                    record.Formation + " is unknown, " +
                                                    owned.front()->instanceId + " used");
      formation = owned.front();
      status = ZqError::Success;
    }
  }
  if (!status.IsSuccess()) {
    LoggerUtil::LogError(LoggerTags::Default,
                         "There is an error trying to get formations" + status.errorDetails);
    _promise.ReportFail(status);
    return nullptr;
  }
  const LineUp::Units* squadUnits = nullptr;
  squad->GetSquad(squadUnits);
  // Copied before SetValidUnitsForFormation, which may change units in place; comparing the two
  // lists afterwards shows who lost a slot.
  const LineUp::Units stored = units;
  // A failure here is only logged: the line-up is still built from units as the call left them.
  if (!formation->SetValidUnitsForFormation(units, *squadUnits)) {
    LoggerUtil::LogError(LoggerTags::Default, "LineUp is invalid and we can't fix it.\n" +
                                                  formation->ToString() + "\nUnits: (" +
                                                  Unit::ToUnitsString(units) + ")");
  } else {
    // The server still counts a unit its record holds as fielded, even when the formation has
    // no slot left for it here: say so, since the squad then shows it as free.
    std::string leftOut;
    // Example: if stored is A, null, B and units comes back as A, C, the null is skipped, A is
    // found and B is reported.
    for (const auto& unit : stored) {
      if (unit == nullptr) continue;
      if (std::find(units.begin(), units.end(), unit) == units.end()) {
        leftOut += (leftOut.empty() ? "" : ", ") + unit->instanceId;
      }
    }
    if (!leftOut.empty()) {
      LoggerUtil::LogWarning(LoggerTags::Default,
                             "Line-up " + std::to_string(id) + " holds more units than " +
                                 formation->ToString() + " seats; left off the field: " + leftOut);
    }
  }
  return std::make_shared<LineUp>(id, formation, units, false);
}

Promise<>& R_PlayerLineUp::Setup(const Server::PlayerDataLineUps& lineUps) {
  // Registered before anything can settle the promise, so success and the early failure returns
  // alike lead back to the pool. The returned reference is to a member and is good only until
  // recycling resets it.
  _promise.Finally(DelayedRecycle);
  LineUps normal;
  normal.reserve(lineUps.LineUps.size());
  for (size_t i = 0; i < lineUps.LineUps.size(); ++i) {
    auto lineUp = Parse(lineUps.LineUps[i], static_cast<int>(i));
    if (!lineUp) {
      const std::string text =
          "There is an error trying to parse lineup " + Server::ToJsonText(lineUps.LineUps[i]);
      LoggerUtil::LogError(LoggerTags::Default, text);
      _promise.ReportFail(ZqError(ZqErrorCode::GetLineUpFailed, text));
      return _promise;
    }
    normal.push_back(std::move(lineUp));
  }
  DS_Cache_PlayerLineUp::LeagueLineUps leagues;
  for (size_t i = 0; i < lineUps.LeagueLineUps.size(); ++i) {
    const auto& record = lineUps.LeagueLineUps[i];
    // League ids continue after the normal ones: with 3 normal line-ups, the first two league
    // line-ups get ids 3 and 4.
    auto lineUp = Parse(record.lineUp, static_cast<int>(normal.size() + i));
    if (!lineUp) return _promise;
    leagues.push_back(std::make_shared<LeagueLineUp>(LeagueLineUp{record.id, std::move(lineUp)}));
  }
  // The cache is first touched here, after the last record has parsed, so an early return cannot
  // leave it half filled.
  LineUpCache()->Setup(normal, lineUps.ActiveIndex, leagues);
  _promise.Fulfill();
  return _promise;
}

Promise<>& R_PlayerLineUp::UpdateActiveLineUpIndex(int index) {
  _promise.Finally(DelayedRecycle);
  // The cache judges the index and its status settles the promise; this method sends nothing to
  // the server.
  ZqError status = LineUpCache()->UpdateActiveLineUpIndex(index);
  if (status.IsSuccess()) {
    _promise.Fulfill();
  } else {
    _promise.ReportFail(status);
  }
  return _promise;
}

Promise<std::shared_ptr<LineUp>>& R_PlayerLineUp::GetLineUp(int id) {
  _lineUpPromise.Finally(DelayedRecycle);
  std::shared_ptr<LineUp> lineUp;
  ZqError status = LineUpCache()->GetLineUp(id, lineUp);
  if (status.IsSuccess()) {
    _lineUpPromise.Fulfill(lineUp);
  } else {
    _lineUpPromise.ReportFail(status);
  }
  return _lineUpPromise;
}

Promise<std::shared_ptr<LineUp>>& R_PlayerLineUp::GetActiveLineUpAsync() {
  // GetLineUp registers the recycling and settles _lineUpPromise, so neither is done here.
  return GetLineUp(LineUpCache()->GetActiveLineUpIndex());
}

Promise<R_PlayerLineUp::LineUps>& R_PlayerLineUp::GetAllLineUps() {
  _lineUpListPromise.Finally(DelayedRecycle);
  _lineUpListPromise.Fulfill(LineUpCache()->GetAllLineUps());
  return _lineUpListPromise;
}

Promise<int>& R_PlayerLineUp::GetActiveLineUpIndex() {
  _activeLineUpPromise.Finally(DelayedRecycle);
  _activeLineUpPromise.Fulfill(LineUpCache()->GetActiveLineUpIndex());
  return _activeLineUpPromise;
}

Promise<>& R_PlayerLineUp::SetPlayerLineUps(const LineUps& lineUps) {
  _promise.Finally(DelayedRecycle);
  LineUpCache()->Set(lineUps);
  _promise.Fulfill();
  return _promise;
}

Promise<>& R_PlayerLineUp::UpdateLineUp(int id, const std::shared_ptr<LineUp>& lineUp,
                                        const std::string& leagueId,
                                        std::function<void(const ZqError&)> onWriteFailed) {
  _promise.Finally(DelayedRecycle);
  // Guards against an edit meant for another line-up: id 2 with a line-up whose id() is 3 fails
  // here, before the cache or the server sees it.
  if (lineUp && lineUp->id() != id) {
    _promise.ReportFail(ZqError(ZqErrorCode::SetLineUpFailed, "There is no LineUp with that ID."));
    return _promise;
  }
  // The cache comes first and a refusal ends the call, so the server is not sent an edit the cache
  // did not accept.
  ZqError status = leagueId.empty() ? LineUpCache()->UpdateLineUp(lineUp)
                                    : LineUpCache()->UpdateLeagueLineUp(leagueId, lineUp);
  if (!status.IsSuccess()) {
    _promise.ReportFail(status);
    return _promise;
  }
  if (ShouldWriteThrough(leagueId)) {
    auto request = std::make_shared<Server::SetPlayerLineUpRequest>();
    request->LineUpIndex = id;
    request->FormationInstanceId = lineUp->formation()->instanceId;
    request->UnitsInstanceId = lineUp->GetInstanceIds();
    request->LeagueId = leagueId;
    auto call = ObjectPool::Get<COM_CallMethodOnServer<Server::SetPlayerLineUpRequest,
                                                       Server::SetPlayerLineUpErrorResponse>>();
    // The answer may come after this object has been recycled, so the handler captures the
    // callback by value and not the object. A failed write does not undo the cached edit.
    call->Call(ServerMethods::SetPlayerLineUp, request, CallOptions::NoWaitingServerScreen)
        .OnFail([onWriteFailed](const ZqError& error) {
          if (onWriteFailed) onWriteFailed(error);
        });
  }
  // Fulfilled without waiting for the request, so success means the cache holds the edit, not that
  // the server has it.
  _promise.Fulfill();
  return _promise;
}

void R_PlayerLineUp::UpdateUnit(const Unit& unit) {
  // Here and in the other methods without a promise, recycling comes first; the rest uses only
  // parameters, locals and the cache, since the object's own members are no longer this call's to
  // use.
  ForceRecycle();
  LineUpCache()->UpdateUnitInLineUps(unit);
}

std::shared_ptr<LineUp> R_PlayerLineUp::GetActiveLineUp() {
  ForceRecycle();
  // Starts null, so a lookup that stores nothing gives the caller null; the returned status is not
  // examined.
  std::shared_ptr<LineUp> lineUp;
  LineUpCache()->GetLineUp(LineUpCache()->GetActiveLineUpIndex(), lineUp);
  return lineUp;
}

Promise<R_PlayerLineUp::LineUps, int>& R_PlayerLineUp::GetAllLineUpsAndActiveIndex() {
  _lineUpListAndIndexPromise.Finally(DelayedRecycle);
  _lineUpListAndIndexPromise.Fulfill(LineUpCache()->GetAllLineUps(),
                                     LineUpCache()->GetActiveLineUpIndex());
  return _lineUpListAndIndexPromise;
}

std::vector<std::shared_ptr<LeagueLineUp>> R_PlayerLineUp::GetAllLeagueLineUps() {
  ForceRecycle();
  return LineUpCache()->AllGetLeagueLineUp();
}

std::shared_ptr<LineUp> R_PlayerLineUp::GetLeagueLineUp(const std::string& leagueId) {
  ForceRecycle();
  return LineUpCache()->GetLeagueLineUp(leagueId);
}

void R_PlayerLineUp::SetLeagueLineUp(const std::string& leagueId,
                                     const std::shared_ptr<LineUp>& lineUp) {
  ForceRecycle();
  LineUpCache()->SetLeagueLineUp(leagueId, lineUp);
}

void R_PlayerLineUp::RemoveLeagueLineUp(const std::string& leagueId) {
  ForceRecycle();
  LineUpCache()->RemoveLeagueLineUp(leagueId);
}

Promise<>& R_PlayerLineUp::RemoveUnits(const std::vector<std::string>& ids) {
  _promise.Finally(DelayedRecycle);
  LineUpCache()->RemoveUnitsFromLineUps(ids);
  _promise.Fulfill();
  return _promise;
}

// Resets all five promises, as it does not know which one the operation used; a leftover settled
// promise would otherwise reach the next user of the pooled object.
void R_PlayerLineUp::OnRecycled() {
  _promise.Reset();
  _activeLineUpPromise.Reset();
  _lineUpPromise.Reset();
  _lineUpListPromise.Reset();
  _lineUpListAndIndexPromise.Reset();
}

}  // namespace zq
