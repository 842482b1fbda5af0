// UC_ClaimCompleted: the player has seen a claim (or a whole group). The manager takes it out at
// once, so the badges go off before the server answers; only when something was pending is the
// server told ("ClaimsCompleted" / "ClaimGroupCompleted", no waiting screen), and the callback
// runs on its answer. Nothing pending: the callback runs at once and nothing is sent. A failed
// call goes to the default fatal error handler (which restarts the game) and the callback does
// not run; the local change stays.
//
//   Containers::Resolve<IUC_ClaimCompleted>()->GroupCompleted({ClaimGroups::Unit});
#pragma once

#include <functional>
#include <memory>

#include "economy/claims/i_claimable_manager.h"
#include "records/shared_values.h"

namespace zq {

class IUC_ClaimCompleted {
 public:
  using Callback = std::function<void()>;

  virtual ~IUC_ClaimCompleted() = default;
  virtual void ClaimCompleted(const Server::Claim& claim, Callback callback) = 0;
  virtual void ClaimCompleted(const Server::Claim& claim) = 0;
  virtual void GroupCompleted(const Server::ClaimGroup& group) = 0;
  virtual void GroupCompleted(const Server::ClaimGroup& group, Callback callback) = 0;
};

class UC_ClaimCompleted final : public IUC_ClaimCompleted {
 public:
  explicit UC_ClaimCompleted(std::shared_ptr<IClaimCompletedManager> manager)
      : manager_(std::move(manager)) {}

  void ClaimCompleted(const Server::Claim& claim, Callback callback) override;
  void ClaimCompleted(const Server::Claim& claim) override { ClaimCompleted(claim, nullptr); }
  void GroupCompleted(const Server::ClaimGroup& group) override { GroupCompleted(group, nullptr); }
  void GroupCompleted(const Server::ClaimGroup& group, Callback callback) override;

 private:
  std::shared_ptr<IClaimCompletedManager> manager_;
};

}  // namespace zq
