// IAdvertisementManager: rewarded videos. ShowVideo shows one video while the game's input is
// locked and its audio muted and reports how it ended; AdNotFound means no video could be shown
// and the caller grants the reward anyway.
//
//   ads->ShowVideo("energy", onStarted, [](AdvertisementResult result) { ... });
//
// Placement ids are accepted and not passed to the SDK. Initialising twice, or showing before
// initialising, is a programming error (MonetizationException).
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace zq {

enum class AdvertisementResult : int32_t {
  Started = 0,
  Finished = 1,
  Skipped = 2,
  Failed = 3,
  AdNotFound = 4,
};

class MonetizationException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class IAdvertisementManager {
 public:
  virtual ~IAdvertisementManager() = default;
  virtual bool IsAdvertisementInitialized() const = 0;
  // Always true.
  virtual bool AdvertisementIsSupported() const = 0;
  virtual void InitializeAds(bool consent) = 0;
  virtual void ShowVideo(const std::string& placementId, std::function<void()> startCallback,
                         std::function<void(AdvertisementResult)> resultCallback) = 0;
  // Always true.
  virtual bool IsAdvertisementReady(const std::string& placementId) const = 0;
  // Asks the SDK to cache one rewarded video.
  virtual void LoadAdOnCache() = 0;
};

}  // namespace zq
