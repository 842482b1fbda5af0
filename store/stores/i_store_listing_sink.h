// IStoreListingSink: who keeps the real-money store's listing (the store-pack repository). The
// real-money store hands it every listing it receives from the backend.
#pragma once

#include "platform/sdk/backend/models.h"

namespace zq {

class IStoreListingSink {
 public:
  virtual ~IStoreListingSink() = default;
  virtual void SetStoreConfig(const sdk::backend::GetStoreItemsResult& storeListing) = 0;
};

}  // namespace zq
