// RewardedVideoAdListener: keeps the latest outcome the advertising SDK reported for the video
// being shown (none until it reports); the advertisement manager reads it once per frame.
#pragma once

#include <optional>
#include <string>

#include "platform/sdk/ads/rewarded_video_ads.h"
#include "store/ads/i_advertisement_manager.h"

namespace zq {

class RewardedVideoAdListener final : public sdk::ads::IRewardedVideoAdListener {
 public:
  std::optional<AdvertisementResult> Result;
  void Reset() { Result.reset(); }

  void OnRewardedVideoLoaded(bool) override {}
  void OnRewardedVideoFailedToLoad() override { Result = AdvertisementResult::Failed; }
  void OnRewardedVideoShowFailed() override { Result = AdvertisementResult::Failed; }
  void OnRewardedVideoShown() override { Result = AdvertisementResult::Started; }
  void OnRewardedVideoFinished(double, const std::string&) override {
    Result = AdvertisementResult::Finished;
  }
  void OnRewardedVideoClosed(bool finished) override {
    Result = finished ? AdvertisementResult::Finished : AdvertisementResult::Skipped;
  }
  void OnRewardedVideoExpired() override { Result = AdvertisementResult::Failed; }
  void OnRewardedVideoClicked() override {}
};

}  // namespace zq
