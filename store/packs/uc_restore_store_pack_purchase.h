// UC_RestoreStorePackPurchase: collects the rewards of a store pack that an earlier run bought
// but never collected (the server reports them at start as a pending MULTIPLE_REWARDS reward
// whose body lists none). The server grants what it held ("ConsumeMultipleResumeRewards") and
// the client mirrors it: units go to the squad at once (not awaited), currencies are added
// together, in the order they came, once every reward has been read. Every reward counts,
// whatever its kind, so the currencies are always added; an empty list adds nothing and makes
// no further call. A failed call, or a list holding an entry that does not read, goes to the
// fatal error handler and changes nothing on the client.
//
//   std::make_shared<UC_RestoreStorePackPurchase>(setPlayerUnit)->Restore();
#pragma once

#include <memory>
#include <vector>

#include "economy/unit_progression/uc_player_units.h"
#include "records/shared_values.h"

namespace zq {

class UC_RestoreStorePackPurchase final
    : public std::enable_shared_from_this<UC_RestoreStorePackPurchase> {
 public:
  explicit UC_RestoreStorePackPurchase(std::shared_ptr<ISetPlayerUnit> setPlayerUnit)
      : setPlayerUnit_(std::move(setPlayerUnit)) {}

  void Restore();

 private:
  void Apply(const std::vector<Server::RewardInfo>& rewards);

  std::shared_ptr<ISetPlayerUnit> setPlayerUnit_;
  std::vector<Server::Currency> currencies_;
};

}  // namespace zq
