// UC_RestartTourEncounter: starts a tour's encounter of one difficulty again on the server
// ("RestartTourEncounter", without the waiting screen) and stores the stages played that it
// answers in the tours repository; the promise is fulfilled with the answer once they are
// stored. A failed call fails it with ExecuteCloudScriptError and the error's text (server code
// UNKNOWN); a refused store goes to the fatal error handler. A pooled use case, back in the pool
// 0.1 s after its promise settles.
#pragma once

#include <string>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/tour_records.h"

namespace zq {

class UC_RestartTourEncounter final : public PoolableClass {
 public:
  Promise<Server::RestarTourResult>& RestartEncounter(const std::string& tourId,
                                                      Server::ETourDifficulty difficulty);

 private:
  void OnRecycled() override { promise_.Reset(); }

  Promise<Server::RestarTourResult> promise_;
};

}  // namespace zq
