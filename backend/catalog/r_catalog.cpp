/*
 * Fills the catalog caches from one catalog record and answers lookups by joining incoming records
 * with the cached cards and formations. The operations run to their end before returning: each
 * hooks the delayed recycle onto its member promise, does its work, settles the promise and
 * returns a reference to it. The lookups read the same shared caches that SetCatalogs writes, so
 * an entry must be stored before it is asked for. The returned reference points into this pooled
 * object, whose promises OnRecycled resets.
 */
#include "backend/catalog/r_catalog.h"

#include "backend/catalog/ds_cache_catalog_formations.h"
#include "backend/catalog/ds_cache_catalog_units.h"
#include "backend/catalog/ds_catalog.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "match/engine/catalog/catalog_conversions.h"

namespace zq {

namespace {
// GetClass gives the one shared instance, so cards stored through one pooled repository are found
// by the lookups of another.
std::shared_ptr<DS_Cache_CatalogUnits> UnitCache() {
  return UniqueInstanceLocator::GetClass<DS_Cache_CatalogUnits>();
}
std::shared_ptr<DS_Cache_CatalogFormations> FormationCache() {
  return UniqueInstanceLocator::GetClass<DS_Cache_CatalogFormations>();
}
}  // namespace

Promise<>& R_Catalog::SetCatalogs(const std::shared_ptr<const Server::SmallCatalog>& catalog) {
  // Hooked up before the null check, so the early return also sends the repository back to the
  // pool.
  setCatalogPromise.Finally(DelayedRecycle);
  if (!catalog) {
    setCatalogPromise.ReportFail(
        ZqError(ZqErrorCode::SettingUnitCatalogFailed, "Catalog is null."));
    return setCatalogPromise;
  }
  auto units = UnitCache();
  // The cards are built side by side in one block, which each card's pointer shares: one
  // allocation for the catalog instead of one a card. The room is made first, so no card moves
  // once its pointer is handed out; the block lives while any of its cards is held.
  auto cards = std::make_shared<std::vector<UnitBase>>();
  cards->reserve(catalog->units.size());
  for (const Server::CatalogUnit& record : catalog->units) {
    // The loop relies on a successful conversion leaving its card last in the block, since back()
    // is what gets stored. It also relies on one card per record at most: more could outgrow the
    // reserved room and move cards already handed out.
    ZqError status = CatalogConversions::ToUnitBase(record, *cards);
    if (status.IsSuccess()) {
      status = units->SetUnitBase(record.itemId, std::shared_ptr<UnitBase>(cards, &cards->back()));
    }
    // One check serves both steps: a failed conversion skips SetUnitBase, and a record with an
    // empty itemId fails there at the latest. If the second of three records fails, the first and
    // third are still stored.
    if (!status.IsSuccess()) setCatalogPromise.ReportFail(status);
  }
  auto formations = FormationCache();
  for (const Server::CatalogFormation& record : catalog->formations) {
    std::shared_ptr<Formation> formation;
    ZqError status = CatalogConversions::ToFormation(record, nullptr, formation);
    if (status.IsSuccess()) status = formations->SetFormation(record.itemId, std::move(formation));
    if (!status.IsSuccess()) setCatalogPromise.ReportFail(status);
  }
  // Reached even when entries failed above, so the caches can hold fewer entries than the record
  // kept here.
  UniqueInstanceLocator::GetClass<DS_Catalog>()->Set(catalog);
  setCatalogPromise.Fulfill();
  return setCatalogPromise;
}

Promise<std::shared_ptr<UnitBase>>& R_Catalog::GetUnitBase(const std::string& id) {
  getUnitBasePromise.Finally(DelayedRecycle);
  std::shared_ptr<UnitBase> base;
  ZqError status = UnitCache()->GetUnitBase(id, base);
  if (status.IsSuccess()) {
    getUnitBasePromise.Fulfill(base);
  } else {
    getUnitBasePromise.ReportFail(status);
  }
  return getUnitBasePromise;
}

Promise<std::shared_ptr<Unit>>& R_Catalog::GetUnit(const Server::InventoryUnit& inventoryUnit) {
  getUnitPromise.Finally(DelayedRecycle);
  std::shared_ptr<UnitBase> base;
  ZqError status = UnitCache()->GetUnitBase(inventoryUnit.itemId, base);
  std::shared_ptr<Unit> unit;
  // The join dereferences the card, so it runs just after a successful lookup. Success means a
  // non-null card, because SetUnitBase refuses null ones.
  if (status.IsSuccess()) status = CatalogConversions::ToUnit(inventoryUnit, *base, unit);
  if (status.IsSuccess()) {
    getUnitPromise.Fulfill(unit);
  } else {
    getUnitPromise.ReportFail(status);
  }
  return getUnitPromise;
}

Promise<R_Catalog::Units>& R_Catalog::GetUnits(
    const std::vector<Server::InventoryUnit>& inventoryUnits) {
  getUnitsPromise.Finally(DelayedRecycle);
  auto cache = UnitCache();
  R_Catalog::Units units;
  units.reserve(inventoryUnits.size());
  for (const Server::InventoryUnit& entry : inventoryUnits) {
    std::shared_ptr<UnitBase> base;
    ZqError status = cache->GetUnitBase(entry.itemId, base);
    std::shared_ptr<Unit> unit;
    if (status.IsSuccess()) status = CatalogConversions::ToUnit(entry, *base, unit);
    if (!status.IsSuccess()) {
      LoggerUtil::LogError(LoggerTags::Items, status.errorDetails);
      // Skipping makes the result shorter than the input: three entries with an unknown second one
      // give two units, and the third entry's unit sits at index 1. Callers must not match the two
      // lists by index.
      continue;
    }
    units.push_back(std::move(unit));
  }
  getUnitsPromise.Fulfill(units);
  return getUnitsPromise;
}

Promise<R_Catalog::Units>& R_Catalog::GetUnits(const std::vector<Server::Unit>& serverUnits) {
  getUnitsPromise.Finally(DelayedRecycle);
  auto cache = UnitCache();
  R_Catalog::Units units;
  units.reserve(serverUnits.size());
  for (const Server::Unit& entry : serverUnits) {
    if (entry.unitId.empty()) {
      // The null holds the place: unit ids "a", "", "b" give a unit, null and a unit, so element i
      // belongs to serverUnits[i].
      units.push_back(nullptr);
      continue;
    }
    std::shared_ptr<UnitBase> base;
    ZqError status = cache->GetUnitBase(entry.unitId, base);
    std::shared_ptr<Unit> unit;
    if (status.IsSuccess()) status = CatalogConversions::ToUnit(entry, *base, unit);
    if (!status.IsSuccess()) {
      // The units joined so far are dropped. Skipping the entry would shift the later positions,
      // and a null in its place would look like an entry without a unit id.
      getUnitsPromise.ReportFail(status);
      return getUnitsPromise;
    }
    units.push_back(std::move(unit));
  }
  getUnitsPromise.Fulfill(units);
  return getUnitsPromise;
}

Promise<std::shared_ptr<Formation>>& R_Catalog::GetFormation(const std::string& id) {
  getFormationPromise.Finally(DelayedRecycle);
  std::shared_ptr<Formation> formation;
  ZqError status = FormationCache()->GetFormation(id, formation);
  if (status.IsSuccess()) {
    getFormationPromise.Fulfill(formation);
  } else {
    getFormationPromise.ReportFail(status);
  }
  return getFormationPromise;
}

Promise<R_Catalog::Formations>& R_Catalog::GetFormations(
    const std::vector<Server::SmallInventoryItem>& owned) {
  getFormationsPromise.Finally(DelayedRecycle);
  auto cache = FormationCache();
  R_Catalog::Formations formations;
  formations.reserve(owned.size());
  for (const Server::SmallInventoryItem& entry : owned) {
    std::shared_ptr<Formation> catalogFormation;
    ZqError status = cache->GetFormation(entry.itemId, catalogFormation);
    if (!status.IsSuccess()) {
      getFormationsPromise.ReportFail(status);
      // The copy below dereferences the catalog formation, so a failed lookup has to leave the
      // iteration here.
      continue;
    }
    // Each owned copy is its own object: two copies of one catalog formation keep their own
    // instance ids.
    formations.push_back(std::make_shared<Formation>(entry.itemInstanceId, *catalogFormation));
  }
  getFormationsPromise.Fulfill(formations);
  return getFormationsPromise;
}

// Resets all the promises, since nothing records which operation this use served. A promise member
// added later needs its reset here too, or its old state would meet the next borrower.
void R_Catalog::OnRecycled() {
  setCatalogPromise.Reset();
  getUnitBasePromise.Reset();
  getUnitPromise.Reset();
  getUnitsPromise.Reset();
  getFormationPromise.Reset();
  getFormationsPromise.Reset();
}

}  // namespace zq
