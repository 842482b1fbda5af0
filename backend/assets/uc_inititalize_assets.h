// UC_InititalizeAssets: the start-up preparation of the bundles: the bundle-size file (stored
// copy or download) registered with the cache, then the manifest. Its promise fails with the
// first error of either. Pooled.
#pragma once

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class UC_InititalizeAssets final : public PoolableClass {
 public:
  Promise<>& Initialize();

 private:
  void OnRecycled() override { initializationPromise.Reset(); }

  Promise<> initializationPromise;
};

}  // namespace zq
