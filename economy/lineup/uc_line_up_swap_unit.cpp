/*
 * Looks up the slots of two units, swaps them on a clone of the line-up and passes the clone to
 * UC_UpdateLineUp, whose success fulfils this object's own promise.
 */
#include "economy/lineup/uc_line_up_swap_unit.h"

#include "economy/common/economy_fatal_error.h"
#include "economy/lineup/uc_update_line_up.h"
#include "frame/pool/object_pool.h"

namespace zq {

bool UC_LineUpSwapUnit::SwapUnits(LineUp& pLineUp, const std::shared_ptr<Unit>& pUnit1,
                                  const std::shared_ptr<Unit>& pUnit2, int pPosition1,
                                  int pPosition2) {
  return pLineUp.SwapUnits(pUnit1, pUnit2, pPosition1, pPosition2);
}

Promise<>& UC_LineUpSwapUnit::DoSwap(const std::shared_ptr<LineUp>& lineUp,
                                     const std::shared_ptr<Unit>& unit1,
                                     const std::shared_ptr<Unit>& unit2,
                                     const std::string& leagueId) {
  _promise.Finally(DelayedRecycle);
  // A null line-up or unit becomes -1, so the range test below covers nulls too: a null unit1 with
  // unit2 in slot 5 is refused with positions -1 and 5.
  const int position1 = lineUp && unit1 ? lineUp->GetUnitPosition(unit1.get()) : -1;
  const int position2 = lineUp && unit2 ? lineUp->GetUnitPosition(unit2.get()) : -1;
  if (!IsValidPosition(position1) || !IsValidPosition(position2)) {
    _promise.ReportFail(
        ZqError(ZqErrorCode::SetLineUpFailed,
                "DoSubstitution :: Invalid Position :: position1: " + std::to_string(position1) +
                    " position2: " + std::to_string(position2)));
    return _promise;
  }
  // The clone keeps the id, so the update replaces the same line-up, and a refused swap leaves the
  // caller's object unchanged.
  std::shared_ptr<LineUp> edited = lineUp->Clone(lineUp->id());
  SwapUnits(*edited, unit1, unit2, position1, position2);
  ObjectPool::Get<UC_UpdateLineUp>()
      ->Update(edited, leagueId)
      .OnSuccess([this] { _promise.Fulfill(); })
      .OnFail(&EconomyFatalError::Report);
  return _promise;
}

}  // namespace zq
