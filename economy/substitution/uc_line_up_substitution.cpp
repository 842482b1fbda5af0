/*
 * Swaps one unit of a line-up for a clone of another, working on a cloned line-up that is then
 * handed to UC_UpdateLineUp. The order is locate, edit, validate, book, store: the virtual
 * BeforeSubstitution hook runs only on a valid copy, and the half-time variant overrides it to
 * keep its count. Early failures settle the promise at once, before anything is booked or stored.
 */
#include "economy/substitution/uc_line_up_substitution.h"

#include "backend/match/ds_cache_half_time.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/lineup/uc_update_line_up.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"

namespace zq {

bool UC_LineUpSubstitution::BeforeSubstitution(const Unit&, const Unit&, ZqError&) {
  return true;
}

Promise<>& UC_LineUpSubstitution::DoSubstitution(const std::shared_ptr<LineUp>& lineUp,
                                                 const std::shared_ptr<Unit>& newUnit,
                                                 const std::shared_ptr<Unit>& pOld,
                                                 const std::string& leagueId) {
  // A null line-up or null pOld also becomes -1, so the single range test below covers those cases
  // too.
  const int position = lineUp && pOld ? lineUp->GetUnitPosition(pOld.get()) : -1;
  if (position < 0 || !newUnit) {
    promise_.ReportFail(ZqError(ZqErrorCode::SetLineUpFailed,
                                "DoSubstitution :: Invalid Position " + std::to_string(position)));
    return promise_;
  }
  std::shared_ptr<LineUp> edited = lineUp->Clone(lineUp->id());
  edited->SetUnit(newUnit->Clone(), position);
  // A line-up the store would refuse changes no bookkeeping either.
  if (ZqError invalid = UC_UpdateLineUp::Validate(*edited); !invalid.IsSuccess()) {
    promise_.ReportFail(invalid);
    return promise_;
  }
  ZqError refused;
  // The outgoing unit is read from the original line-up, because the edited copy already holds the
  // newcomer in that slot.
  if (!BeforeSubstitution(*lineUp->GetUnitAtPosition(position), *newUnit, refused)) {
    promise_.ReportFail(refused);
    return promise_;
  }
  ObjectPool::Get<UC_UpdateLineUp>()
      ->Update(edited, leagueId)
      .OnSuccess([this] { promise_.Fulfill(); })
      .OnFail(&EconomyFatalError::Report);
  return promise_;
}

bool UC_LineUpSubstitutionHalfTime::BeforeSubstitution(const Unit& outgoing, const Unit& incoming,
                                                       ZqError& refused) {
  auto halfTime = std::make_shared<R_HalfTime>();
  const bool takesInitialOut = halfTime->ContainsUnitOnInitialUnits(outgoing.instanceId);
  const bool bringsBack = halfTime->ContainsUnitOnChangedUnits(incoming.instanceId);
  // With 0 left, swapping an initial unit for one not on the changed list is refused. If the
  // incoming unit is on that list the swap passes, since 0 - 1 + 1 ends at 0 again.
  if (takesInitialOut && !bringsBack && halfTime->AvailableSubstitutions() <= 0) {
    refused = ZqError(ZqErrorCode::SetLineUpFailed,
                      "DoSubstitution :: No substitutions left for " + outgoing.instanceId);
    return false;
  }
  // Both branches can run in one swap. A non-initial unit leaving for one not on the changed list
  // runs neither, so it is free.
  if (takesInitialOut) {
    halfTime->SetAvailableSubstitutions(halfTime->AvailableSubstitutions() - 1);
    halfTime->AddChangedUnit(outgoing.instanceId);
  }
  if (bringsBack) {
    halfTime->SetAvailableSubstitutions(halfTime->AvailableSubstitutions() + 1);
    halfTime->RemoveChangedUnit(incoming.instanceId);
  }
  return true;
}

}  // namespace zq
