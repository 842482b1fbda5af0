// UC_CollectStorePackRewards: collects the rewards of a bought store pack: the server grants
// the rewards it held for the player ("ConsumeMultipleResumeRewards") and every
// ICollectStorePackRewardsOutput gets them (the pack popup shows them and adds them to the
// player's data). The pack's id is kept, not sent: the server holds one set for the player. A
// failed call goes to the fatal error handler.
//
//   scene.Resolve<IUC_CollectStorePackRewards>()->Claim(data.Id);
#pragma once

#include <memory>
#include <string>

namespace zq {

class IUC_CollectStorePackRewards {
 public:
  virtual ~IUC_CollectStorePackRewards() = default;
  virtual void Claim(const std::string& id) = 0;
};

class UC_CollectStorePackRewards final
    : public IUC_CollectStorePackRewards,
      public std::enable_shared_from_this<UC_CollectStorePackRewards> {
 public:
  void Claim(const std::string& id) override;

 private:
  std::string id_;
};

}  // namespace zq
