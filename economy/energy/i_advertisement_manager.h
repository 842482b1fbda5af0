// IAdvertisementManager: what the economy use cases ask of the store subsystem's advertisement
// manager: show the rewarded video of a placement, and load the next one into its cache after a
// video reward has been granted. The start callback runs when the video starts playing; the
// result callback receives Finished, Skipped, Failed or AdNotFound once the video is over.
//
// Only the part the energy and gacha use cases call; the manager itself, over the ads SDK,
// is bound in the project container by the store subsystem.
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
  virtual void ShowVideo(const std::string& placementId, std::function<void()> onStarted,
                         std::function<void(AdvertisementResult)> onResult) = 0;
  virtual void LoadAdOnCache() = 0;
};

}  // namespace zq
