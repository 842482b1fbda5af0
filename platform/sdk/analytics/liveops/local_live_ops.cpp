/*
 * Holds purchases back until one start succeeds: Configure only stores, Start does the checking,
 * and TrackPurchase refuses until then. User ids are kept at any time, repeats included.
 */
#include "platform/sdk/analytics/liveops/local_live_ops.h"

#include "platform/engine/log/log.h"

namespace sdk::liveops {
namespace {

bool IsBase64UrlChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

}  // namespace

bool LocalLiveOps::IsWellFormedToken(const std::string& token) {
  int parts = 1;
  // Counts characters since the last point, so "a..b" fails at its second point.
  size_t partLength = 0;
  for (char c : token) {
    if (c == '.') {
      if (partLength == 0) return false;
      ++parts;
      partLength = 0;
    } else if (IsBase64UrlChar(c)) {
      ++partLength;
    } else {
      return false;
    }
  }
  // No point follows the last part, so its length is tested here: "a.b.c" passes, while "a.b."
  // counts three parts but ends at length 0.
  return parts == 3 && partLength > 0;
}

void LocalLiveOps::Configure(const LiveOpsConfiguration& configuration) {
  ++configurations_;
  // Nothing is checked here, so a refused Start can be tried again after a new Configure.
  configuration_ = configuration;
}

bool LocalLiveOps::Start() {
  if (started_) {
    engine::Log::Warning("Live operations: already started; the second start is ignored");
    return false;
  }
  if (configuration_.PackageIdentifier.empty()) {
    engine::Log::Error("Live operations: no package identifier configured; not started");
    return false;
  }
  if (!IsWellFormedToken(configuration_.AccessToken)) {
    // The token is a secret: say what is wrong with it, never what it is.
    engine::Log::Error(
        "Live operations: the configured access token is not a JSON Web Token; not started");
    return false;
  }
  started_ = true;
  return true;
}

void LocalLiveOps::SetUserId(const std::string& userId) {
  userIds_.push_back(userId);
}

bool LocalLiveOps::TrackPurchase(const PurchaseDetails& purchase) {
  if (!started_) return false;
  purchases_.push_back(purchase);
  return true;
}

}  // namespace sdk::liveops
