// The store's use cases the Home scene binds behind the interfaces its screens resolve: buying a
// store pack, collecting its rewards and restoring the rewards of a pack an earlier run bought,
// each built anew per request (the in-app purchase system and the pack repository are the
// project's).
//
//   Home      IUC_BuyStorePack, IUC_CollectStorePackRewards, UC_RestoreStorePackPurchase.
#pragma once

#include "platform/di/container.h"

namespace zq {

void InstallHomeStoreBindings(di::Container& scene);

}  // namespace zq
