// UC_CheckVideoAvailability: whether a rewarded video can be shown on a placement; the answer
// is the advertisement manager's readiness (always yes). A pooled use case, back in the pool at
// once.
#pragma once

#include <string>

#include "frame/locator/containers.h"
#include "frame/pool/poolable_class.h"
#include "store/ads/i_advertisement_manager.h"

namespace zq {

class UC_CheckVideoAvailability final : public PoolableClass {
 public:
  bool IsAvailable(const std::string& adPlacementIdToShow) {
    RecycleMe();
    auto manager = Containers::TryResolve<IAdvertisementManager>();
    return manager == nullptr || manager->IsAdvertisementReady(adPlacementIdToShow);
  }

 private:
  void OnRecycled() override {}
};

}  // namespace zq
