/*
 * Checks an edited line-up against the player's formations and squad, then stores it through the
 * line-up repository. Validate returns the first rule broken, and Update turns that into a failed
 * promise before the repository is called. After a successful store the scene is signalled and the
 * promise fulfilled, in that order.
 */
#include "economy/lineup/uc_update_line_up.h"

#include <set>

#include "backend/squad/ds_cache_player_formations.h"
#include "backend/squad/ds_cache_player_units.h"
#include "backend/squad/r_player_line_up.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/lineup/line_up_updated_signal.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/di/signal_bus.h"

namespace zq {

// Needs a line-up with its formation set. There is a maximum but no minimum, so a line-up without
// units passes the unit checks.
ZqError UC_UpdateLineUp::Validate(LineUp& pLineUp) {
  auto squad = UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>();
  // The server refuses a formation the player does not own; so does the cache.
  std::shared_ptr<Formation> owned;
  if (!UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>()
           ->GetFormation(pLineUp.formation()->instanceId, owned)
           .IsSuccess()) {
    return ZqError(ZqErrorCode::SetLineUpFailed,
                   "Formation (" + pLineUp.formation()->instanceId + ") is not owned");
  }
  int count = 0;
  // Slots and count are checked ahead of the second loop, so an invalid slot or a twelfth unit is
  // reported before any squad or duplicate error.
  for (int slot = 0; slot < 24; ++slot) {
    std::shared_ptr<Unit> unit = pLineUp.GetUnitAtPosition(slot);
    if (!unit) continue;
    ++count;
    if (!pLineUp.formation()->IsValidPosition(slot)) {
      return ZqError(ZqErrorCode::SetLineUpFailed, "Unit (" + unit->ToString() +
                                                       ") is in a invalid position (" +
                                                       std::to_string(slot) + ")");
    }
  }
  if (count > kMaxUnits) {
    return ZqError(ZqErrorCode::SetLineUpFailed,
                   "Too many units in lineup! (" + std::to_string(count) + ")");
  }
  std::set<std::string> seen;
  for (int slot = 0; slot < 24; ++slot) {
    std::shared_ptr<Unit> unit = pLineUp.GetUnitAtPosition(slot);
    if (!unit) continue;
    std::shared_ptr<Unit> owned;
    if (!squad->GetUnit(unit->instanceId, owned).IsSuccess() || !owned) {
      return ZqError(ZqErrorCode::SetLineUpFailed,
                     "Unit (" + unit->ToString() + ") is not in the squad");
    }
    // insert reports false for an id already seen: the same instance in slots 2 and 7 passes at 2
    // and is refused at 7.
    if (!seen.insert(unit->instanceId).second) {
      return ZqError(
          ZqErrorCode::SetLineUpFailed,
          "Unit (" + unit->ToString() + ") is in the lineup twice (" + std::to_string(slot) + ")");
    }
  }
  return ZqError::Success;
}

Promise<>& UC_UpdateLineUp::Update(const std::shared_ptr<LineUp>& pLineUp,
                                   const std::string& leagueId) {
  _promise.Finally(DelayedRecycle);
  if (!pLineUp) {
    _promise.ReportFail(ZqError(ZqErrorCode::SetLineUpFailed, "LineUp is empty."));
    return _promise;
  }
  if (ZqError invalid = Validate(*pLineUp); !invalid.IsSuccess()) {
    _promise.ReportFail(invalid);
    return _promise;
  }
  ObjectPool::Get<R_PlayerLineUp>()
      ->UpdateLineUp(pLineUp->id(), pLineUp, leagueId, &EconomyFatalError::Report)
      .OnSuccess([this] {
        // The signal is optional: with no scene container, or no bus in it, the update still
        // succeeds. It is fired before Fulfill, so it goes out ahead of the caller's success
        // handlers.
        if (di::Container* scene = Containers::Scene()) {
          if (auto bus = scene->TryResolve<di::SignalBus>()) bus->TryFire(LineUpUpdatedSignal{});
        }
        _promise.Fulfill();
      })
      .OnFail([this](const ZqError& error) { _promise.ReportFail(error); });
  return _promise;
}

}  // namespace zq
