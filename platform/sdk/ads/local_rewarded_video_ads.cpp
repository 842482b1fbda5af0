/*
 * Imitates a rewarded video service without playing anything: Cache and then Show move the
 * loading, loaded and playing flags and post tasks to queue_, which report to the listener.
 * Initialize has to come first, since until then both calls only count the request. The next load
 * and the next show each follow a preset outcome, used once before falling back to success. The
 * AdType argument is ignored, so all types share one state.
 */
#include "platform/sdk/ads/local_rewarded_video_ads.h"

#include "platform/engine/log/log.h"

namespace sdk::ads {

LocalRewardedVideoAds::LocalRewardedVideoAds() : queue_("rewarded_video") {}

bool LocalRewardedVideoAds::IsWellFormedAppKey(const std::string& key) {
  if (key.size() != 48) return false;
  for (char c : key) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

void LocalRewardedVideoAds::DisableLocationPermissionCheck() {
  config_.LocationPermissionCheck = false;
}

void LocalRewardedVideoAds::DisableWriteExternalStoragePermissionCheck() {
  config_.ExternalStoragePermissionCheck = false;
}

void LocalRewardedVideoAds::SetChildDirectedTreatment(bool value) {
  config_.ChildDirected = value;
}

void LocalRewardedVideoAds::SetTesting(bool testing) {
  config_.Testing = testing;
}

void LocalRewardedVideoAds::SetVerboseLogging(bool verbose) {
  config_.Verbose = verbose;
}

void LocalRewardedVideoAds::MuteVideosIfCallsMuted(bool mute) {
  config_.MuteIfCallsMuted = mute;
}

void LocalRewardedVideoAds::Initialize(const std::string& appKey, AdType, bool consent) {
  ++initializeRequests_;
  // Set even when the key is rejected: after a 47-digit key IsInitialized gives true and Cache
  // still queues a load, but FinishLoad reports it as failed.
  initialized_ = true;
  config_.Consent = consent;
  keyAccepted_ = IsWellFormedAppKey(appKey);
  if (!keyAccepted_) {
    // Never the key itself: only what is wrong with it.
    engine::Log::Error("Rewarded video: the application key is not 48 hexadecimal digits (" +
                       std::to_string(appKey.size()) + " characters); no video will load");
  }
}

bool LocalRewardedVideoAds::IsInitialized(AdType) const {
  return initialized_;
}

void LocalRewardedVideoAds::SetRewardedVideoCallbacks(IRewardedVideoAdListener* listener) {
  listener_ = listener;
}

void LocalRewardedVideoAds::SetAutoCache(AdType, bool autoCache) {
  config_.AutoCache = autoCache;
}

void LocalRewardedVideoAds::Notify(void (*call)(IRewardedVideoAdListener&)) {
  // The listener is read when the event fires, so a task queued earlier reaches whichever one is
  // set by then; with null the event is dropped.
  if (listener_ != nullptr) call(*listener_);
}

void LocalRewardedVideoAds::Cache(AdType) {
  ++cacheRequests_;
  // A request made while a video is loading, ready or playing is counted but queues nothing and
  // brings no callback of its own.
  if (!initialized_ || loaded_ || loading_ || playing_) return;
  loading_ = true;
  queue_.Post([this] { FinishLoad(); });
}

void LocalRewardedVideoAds::FinishLoad() {
  loading_ = false;
  if (!keyAccepted_ || nextLoad_ == LoadOutcome::FailsToLoad) {
    // Reset before the listener is told, so a Cache made from its callback gets the default
    // outcome.
    nextLoad_ = LoadOutcome::Loads;
    Notify([](IRewardedVideoAdListener& l) { l.OnRewardedVideoFailedToLoad(); });
    return;
  }
  loaded_ = true;
  Notify([](IRewardedVideoAdListener& l) { l.OnRewardedVideoLoaded(false); });
}

bool LocalRewardedVideoAds::IsLoaded(AdType) const {
  return loaded_;
}

bool LocalRewardedVideoAds::Show(AdType) {
  ++showRequests_;
  if (!initialized_ || !loaded_ || playing_) return false;
  // Used up here rather than in Play, so a second Show before the task runs returns false and does
  // not consume nextShow_.
  loaded_ = false;
  playing_ = true;
  const ShowOutcome outcome = nextShow_;
  nextShow_ = ShowOutcome::Finished;
  queue_.Post([this, outcome] { Play(outcome); });
  return true;
}

void LocalRewardedVideoAds::Play(ShowOutcome outcome) {
  switch (outcome) {
    case ShowOutcome::ShowFailed:
      playing_ = false;
      Notify([](IRewardedVideoAdListener& l) { l.OnRewardedVideoShowFailed(); });
      break;
    case ShowOutcome::Expired:
      playing_ = false;
      Notify([](IRewardedVideoAdListener& l) { l.OnRewardedVideoExpired(); });
      break;
    case ShowOutcome::NeverReports:
      playing_ = false;  // the video is lost: the game's own deadline ends the wait
      break;
    case ShowOutcome::ShownOnly:
      // Leaves playing_ set after the shown event, so further Cache calls queue nothing and Show
      // returns false while it stays set.
      ++videosShown_;
      Notify([](IRewardedVideoAdListener& l) { l.OnRewardedVideoShown(); });
      break;
    case ShowOutcome::Finished:
      ++videosShown_;
      Notify([](IRewardedVideoAdListener& l) { l.OnRewardedVideoShown(); });
      queue_.PostAfter(videoSeconds_, [this] {
        // Cleared before both callbacks, so the listener can call Cache from either; the reward is
        // reported before the close.
        playing_ = false;
        Notify([](IRewardedVideoAdListener& l) {
          l.OnRewardedVideoFinished(kRewardAmount, kRewardName);
        });
        Notify([](IRewardedVideoAdListener& l) { l.OnRewardedVideoClosed(true); });
      });
      break;
    case ShowOutcome::Skipped:
      ++videosShown_;
      Notify([](IRewardedVideoAdListener& l) { l.OnRewardedVideoShown(); });
      // Closes at half the length, 5 for a videoSeconds_ of 10, passing false and reporting no
      // reward.
      queue_.PostAfter(videoSeconds_ / 2, [this] {
        playing_ = false;
        Notify([](IRewardedVideoAdListener& l) { l.OnRewardedVideoClosed(false); });
      });
      break;
  }
}

}  // namespace sdk::ads
