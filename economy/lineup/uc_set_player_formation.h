// UC_SetPlayerFormation: a formation the server has granted (a level-up reward) joins the
// player's formations, built from its catalog formation with the granted instance id; the
// formations-updated event is raised and the promise carries the formation.
//
//   ObjectPool::Get<UC_SetPlayerFormation>()->SetFormation(item).OnSuccess(show).OnFail(log);
//
// An item without an instance id, or naming no catalog formation, fails with
// FormationDoesNotExistOnDictionary and changes nothing. An instance id already owned adds
// nothing and answers the owned formation. A pooled use case; the promise settles before
// SetFormation returns.
#pragma once

#include <memory>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/formations/formation.h"
#include "records/startup_records.h"

namespace zq {

class UC_SetPlayerFormation final : public PoolableClass {
 public:
  Promise<std::shared_ptr<Formation>>& SetFormation(
      const Server::SmallInventoryItem& pServerFormation);

 private:
  void OnRecycled() override { promise_.Reset(); }

  Promise<std::shared_ptr<Formation>> promise_;
};

}  // namespace zq
