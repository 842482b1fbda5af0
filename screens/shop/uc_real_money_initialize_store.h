// UC_RealMoneyInitializeStore: sets up both stores of the main catalog for the shop. The
// player's hard-currency packs go to the title store cache, then the hard-currency store ("HC")
// and the real-money store ("RM", the products' real-money store id, which also initialises the
// in-app purchase system) start side by side and may answer in either order.
//
//   ObjectPool::Get<UC_RealMoneyInitializeStore>()->Init(storeService)
//       .OnSuccess([] { /* both ready */ })
//       .OnFail([](const ZqError& e) { /* packs not stored, or a store failed */ });
//
// The promise settles once, when both stores have answered: fulfilled when both are ready,
// failed with the first failure's error otherwise (the shop then builds what it has and asks
// again at its next set-up). A failure to store the packs fails it at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "frame/errors/zq_error.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "store/stores/store_service.h"

namespace zq {

class UC_RealMoneyInitializeStore final : public PoolableClass {
 public:
  static constexpr const char* CATALOG_NAME = "MAIN_CATALOG";

  Promise<>& Init(std::shared_ptr<IStoreService> storeService);

  // Both stores have answered; both answered ready.
  bool IsStoresInitializationFinished() const;
  bool IsStoresInitializationSuccessful() const;

 private:
  void StartStore(IStoreService& service, const std::string& type, const std::string& storeId,
                  bool hardCurrency, uint64_t run);
  void OnAnswer();
  void OnRecycled() override;

  ZqErrorCode realCurrencyStoreResult = ZqErrorCode::Unknown;
  ZqErrorCode hardCurrencyStoreResult = ZqErrorCode::Unknown;
  ZqError firstFailure_;
  Promise<> _promise;
  uint64_t run_ = 0;
};

}  // namespace zq
