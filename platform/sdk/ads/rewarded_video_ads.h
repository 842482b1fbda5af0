// sdk::ads::IRewardedVideoAds: the advertising SDK, rewarded videos only. The game configures
// it, initialises it with the application key (from settings) and the player's consent,
// registers one listener, caches a video and shows it; the SDK tells the listener, on later
// frames, how loading and showing went.
//
//   ads.Initialize(settings.Ads.AppKey, AdType::RewardedVideo, /*consent=*/true);
//   ads.SetRewardedVideoCallbacks(&listener);
//   ads.SetAutoCache(AdType::RewardedVideo, false);
//   ads.Cache(AdType::RewardedVideo);
//   if (!ads.Show(AdType::RewardedVideo)) { /* refused: nothing loaded */ }
//
// A shown video reports Shown, then (when watched to the end) Finished, then Closed with the
// finished flag; a video closed early reports Closed(false) without Finished.
//
// Not for: deciding rewards (the game's advertisement manager maps the outcome).
#pragma once

#include <cstdint>
#include <string>

namespace sdk::ads {

enum class AdType : int32_t { RewardedVideo = 0 };

class IRewardedVideoAdListener {
 public:
  virtual ~IRewardedVideoAdListener() = default;

  virtual void OnRewardedVideoLoaded(bool isPrecache) = 0;
  virtual void OnRewardedVideoFailedToLoad() = 0;
  virtual void OnRewardedVideoShowFailed() = 0;
  virtual void OnRewardedVideoShown() = 0;
  virtual void OnRewardedVideoFinished(double amount, const std::string& name) = 0;
  virtual void OnRewardedVideoClosed(bool finished) = 0;
  virtual void OnRewardedVideoExpired() = 0;
  virtual void OnRewardedVideoClicked() = 0;
};

class IRewardedVideoAds {
 public:
  virtual ~IRewardedVideoAds() = default;

  // Configuration, before Initialize.
  virtual void DisableLocationPermissionCheck() = 0;
  virtual void DisableWriteExternalStoragePermissionCheck() = 0;
  virtual void SetChildDirectedTreatment(bool value) = 0;
  virtual void SetTesting(bool testing) = 0;
  virtual void SetVerboseLogging(bool verbose) = 0;
  virtual void MuteVideosIfCallsMuted(bool mute) = 0;

  virtual void Initialize(const std::string& appKey, AdType type, bool consent) = 0;
  virtual bool IsInitialized(AdType type) const = 0;
  // The listener stays the caller's; nullptr removes it.
  virtual void SetRewardedVideoCallbacks(IRewardedVideoAdListener* listener) = 0;
  virtual void SetAutoCache(AdType type, bool autoCache) = 0;
  virtual void Cache(AdType type) = 0;
  virtual bool IsLoaded(AdType type) const = 0;
  // Shows a loaded video; false (and no callback) when none is loaded or the SDK does not run.
  virtual bool Show(AdType type) = 0;
};

}  // namespace sdk::ads
