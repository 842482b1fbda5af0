// IAdvertisementManager: rewarded videos. ShowVideo shows one video of a placement and reports
// how it ended: the start callback runs when the video starts playing, the result callback
// receives Finished, Skipped, Failed or AdNotFound once it is over (AdNotFound: no video could
// be shown and the caller grants the reward anyway). LoadAdOnCache loads the next video after a
// video reward has been granted.
//
//   ads->ShowVideo("energy", onStarted, [](AdvertisementResult result) { ... });
//
// The one interface of the advertisement manager: the energy and gacha use cases call it here,
// and the store subsystem's manager over the ads SDK (store/ads) implements it and is bound in
// the project container.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zq {

enum class AdvertisementResult : int32_t {
  Started = 0,
  Finished = 1,
  Skipped = 2,
  Failed = 3,
  AdNotFound = 4
};

class IAdvertisementManager {
 public:
  virtual ~IAdvertisementManager() = default;
  virtual bool IsAdvertisementInitialized() const = 0;
  // Always true.
  virtual bool AdvertisementIsSupported() const = 0;
  virtual void InitializeAds(bool consent) = 0;
  virtual void ShowVideo(const std::string& placementId, std::function<void()> onStarted,
                         std::function<void(AdvertisementResult)> onResult) = 0;
  // Always true.
  virtual bool IsAdvertisementReady(const std::string& placementId) const = 0;
  // Asks the SDK to cache one rewarded video.
  virtual void LoadAdOnCache() = 0;
};

}  // namespace zq
