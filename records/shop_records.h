// Shop records: virtual-currency purchases, store-pack usage, and the rewards of opened drop
// tables and of interrupted grants.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/record.h"
#include "records/server_base.h"
#include "records/shared_values.h"

namespace zq::Server {

// PurchaseShopPackageWithCurrency: packId of a pack of Products.store.virtualMoney.
struct ShopCurrencyPurchaseRequest : ServerRequest {
  std::string packId;
  ZQ_RECORD_DERIVED(ShopCurrencyPurchaseRequest, ServerRequest, ZQ_FIELD(packId))
};

// UpdateStorePack: the store packs bought.
struct UpdateStorePackRequest : ServerRequest {
  std::vector<std::string> Ids;
  ZQ_RECORD_DERIVED(UpdateStorePackRequest, ServerRequest, ZQ_FIELD(Ids))
};

// Times a store pack was bought.
struct StorePackState {
  std::string Id;
  int32_t UsedCount = 0;
  ZQ_RECORD(StorePackState, ZQ_FIELD(Id), ZQ_FIELD(UsedCount))
};

struct StorePacks {
  std::vector<StorePackState> PacksState;
  ZQ_RECORD(StorePacks, ZQ_FIELD(PacksState))
};

// ConsumeRewardsOnInventory: what the opened drop tables gave.
struct ConsumeDropTablesResponse : ServerResponse {
  RewardInfo Reward;
  ZQ_RECORD_DERIVED(ConsumeDropTablesResponse, ServerResponse, ZQ_FIELD(Reward))
};

struct ConsumeMultipleResumeRewardsResponse : ServerResponse {
  std::vector<RewardInfo> rewardsInfo;
  ZQ_RECORD_DERIVED(ConsumeMultipleResumeRewardsResponse, ServerResponse, ZQ_FIELD(rewardsInfo))
};

}  // namespace zq::Server
