// sdk::ads::LocalRewardedVideoAds: the advertising SDK stand-in. Videos load a frame after
// Cache and play for VideoSeconds of frame time; how the next load and the next show end is
// set by the test (every video loads and is watched to the end unless told otherwise). It
// keeps every call it was asked, for tests.
//
//   LocalRewardedVideoAds ads;
//   ads.SetNextShowOutcome(ShowOutcome::Skipped);   // the player closes the video early
//
// An application key that is not 48 hexadecimal digits is refused as the SDK would: it logs
// so (without the key) and no video ever loads.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/ads/rewarded_video_ads.h"
#include "platform/sdk/common/frame_queue.h"

namespace sdk::ads {

enum class LoadOutcome : int32_t { Loads = 0, FailsToLoad = 1 };

enum class ShowOutcome : int32_t {
  Finished = 0,      // Shown, Finished, Closed(true)
  Skipped = 1,       // Shown, Closed(false)
  ShowFailed = 2,    // ShowFailed
  Expired = 3,       // Expired
  NeverReports = 4,  // Show answers true, then nothing
  ShownOnly = 5,     // Shown, then nothing (a video that never ends)
};

class LocalRewardedVideoAds : public IRewardedVideoAds {
 public:
  struct Configuration {
    bool LocationPermissionCheck = true;
    bool ExternalStoragePermissionCheck = true;
    bool ChildDirected = false;
    bool Testing = false;
    bool Verbose = false;
    bool MuteIfCallsMuted = false;
    bool AutoCache = true;
    bool Consent = false;
  };

  LocalRewardedVideoAds();

  void DisableLocationPermissionCheck() override;
  void DisableWriteExternalStoragePermissionCheck() override;
  void SetChildDirectedTreatment(bool value) override;
  void SetTesting(bool testing) override;
  void SetVerboseLogging(bool verbose) override;
  void MuteVideosIfCallsMuted(bool mute) override;
  void Initialize(const std::string& appKey, AdType type, bool consent) override;
  bool IsInitialized(AdType type) const override;
  void SetRewardedVideoCallbacks(IRewardedVideoAdListener* listener) override;
  void SetAutoCache(AdType type, bool autoCache) override;
  void Cache(AdType type) override;
  bool IsLoaded(AdType type) const override;
  bool Show(AdType type) override;

  // Test controls.
  void SetNextLoadOutcome(LoadOutcome outcome) { nextLoad_ = outcome; }
  void SetNextShowOutcome(ShowOutcome outcome) { nextShow_ = outcome; }
  void SetVideoSeconds(double seconds) { videoSeconds_ = seconds; }
  double VideoSeconds() const { return videoSeconds_; }
  static constexpr double kDefaultVideoSeconds = 2.0;
  static constexpr double kRewardAmount = 1.0;
  static constexpr const char* kRewardName = "reward";

  // What was asked.
  const Configuration& Config() const { return config_; }
  int InitializeRequests() const { return initializeRequests_; }
  bool KeyAccepted() const { return keyAccepted_; }
  int CacheRequests() const { return cacheRequests_; }
  int ShowRequests() const { return showRequests_; }
  int VideosShown() const { return videosShown_; }
  // Whether `key` is an application key the SDK takes: 48 hexadecimal digits.
  static bool IsWellFormedAppKey(const std::string& key);

 private:
  void Notify(void (*call)(IRewardedVideoAdListener&));
  void FinishLoad();
  void Play(ShowOutcome outcome);

  FrameQueue queue_;
  IRewardedVideoAdListener* listener_ = nullptr;
  Configuration config_;
  bool initialized_ = false;
  bool keyAccepted_ = false;
  int initializeRequests_ = 0;
  bool loaded_ = false;
  bool loading_ = false;
  bool playing_ = false;
  int cacheRequests_ = 0;
  int showRequests_ = 0;
  int videosShown_ = 0;
  LoadOutcome nextLoad_ = LoadOutcome::Loads;
  ShowOutcome nextShow_ = ShowOutcome::Finished;
  double videoSeconds_ = kDefaultVideoSeconds;
};

}  // namespace sdk::ads
