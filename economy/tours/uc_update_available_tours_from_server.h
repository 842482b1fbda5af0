// UC_UpdateAvailableToursFromServer: fetches the tours on offer and the stages the player has
// played ("GetAvailableTours", with the waiting screen) and stores both in the tours repository;
// the promise is fulfilled once, when both are stored. A failed call or a refused store (a reply
// without tours state) goes to the fatal error handler and leaves the promise pending. A pooled
// use case, back in the pool 0.1 s after its promise settles.
#pragma once

#include <cstdint>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/tour_records.h"

namespace zq {

class UC_UpdateAvailableToursFromServer final : public PoolableClass {
 public:
  Promise<>& UpdateAvailableToursFromServer();

 private:
  void Store(const Server::GetAvailableToursErrorResponse& reply);
  void MarkStored(bool tours);
  void OnRecycled() override;

  Promise<> promise_;
  bool toursStored_ = false;
  bool stateStored_ = false;
};

}  // namespace zq
