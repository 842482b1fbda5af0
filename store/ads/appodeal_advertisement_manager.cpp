/*
 * Runs each rewarded video as one routine on the scheduler. ShowVideo stores the result callback
 * and starts WaitForVideo, which locks the game, asks the SDK for a video and reads listener_ each
 * frame until there is an outcome. Remap adjusts that outcome for the connection, and Finish sends
 * telemetry, unlocks, calls back and caches the next video. InitializeAds has to come first,
 * because it hands listener_ to the SDK. The handle waiting_ names the running routine, so a new
 * show or the destructor can end it.
 */
#include "store/ads/appodeal_advertisement_manager.h"

#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/storage/uc_player_prefs.h"
#include "frame/telemetry/i_telemetry_user_state.h"
#include "frame/telemetry/telemetry_events.h"
#include "platform/engine/time.h"
#include "platform/routines/scheduler.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {
constexpr const char* kTypeName = "AppodealAdvertisementManager";
constexpr const char* kAdScreenName = "Anuncio";
}  // namespace

AppodealAdvertisementManager::AppodealAdvertisementManager(
    std::shared_ptr<sdk::ads::IRewardedVideoAds> ads, MonetizationConfig config,
    std::shared_ptr<IInternetConnectionState> connection, std::shared_ptr<IAudio> audio,
    std::shared_ptr<ITelemetryDispatcher> dispatcher)
    : ads_(std::move(ads)),
      config_(std::move(config)),
      connection_(std::move(connection)),
      audio_(std::move(audio)),
      dispatcher_(std::move(dispatcher)) {}

// The routine works on this object's members and the SDK was given a plain pointer to listener_,
// so both are cut off before the members go away.
AppodealAdvertisementManager::~AppodealAdvertisementManager() {
  if (auto* scheduler = routines::Scheduler::Current()) scheduler->Kill(waiting_);
  if (ads_) ads_->SetRewardedVideoCallbacks(nullptr);
}

void AppodealAdvertisementManager::InitializeAds(bool consent) {
  // The flag is raised before the first SDK call, so a second call throws even if the first one
  // stopped halfway.
  if (initialized_) throw MonetizationException(std::string(kTypeName) + " is already initialized");
  initialized_ = true;
  using sdk::ads::AdType;
  ads_->DisableLocationPermissionCheck();
  ads_->DisableWriteExternalStoragePermissionCheck();
  ads_->SetChildDirectedTreatment(true);
  ads_->SetTesting(config_.TestModeEnabled);
  ads_->SetVerboseLogging(true);
  ads_->MuteVideosIfCallsMuted(true);
  ads_->Initialize(config_.Key, AdType::RewardedVideo, consent);
  ads_->SetRewardedVideoCallbacks(&listener_);
  // With automatic caching off, a video is fetched only on request: here, at the end of Finish and
  // in LoadAdOnCache.
  ads_->SetAutoCache(AdType::RewardedVideo, false);
  ads_->Cache(AdType::RewardedVideo);
}

// Before initialisation this does nothing, whereas ShowVideo throws.
void AppodealAdvertisementManager::LoadAdOnCache() {
  if (initialized_) ads_->Cache(sdk::ads::AdType::RewardedVideo);
}

void AppodealAdvertisementManager::ShowVideo(
    const std::string&, std::function<void()> startCallback,
    std::function<void(AdvertisementResult)> resultCallback) {
  if (!initialized_) throw MonetizationException(std::string(kTypeName) + " is not initialized");
  videoFinishedCallback_ = std::move(resultCallback);
  auto* scheduler = routines::Scheduler::Current();
  if (scheduler) scheduler->Kill(waiting_);
  listener_.Reset();
  // Without a scheduler the wait could not run, so that case ends like being offline. Passing
  // false tells Finish that Lock was not called.
  if (!connection_ || !connection_->IsInternetConnectionOn() || scheduler == nullptr) {
    Finish(AdvertisementResult::Failed, false);
    return;
  }
  std::weak_ptr<const void> owner = weak_from_this();
  waiting_ = scheduler->Start(WaitForVideo(std::move(startCallback)), owner);
}

