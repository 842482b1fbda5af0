// DS_Bundles: the catalog's store bundles, kept for the process (a unique instance of the
// UniqueInstanceLocator). The start-up's initial-data load fills it; the real-money store picks
// the bundles of its items from it.
//
//   UniqueInstanceLocator::GetClass<DS_Bundles>()->Set(catalog.storeBundles);
#pragma once

#include <vector>

#include "frame/locator/i_unique_instance.h"
#include "records/startup_records.h"

namespace zq {

class DS_Bundles final : public IUniqueInstance {
 public:
  const std::vector<Server::CatalogBundle>& Get() const { return bundles_; }
  // Replaces the list.
  void Set(std::vector<Server::CatalogBundle> bundles) { bundles_ = std::move(bundles); }
  void Clear() override { bundles_.clear(); }

 private:
  std::vector<Server::CatalogBundle> bundles_;
};

}  // namespace zq
