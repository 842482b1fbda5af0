// DS_Cache_CatalogFormations: the catalog formations by catalog id, kept from the initial data
// until the next restart. One instance through UniqueInstanceLocator::GetClass.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "frame/errors/zq_error.h"
#include "frame/locator/i_unique_instance.h"
#include "match/engine/formations/formation.h"

namespace zq {

// Maps non-empty ids to non-null shared formations; SetFormation refuses anything else, so a
// successful GetFormation always yields an object. Failures are reported through the returned
// error, not by exceptions.
class DS_Cache_CatalogFormations final : public IUniqueInstance {
 public:
  // Room for 20 entries up front avoids rehashing during the load; it is not a limit.
  DS_Cache_CatalogFormations() { formations.reserve(20); }

  ZqError SetFormation(const std::string& id, std::shared_ptr<Formation> formation) {
    if (!formation)
      return ZqError(ZqErrorCode::SettingFormationCatalogFailed, "Formation is null.");
    if (id.empty()) {
      return ZqError(ZqErrorCode::SettingFormationCatalogFailed, "Formation must have a valid id.");
    }
    // A repeated id replaces the earlier formation, though holders of the old pointer keep theirs.
    formations[id] = std::move(formation);
    return ZqError::Success;
  }

  ZqError GetFormation(const std::string& id, std::shared_ptr<Formation>& formation) const {
    // Cleared first, so that a failed lookup cannot leave the caller with a formation from before.
    formation = nullptr;
    if (id.empty()) {
      return ZqError(ZqErrorCode::FormationDoesNotExistOnDictionary,
                     "Catalog-GetFormation: Fomation ID has no value.");
    }
    auto found = formations.find(id);
    if (found == formations.end()) {
      return ZqError(ZqErrorCode::FormationDoesNotExistOnDictionary,
                     "Formation ID: " + id + ", does not exist on the catalog.");
    }
    formation = found->second;
    return ZqError::Success;
  }

  void Clear() override { formations.clear(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<Formation>> formations;
};

}  // namespace zq
