// R_Catalog: the repository of the catalog, taken from the pool per operation. It fills the three
// catalog caches from the catalog record and turns inventory entries and server unit records into
// owned units and formations by joining them with their catalog card or formation. Every promise
// is settled before it is returned; the repository goes back to the pool 0.1 s later.
//
//   ObjectPool::Get<R_Catalog>()->GetUnits(inventory.units)
//       .OnSuccess([](const std::vector<std::shared_ptr<Unit>>& units) { ... });
//
// SetCatalogs and GetFormations report every entry that fails on their one promise and go on
// with the next entry (callbacks attached later receive the last error); GetUnits on server
// units stops at the first card the catalog does not hold.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/formations/formation.h"
#include "match/engine/units/unit.h"
#include "records/shared_values.h"
#include "records/startup_records.h"

namespace zq {

class R_Catalog final : public PoolableClass {
 public:
  using Units = std::vector<std::shared_ptr<Unit>>;
  using Formations = std::vector<std::shared_ptr<Formation>>;

  Promise<>& SetCatalogs(const std::shared_ptr<const Server::SmallCatalog>& catalog);
  Promise<std::shared_ptr<UnitBase>>& GetUnitBase(const std::string& id);
  Promise<std::shared_ptr<Unit>>& GetUnit(const Server::InventoryUnit& inventoryUnit);
  // One unit per entry the catalog holds; the others are skipped with a log line. Never fails.
  Promise<Units>& GetUnits(const std::vector<Server::InventoryUnit>& inventoryUnits);
  // Keeps positions: an entry without unit id gives a null element.
  Promise<Units>& GetUnits(const std::vector<Server::Unit>& serverUnits);
  Promise<std::shared_ptr<Formation>>& GetFormation(const std::string& id);
  // One owned formation per entry, a new object each, carrying the entry's instance id.
  Promise<Formations>& GetFormations(const std::vector<Server::SmallInventoryItem>& owned);

 private:
  void OnRecycled() override;

  Promise<> setCatalogPromise;
  Promise<std::shared_ptr<UnitBase>> getUnitBasePromise;
  Promise<std::shared_ptr<Unit>> getUnitPromise;
  Promise<Units> getUnitsPromise;
  Promise<std::shared_ptr<Formation>> getFormationPromise;
  Promise<Formations> getFormationsPromise;
};

}  // namespace zq
