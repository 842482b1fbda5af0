/*
 * Tests line-ups held by the player line-up cache for a unit. The promise methods fetch the
 * line-ups, run the static tests and settle through Answer, while CheckIsOnLeague returns a plain
 * bool and so schedules its own recycling.
 */
#include "economy/lineup/uc_check_unit_in_line_ups.h"

#include "backend/squad/ds_cache_player_line_up.h"

namespace zq {

bool UC_CheckUnitInLineUps::CheckIfLineUpContainsUnit(const std::shared_ptr<Unit>& unit,
                                                      const std::shared_ptr<LineUp>& lineUp) {
  return unit && lineUp && lineUp->ContainsUnit(unit.get());
}

bool UC_CheckUnitInLineUps::CheckIfContainsUnit(const LineUps& pLineUps,
                                                const std::shared_ptr<Unit>& unit) {
  for (const std::shared_ptr<LineUp>& lineUp : pLineUps) {
    if (CheckIfLineUpContainsUnit(unit, lineUp)) return true;
  }
  return false;
}

Promise<bool>& UC_CheckUnitInLineUps::Answer(bool holds) {
  // Settling is what sends the object back to the pool, and recycling resets promise_, so callers
  // attach their handlers at once and do not keep the reference.
  promise_.Finally(DelayedRecycle);
  promise_.Fulfill(holds);
  return promise_;
}

Promise<bool>& UC_CheckUnitInLineUps::CheckAll(const std::shared_ptr<Unit>& pUnit) {
  return Answer(CheckIfContainsUnit(DS_Cache_PlayerLineUp::Located()->GetAllLineUps(), pUnit));
}

Promise<bool>& UC_CheckUnitInLineUps::CheckCurrent(const std::shared_ptr<Unit>& pUnit) {
  return Check(pUnit, DS_Cache_PlayerLineUp::Located()->GetActiveLineUpIndex());
}

Promise<bool>& UC_CheckUnitInLineUps::Check(const std::shared_ptr<Unit>& pUnit, int pLineUpId) {
  std::shared_ptr<LineUp> lineUp;
  // An unknown id becomes a null line-up, so the promise is fulfilled with false instead of
  // failing.
  if (!DS_Cache_PlayerLineUp::Located()->GetLineUp(pLineUpId, lineUp).IsSuccess()) lineUp = nullptr;
  return Answer(CheckIfLineUpContainsUnit(pUnit, lineUp));
}

bool UC_CheckUnitInLineUps::CheckIsOnLeague(const std::shared_ptr<Unit>& unit) {
  // Scheduled before the loop because a match returns early.
  DelayedRecycle();
  for (const auto& league : DS_Cache_PlayerLineUp::Located()->AllGetLeagueLineUp()) {
    if (league && CheckIfLineUpContainsUnit(unit, league->LineUp)) return true;
  }
  return false;
}

}  // namespace zq
