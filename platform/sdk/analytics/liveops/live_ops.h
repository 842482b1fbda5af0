// sdk::liveops::ILiveOps: the live-operations analytics SDK. Configured once with the store
// package identifier and its access token (both from settings), then started; it is told the
// backend player id after each login and every real-money purchase.
//
//   liveOps.Configure({settings.LiveOps.PackageIdentifier, settings.LiveOps.AccessToken});
//   liveOps.Start();
//
// Not for: the game's purchase flow (sdk::purchases).
#pragma once

#include <string>

namespace sdk::liveops {

struct LiveOpsConfiguration {
  std::string PackageIdentifier;
  std::string AccessToken;  // a JSON Web Token: secret, never logged
};

// A store purchase as the SDK records it.
struct PurchaseDetails {
  std::string ProductId;
  std::string TransactionId;
  std::string Price;     // decimal text in Currency
  std::string Currency;  // ISO 4217 code
  std::string Receipt;
};

class ILiveOps {
 public:
  virtual ~ILiveOps() = default;

  virtual void Configure(const LiveOpsConfiguration& configuration) = 0;
  // Starts the SDK's instance; false (with a log line, without the token) when it was not
  // configured with a package identifier and a well-formed token, or already runs.
  virtual bool Start() = 0;
  virtual bool IsStarted() const = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  // Recorded only while started (false otherwise).
  virtual bool TrackPurchase(const PurchaseDetails& purchase) = 0;
};

}  // namespace sdk::liveops
