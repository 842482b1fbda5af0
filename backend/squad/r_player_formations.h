// R_PlayerFormations: the repository of the owned formations, taken from the pool per operation.
// It settles its promise first and then asks for its own return to the pool (0.1 s later).
#pragma once

#include <memory>
#include <vector>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/formations/formation.h"

namespace zq {

class R_PlayerFormations final : public PoolableClass {
 public:
  using Formations = std::vector<std::shared_ptr<Formation>>;

  Promise<>& SetFormation(const std::shared_ptr<Formation>& formation);
  Promise<>& SetFormations(const Formations& formations);
  // A new list.
  Promise<Formations>& GetAllFormations();

 private:
  void OnRecycled() override {
    allFormationsPromise.Reset();
    promise.Reset();
  }

  Promise<Formations> allFormationsPromise;
  Promise<> promise;
};

}  // namespace zq
