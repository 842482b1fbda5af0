/*
 * Turns a granted inventory item into a player formation. The item passes three checks in order,
 * on its instance id, its catalog entry and the formations already owned, and only when it is new
 * is a Formation built and stored through the repository. Each path ends in the one promise, which
 * also recycles the object.
 */
#include "economy/lineup/uc_set_player_formation.h"

#include "backend/catalog/ds_cache_catalog_formations.h"
#include "backend/squad/ds_cache_player_formations.h"
#include "backend/squad/r_player_formations.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"

namespace zq {

Promise<std::shared_ptr<Formation>>& UC_SetPlayerFormation::SetFormation(
    const Server::SmallInventoryItem& pServerFormation) {
  promise_.Finally(DelayedRecycle);
  if (pServerFormation.itemInstanceId.empty()) {
    promise_.ReportFail(ZqError(ZqErrorCode::FormationDoesNotExistOnDictionary,
                                "Formation " + pServerFormation.itemId + " has no instance id."));
    return promise_;
  }
  std::shared_ptr<Formation> catalog;
  if (ZqError missing = UniqueInstanceLocator::GetClass<DS_Cache_CatalogFormations>()->GetFormation(
          pServerFormation.itemId, catalog);
      !missing.IsSuccess() || !catalog) {
    // The cache's own error is passed on when there is one; a lookup that succeeds with a null
    // formation gets an error made here.
    promise_.ReportFail(missing.IsSuccess()
                            ? ZqError(ZqErrorCode::FormationDoesNotExistOnDictionary,
                                      "Formation ID: " + pServerFormation.itemId +
                                          ", does not exist on the catalog.")
                            : missing);
    return promise_;
  }
  std::shared_ptr<Formation> owned;
  // Repeating a grant returns the stored object, so no second entry with the same instance id is
  // made.
  if (UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>()
          ->GetFormation(pServerFormation.itemInstanceId, owned)
          .IsSuccess() &&
      owned) {
    promise_.Fulfill(owned);
    return promise_;
  }
  auto formation = std::make_shared<Formation>(pServerFormation.itemInstanceId, *catalog);
  ObjectPool::Get<R_PlayerFormations>()
      ->SetFormation(formation)
      .OnSuccess([this, formation] { promise_.Fulfill(formation); })
      .OnFail([this](const ZqError& error) { promise_.ReportFail(error); });
  return promise_;
}

}  // namespace zq
