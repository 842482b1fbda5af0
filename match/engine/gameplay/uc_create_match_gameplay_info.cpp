/*
 * Builds a playable match, or a single line-up, from server records by asking the data source for
 * units and putting them under a formation. For a match, the player's units are requested before
 * the opponent's, each answer builds its line-up, and the second one built lets TryFinish fulfil
 * the promise. The first error fails the promise instead, and failed_ turns later steps into
 * no-ops. Both classes are pooled, so the callbacks hold a reference to their object, and
 * OnRecycled clears the request state for the next use.
 */
#include "match/engine/gameplay/uc_create_match_gameplay_info.h"

#include "match/engine/gameplay/match_helper.h"
#include "match/engine/internal/log.h"

namespace zq {

namespace {

std::shared_ptr<IMatchDataSource>& DefaultSource() {
  static std::shared_ptr<IMatchDataSource> source;
  return source;
}

// Callers of the match use case see one error code whatever went wrong; the cause survives only as
// text.
ZqError Wrapped(const ZqError& cause) {
  return ZqError(ZqErrorCode::ExecuteCloudScriptError, cause.ToString(),
                 Server::EErrorCodes::UNKNOWN);
}

ZqError NoSource() {
  return ZqError(ZqErrorCode::Unknown, "No match data source is installed");
}

}  // namespace

void UC_CreateMatchGameplayInfo::SetDefaultDataSource(std::shared_ptr<IMatchDataSource> source) {
  DefaultSource() = std::move(source);
}

IMatchDataSource* UC_CreateMatchGameplayInfo::Source() const {
  return source_ != nullptr ? source_.get() : DefaultSource().get();
}

UC_CreateMatchGameplayInfo::InfoPromise& UC_CreateMatchGameplayInfo::CreateMatchGamePlayInfo(
    const Server::MatchInfo& matchInfo) {
  // Registered before anything can settle the promise, so the early failure below also sends the
  // object back to the pool.
  if (DelayedRecycle) _matchPromise.Finally(DelayedRecycle);
  _matchInfo = matchInfo;
  failed_ = false;
  IMatchDataSource* source = Source();
  if (source == nullptr) {
    Fail(NoSource());
    return _matchPromise;
  }
  // Keep this object alive while the catalog answers; the pool may hold the only other owner.
  auto self = Self<UC_CreateMatchGameplayInfo>();
  auto onFail = [this, self](const ZqError& error) { Fail(error); };
  auto playerUnits = source->GetUnits(matchInfo.playerLineUp.units);
  auto onPlayerUnits = [this, self](const IMatchDataSource::Units& units) {
    BuildPlayerLineUp(units);
  };
  playerUnits->OnSuccess(onPlayerUnits);
  playerUnits->OnFail(onFail);
  // The source answers before it returns, so a failed player line-up is already known here and the
  // opponent's units need not be requested.
  if (failed_) return _matchPromise;
  auto opponentUnits = source->GetUnits(matchInfo.opponentLineUp.units);
  auto onOpponentUnits = [this, self](const IMatchDataSource::Units& units) {
    BuildOpponentLineUp(units);
  };
  opponentUnits->OnSuccess(onOpponentUnits);
  opponentUnits->OnFail(onFail);
  return _matchPromise;
}

void UC_CreateMatchGameplayInfo::BuildPlayerLineUp(const IMatchDataSource::Units& serverUnits) {
  // An empty _matchInfo means the object was recycled, and an answer arriving after that is
  // dropped.
  if (failed_ || !_matchInfo) return;
  IMatchDataSource* source = Source();
  std::shared_ptr<Formation> formation;
  ZqError status = source->GetFormation(_matchInfo->playerLineUp.formation, formation);
  if (!status.IsSuccess() || formation == nullptr) {
    internal::LogError(internal::LogTag::Default,
                       "Error trying to get formation from ds_cache :: " + status.errorDetails);
    // A success status can still come with a null formation; that case gets the not-found error,
    // so a success code is not passed on as the failure.
    Fail(status.IsSuccess() ? ZqError(ZqErrorCode::FormationDoesNotExistOnDictionary) : status);
    return;
  }
  // The player's own instance of it, as the player's line-ups hold it.
  if (std::shared_ptr<Formation> owned = source->GetPlayerFormation(formation->id)) {
    formation = owned;
  }
  IMatchDataSource::Units squad;
  status = source->GetSquad(squad);
  if (!status.IsSuccess()) {
    Fail(status);
    return;
  }
  // Works on a copy because the answer is const and the repair changes the list; the line-up below
  // must use the repaired units.
  IMatchDataSource::Units units = serverUnits;
  if (!formation->SetValidUnitsForFormation(units, squad)) {
    Fail(ZqError(ZqErrorCode::GetLineUpFailed,
                 "LineUp is invalid and we can't fix it.\n" + formation->ToString() + "\nUnits: (" +
                     Unit::ToUnitsString(units) + ")",
                 Server::EErrorCodes::UNKNOWN));
    return;
  }
  _playerLineUp = std::make_shared<LineUp>(0, formation, units, false);
  TryFinish();
}

// Uses the opponent's units as received, with no repair and no owned formation instance, since the
// source's squad and formations are the player's.
void UC_CreateMatchGameplayInfo::BuildOpponentLineUp(const IMatchDataSource::Units& units) {
  if (failed_ || !_matchInfo) return;
  std::shared_ptr<Formation> formation;
  ZqError status = Source()->GetFormation(_matchInfo->opponentLineUp.formation, formation);
  if (!status.IsSuccess() || formation == nullptr) {
    internal::LogError(internal::LogTag::Default,
                       "Error trying to get formation from ds_cache :: " + status.errorDetails);
    Fail(status.IsSuccess() ? ZqError(ZqErrorCode::FormationDoesNotExistOnDictionary) : status);
    return;
  }
  _opponentLineUp = std::make_shared<LineUp>(0, formation, units, false);
  TryFinish();
}

void UC_CreateMatchGameplayInfo::TryFinish() {
  // With answers in request order, the call after the player's line-up stops here because the
  // opponent's is still null, and the next call passes.
  if (failed_ || !_matchInfo || _playerLineUp == nullptr || _opponentLineUp == nullptr) return;
  const Server::MatchInfo& info = *_matchInfo;
  MatchInput input;
  input.random = std::make_shared<FGRandom>(info.matchSeed);
  input.turnCount = MatchInput::kTurnsPerHalf;
  input.matchSeed = info.matchSeed;
  input.matchId = info.matchId;
  input.playerLineUp = _playerLineUp;
  input.opponentLineUp = _opponentLineUp;
  input.initialState = {EFieldAreas::MIDFIELD, info.ballControl, EGoalScored::NO};
  input.playerStats = ToPlayerMatchStats(info.playerStats);
  input.opponentStats = ToPlayerMatchStats(info.opponentStats);
  input.isInitialMatch = info.isInitialMatch;
  input.isPredefinedMatch = info.isPredefinedMatch;
  _matchPromise.Fulfill(
      MatchHelper::GetMatchGameplayInfo(info.matchType, input, info.matchExtraData, Source()));
}

void UC_CreateMatchGameplayInfo::Fail(const ZqError& error) {
  if (failed_) return;
  failed_ = true;
  _matchPromise.ReportFail(Wrapped(error));
}

void UC_CreateMatchGameplayInfo::OnRecycled() {
  _matchInfo.reset();
  _playerLineUp.reset();
  _opponentLineUp.reset();
  // A source given through SetDataSource lasts for one use; a reused object falls back to the
  // default until it is set again.
  source_.reset();
  failed_ = false;
  _matchPromise.Reset();
}

// --- UC_CreateMatchLineUp ---

UC_CreateMatchLineUp::LineUpPromise& UC_CreateMatchLineUp::Create(
    const Server::PopulatedLineUp& serverLineUp) {
  if (DelayedRecycle) promise_.Finally(DelayedRecycle);
  serverLineUp_ = serverLineUp;
  // The fallback is the source installed through UC_CreateMatchGameplayInfo; this class has no
  // setter for a default of its own.
  IMatchDataSource* source = source_ != nullptr ? source_.get() : DefaultSource().get();
  if (source == nullptr) {
    promise_.ReportFail(NoSource());
    return promise_;
  }
  auto self = Self<UC_CreateMatchLineUp>();
  auto units = source->GetUnits(serverLineUp.units);
  auto onUnits = [this, self, source](const IMatchDataSource::Units& list) {
    if (!serverLineUp_) return;
    std::shared_ptr<Formation> formation;
    ZqError status = source->GetFormation(serverLineUp_->formation, formation);
    if (!status.IsSuccess() || formation == nullptr) {
      promise_.ReportFail(
          status.IsSuccess() ? ZqError(ZqErrorCode::FormationDoesNotExistOnDictionary) : status);
      return;
    }
    promise_.Fulfill(std::make_shared<LineUp>(0, formation, list, false));
  };
  // Errors go out unwrapped here, unlike those of the match use case, so callers see the original
  // code.
  auto onFail = [this, self](const ZqError& error) { promise_.ReportFail(error); };
  units->OnSuccess(onUnits);
  units->OnFail(onFail);
  return promise_;
}

void UC_CreateMatchLineUp::OnRecycled() {
  serverLineUp_.reset();
  source_.reset();
  promise_.Reset();
}

}  // namespace zq
