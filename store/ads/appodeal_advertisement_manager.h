// AppodealAdvertisementManager: the rewarded-video service over the advertising SDK
// (sdk::ads::IRewardedVideoAds), one per process, initialised once.
//
// A show locks the game's input, raises the loading screen and mutes music and sound effects,
// asks the SDK for a video and waits frame by frame (on the engine's fake clock in tests) for
// the SDK's report: with no report WAIT_AD_TIMEOUT (10 s) after the request the video counts as
// failed; a video that has started is waited for until it closes, but at most
// STARTED_VIDEO_LIMIT (5 minutes): an SDK that never reports the close cannot keep the game
// locked. A failure while online becomes AdNotFound (no video, the reward is granted); offline
// it stays Failed. Then the input, loading screen and audio (from the saved settings) are
// restored, the caller hears the result (Failed for a video that started and never ended), the
// telemetry is sent (AdNotFound: the reward-given event; Finished: the watched-ad counter and
// the "Anuncio" screen) and the next video is cached.
//
// Offline at the start the show ends at once with Failed: nothing was locked, so nothing is
// lifted, and the SDK is not asked.
//
// A new show while one runs ends the running wait (its caller is not called back) and replaces
// the stored result callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "frame/audio/i_audio.h"
#include "frame/telemetry/telemetry_system.h"
#include "platform/routines/routine.h"
#include "platform/sdk/ads/rewarded_video_ads.h"
#include "store/ads/ad_ports.h"
#include "store/ads/i_advertisement_manager.h"
#include "store/ads/monetization_config.h"
#include "store/ads/rewarded_video_ad_listener.h"

namespace zq {

class AppodealAdvertisementManager final
    : public IAdvertisementManager,
      public std::enable_shared_from_this<AppodealAdvertisementManager> {
 public:
  static constexpr float WAIT_AD_TIMEOUT = 10.0f;
  static constexpr float STARTED_VIDEO_LIMIT = 300.0f;

  AppodealAdvertisementManager(std::shared_ptr<sdk::ads::IRewardedVideoAds> ads,
                               MonetizationConfig config,
                               std::shared_ptr<IInternetConnectionState> connection,
                               std::shared_ptr<IAudio> audio,
                               std::shared_ptr<ITelemetryDispatcher> dispatcher);
  ~AppodealAdvertisementManager() override;

  bool IsAdvertisementInitialized() const override { return initialized_; }
  bool AdvertisementIsSupported() const override { return true; }
  void InitializeAds(bool consent) override;
  void ShowVideo(const std::string& placementId, std::function<void()> startCallback,
                 std::function<void(AdvertisementResult)> resultCallback) override;
  bool IsAdvertisementReady(const std::string&) const override { return true; }
  void LoadAdOnCache() override;

  const RewardedVideoAdListener& Listener() const { return listener_; }

 private:
  routines::Routine WaitForVideo(std::function<void()> startCallback);
  AdvertisementResult Remap(AdvertisementResult outcome) const;
  void Finish(AdvertisementResult outcome, bool locked);
  void Lock();
  void Unlock();

  std::shared_ptr<sdk::ads::IRewardedVideoAds> ads_;
  MonetizationConfig config_;
  std::shared_ptr<IInternetConnectionState> connection_;
  std::shared_ptr<IAudio> audio_;
  std::shared_ptr<ITelemetryDispatcher> dispatcher_;
  RewardedVideoAdListener listener_;
  bool initialized_ = false;
  std::function<void(AdvertisementResult)> videoFinishedCallback_;
  routines::Handle waiting_;
};

// Asks the project container's advertisement manager to cache the next video.
class AppodealCache {
 public:
  static void LoadAdOnCache();
};

}  // namespace zq
