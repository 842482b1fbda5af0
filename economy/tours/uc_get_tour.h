// UC_GetTour: the tours of the tours repository. GetTour(id) fulfils with the tour of that id;
// an id that is not among the tours fails with KeyNotFound naming it, and a repository failure
// fails with that error. A pooled use case, back in the pool 0.1 s after its promise settles.
#pragma once

#include <string>
#include <vector>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/tour_records.h"

namespace zq {

class UC_GetTour final : public PoolableClass {
 public:
  Promise<Server::Tour>& GetTour(const std::string& id);
  // The repository's promise of every tour.
  Promise<std::vector<Server::Tour>>& GetAllTours();

 private:
  void OnRecycled() override {
    promise_.Reset();
    id_.clear();
  }

  std::string id_;
  Promise<Server::Tour> promise_;
};

}  // namespace zq
