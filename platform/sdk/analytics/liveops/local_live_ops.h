// sdk::liveops::LocalLiveOps: the live-operations SDK stand-in. It checks its configuration
// as the SDK would (a package identifier, and a token of three Base64URL parts joined by two
// points) and keeps the user ids and purchases it was given.
#pragma once

#include <vector>

#include "platform/sdk/analytics/liveops/live_ops.h"

namespace sdk::liveops {

class LocalLiveOps : public ILiveOps {
 public:
  void Configure(const LiveOpsConfiguration& configuration) override;
  bool Start() override;
  bool IsStarted() const override { return started_; }
  void SetUserId(const std::string& userId) override;
  bool TrackPurchase(const PurchaseDetails& purchase) override;

  // Whether a text has the form of a JSON Web Token (three non-empty Base64URL parts).
  static bool IsWellFormedToken(const std::string& token);

  int Configurations() const { return configurations_; }
  const std::string& PackageIdentifier() const { return configuration_.PackageIdentifier; }
  const std::vector<std::string>& UserIds() const { return userIds_; }
  const std::vector<PurchaseDetails>& Purchases() const { return purchases_; }

 private:
  LiveOpsConfiguration configuration_;
  int configurations_ = 0;
  bool started_ = false;
  std::vector<std::string> userIds_;
  std::vector<PurchaseDetails> purchases_;
};

}  // namespace sdk::liveops