routines::Routine AppodealAdvertisementManager::WaitForVideo(std::function<void()> startCallback) {
  // A report left from the previous video, such as Finished, would otherwise end the wait on its
  // first pass and count as this video's result.
  listener_.Reset();
  Lock();
  if (startCallback) startCallback();
  if (!ads_->Show(sdk::ads::AdType::RewardedVideo)) {
    // Cleared before Finish for the same reason as at the end of the wait: the callback may call
    // ShowVideo, which kills whatever waiting_ names.
    waiting_ = {};
    Finish(Remap(AdvertisementResult::Failed), true);
    co_return;
  }
  // The deadline counts only while nothing has been reported. A request at 100 s fails at 110 s,
  // but a start first seen at 104 s moves the wait to the other limit, which ends at 404 s.
  const double deadline = engine::Time::ElapsedAsDouble() + WAIT_AD_TIMEOUT;
  // Negative means no start has been seen; the first frame that sees Started sets it.
  double startedAt = -1.0;
  AdvertisementResult outcome = AdvertisementResult::Failed;
  while (true) {
    const double now = engine::Time::ElapsedAsDouble();
    if (!listener_.Result) {
      if (now >= deadline) {
        outcome = AdvertisementResult::Failed;
        break;
      }
    } else if (*listener_.Result == AdvertisementResult::Started) {
      if (startedAt < 0) startedAt = now;
      if (now - startedAt >= STARTED_VIDEO_LIMIT) {
        LoggerUtil::LogError(LoggerTags::RewardedVideo,
                             "The video started and never ended; input is given back");
        // Kept as Started rather than Failed so that Remap does not turn it into AdNotFound while
        // online, which would grant the reward. Finish hands the caller Failed instead.
        outcome = AdvertisementResult::Started;
        break;
      }
    } else {
      outcome = *listener_.Result;
      break;
    }
    co_await routines::NextFrame();
  }
  // Ended: a show the caller starts from its callback must not kill this routine.
  waiting_ = {};
  Finish(Remap(outcome), true);
}

// The connection is read again here, after the wait. A Failed outcome becomes AdNotFound if the
// device is online now and stays Failed if the connection was lost during the show; Skipped,
// Finished and Started pass through unchanged.
AdvertisementResult AppodealAdvertisementManager::Remap(AdvertisementResult outcome) const {
  if (outcome == AdvertisementResult::Failed && connection_ &&
      connection_->IsInternetConnectionOn()) {
    return AdvertisementResult::AdNotFound;
  }
  return outcome;
}

// Shared end of every show. A null dispatcher_ skips the watched-ad counter as well as the events.
void AppodealAdvertisementManager::Finish(AdvertisementResult outcome, bool locked) {
  if (dispatcher_) {
    if (outcome == AdvertisementResult::AdNotFound) {
      dispatcher_->Dispatch(AdNotAvailableButRewardGivenTelemetryEvent());
    } else if (outcome == AdvertisementResult::Finished) {
      if (auto counter = Containers::TryResolve<ITelemetryUserState>()) {
        counter->PlayerWatchedAd();
      }
      dispatcher_->Dispatch(OpenScreenTelemetryEvent(kAdScreenName, ""));
    }
  }
  // Unlocking comes before the callback: a next show started there takes its own lock, which a
  // later unlock would lift.
  if (locked) Unlock();
  if (videoFinishedCallback_) {
    const bool started = listener_.Result == AdvertisementResult::Started;
    // The callback may start the next show, which stores its own: this one is let go first
    // (it holds what asked for the video, which may hold this manager).
    auto callback = std::move(videoFinishedCallback_);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly for the
    // check above to hold next time.
    videoFinishedCallback_ = nullptr;
    callback(started ? AdvertisementResult::Failed : outcome);
  }
  ads_->Cache(sdk::ads::AdType::RewardedVideo);
}

// The interface and the audio are each optional. Despite the setters' names, their argument means
// "on": Unlock passes IsMusicEnabled to the same call, so false silences.
void AppodealAdvertisementManager::Lock() {
  if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->DisableInput();
    ui->ShowLoadingScreen();
  }
  if (audio_) {
    audio_->SetMusicMuteState(false);
    audio_->SetSoundMuteState(false);
  }
}

void AppodealAdvertisementManager::Unlock() {
  if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->EnableInput();
    ui->HideLoadingScreen();
  }
  // The settings may arrive later, so the handler holds the audio weakly and does nothing if it is
  // gone or was null from the start.
  std::weak_ptr<IAudio> audio = audio_;
  ObjectPool::Get<UC_PlayerPrefs>()->GetSettingsPreferences().OnSuccess(
      [audio](const SettingsPreferences& settings) {
        if (auto alive = audio.lock()) {
          alive->SetMusicMuteState(settings.IsMusicEnabled);
          alive->SetSoundMuteState(settings.IsSfxEnabled);
        }
      });
}

void AppodealCache::LoadAdOnCache() {
  if (auto manager = Containers::TryResolve<IAdvertisementManager>()) manager->LoadAdOnCache();
}

}  // namespace zq
