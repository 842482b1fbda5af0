// UC_GetInitialData: loads everything the client needs about the player and the title with one
// GetInitialData call and spreads the reply over the server clock, the balancing tables and every
// cache and repository, in a fixed order. It counts the 21 set-up actions that report and fulfils
// its promise once all have reported; a set-up failure is logged and, once every action has
// reported, fails the whole load. A failed call, unit or formation look-up or drop-table
// consumption fails the load at once. Taken from the pool for one load; back at once after it
// settles.
//
//   ObjectPool::Get<UC_GetInitialData>()->GetInitialData()
//       .OnSuccess([] { ... }).OnFail([](const ZqError& e) { ... });
#pragma once

#include <memory>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/startup_records.h"

namespace zq {

class UC_GetInitialData final : public PoolableClass {
 public:
  static constexpr int kSetupActions = 21;

  Promise<>& GetInitialData();
  // Spreads a reply as the call's success does (the benchmark and tests feed replies directly)
  // and answers the load's promise.
  Promise<>& Distribute(const std::shared_ptr<const Server::GetInitialDataResponse>& reply);

 private:
  void OnRecycled() override;
  void OnSetupActionComplete();
  void OnSetupActionFailed(const ZqError& error);
  void LoadError(const ZqError& error);
  void SetRewardInfo(const Server::RewardInfo& reward);
  void SetProducts(const std::shared_ptr<const Server::GetInitialDataResponse>& reply);
  void Settle();

  // True while the rows are being stored: completions only count then, so the promise settles
  // after the last row (the global configuration) has been stored.
  bool distributing_ = false;

  Promise<> returnPromise;
  int setupActionCounter = 0;
  int errorCount = 0;
};

}  // namespace zq
