// DS_Catalog: the catalog record of the initial data as received. One instance through
// UniqueInstanceLocator::GetClass.
#pragma once

#include <memory>

#include "frame/locator/i_unique_instance.h"
#include "records/startup_records.h"

namespace zq {

class DS_Catalog final : public IUniqueInstance {
 public:
  void Set(std::shared_ptr<const Server::SmallCatalog> catalog) { _catalog = std::move(catalog); }
  // Null until set, and after Clear.
  const std::shared_ptr<const Server::SmallCatalog>& Get() const { return _catalog; }
  void Clear() override { _catalog = nullptr; }

 private:
  std::shared_ptr<const Server::SmallCatalog> _catalog;
};

}  // namespace zq
