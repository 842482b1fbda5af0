// StorePackEntityRepository: the single repository of store packs, for the process's life. It
// builds the entities from the real-money store's listing (in its order), the catalog's store
// bundles, the platform store's products and the server's usage states, on first use, and
// builds them again when any of these arrives anew, so new usage states and a new listing are
// seen; a pack's use counted by a purchase of this run is kept through a rebuild (the higher of
// it and the server's count). An item without a catalog bundle, or whose configuration cannot be
// read, is skipped with a log line; items whose bundle is not a store pack are not packs.
//
//   repository->SetPackStates(initialData.storePackState);
//   for (StorePackEntity* pack : repository->GetAll()) if (pack->IsAvailable()) ...
//
// Availability is tested against the server clock at the moment it is asked.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/backend/models.h"
#include "platform/sdk/purchases/store_purchasing.h"
#include "records/shop_records.h"
#include "records/startup_records.h"
#include "store/packs/store_pack_entity.h"
#include "store/stores/i_iap_config_sink.h"
#include "store/stores/i_store_listing_sink.h"

namespace zq {

class StorePackEntityRepository final : public IStoreListingSink, public IIapConfigSink {
 public:
  // The account's creation time (none when unknown) and the server's current time.
  using CreationTime = std::function<std::optional<base::TimePoint>()>;

  StorePackEntityRepository(CreationTime created, StorePackTimer::Clock serverTime);

  void SetBundleCatalog(std::vector<Server::CatalogBundle> bundles);
  void SetStoreConfig(const sdk::backend::GetStoreItemsResult& listing) override;
  void SetIapConfig(std::vector<sdk::purchases::Product> products) override;
  void SetPackStates(std::optional<Server::StorePacks> states);

  // Every pack, in the listing's order.
  std::vector<StorePackEntity*> GetAll();
  // The pack of that id; none (with a log line) for an unknown id.
  StorePackEntity* GetByPackId(const std::string& id);

 private:
  void Build();

  CreationTime created_;
  StorePackTimer::Clock serverTime_;
  std::vector<Server::CatalogBundle> catalog_;
  sdk::backend::GetStoreItemsResult listing_;
  std::vector<sdk::purchases::Product> products_;
  Server::StorePacks states_;
  bool built_ = false;
  std::vector<std::unique_ptr<StorePackEntity>> entities_;
  // The most used of each pack seen in an entity, kept when the entities are built again.
  std::map<std::string, int32_t> usedSinceStates_;
};

}  // namespace zq
