// The boxed gacha's picks and end.
//
// UC_RegisterBoxedGachaCardPullIndex.Register(position, onSuccess):
// "RegisterBoxedGachaCardPullIndex" {index = position}, no waiting screen; onSuccess(reply); a
// failure goes to the fatal error handler. A pooled use case.
//
// UC_EndBoxedGacha.EndBoxedGacha(onSuccess): "EndBoxedGacha" with the waiting screen; the reply's
// granted units join the squad and its claims the claim manager, and then onSuccess runs, so
// that the caller's next screen sees the granted units. A failed call or unit conversion goes to
// the fatal error handler and onSuccess never runs. Built per request by the home scene's
// container.
#pragma once

#include <functional>
#include <memory>

#include "economy/claims/i_claimable_manager.h"
#include "frame/pool/poolable_class.h"
#include "records/server_base.h"

namespace zq {

class UC_RegisterBoxedGachaCardPullIndex final : public PoolableClass {
 public:
  void Register(int32_t position, std::function<void(const Server::ServerResponse&)> onSuccess);

 private:
  void OnRecycled() override {}
};

class IUC_EndBoxedGacha {
 public:
  virtual ~IUC_EndBoxedGacha() = default;
  virtual void EndBoxedGacha(std::function<void()> onSuccess) = 0;
};

class UC_EndBoxedGacha final : public IUC_EndBoxedGacha {
 public:
  explicit UC_EndBoxedGacha(std::shared_ptr<IAddClaimManager> claims)
      : claims_(std::move(claims)) {}
  void EndBoxedGacha(std::function<void()> onSuccess) override;

 private:
  std::shared_ptr<IAddClaimManager> claims_;
};

}  // namespace zq
