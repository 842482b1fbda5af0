// The rewarded-video service on the fake clock: how each SDK report ends a show, the 10 s start
// time-out, input and audio while a video plays, the offline path and the telemetry.
#include "store/ads/appodeal_advertisement_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/storage/ds_cache_player_preferences.h"
#include "frame/telemetry/i_telemetry_user_state.h"
#include "frame/telemetry/telemetry_events.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/ads/local_rewarded_video_ads.h"
#include "store/ads/uc_check_video_availability.h"
#include "ui/manager/ui_manager.h"
#include "ui/navigation/uc_update_swipe_navigation.h"

namespace zq {
namespace {

using sdk::ads::LocalRewardedVideoAds;
using sdk::ads::ShowOutcome;

// Runs the rewarded-video manager against a local ads SDK whose next outcome can be chosen, with
// recording doubles for audio, telemetry, connection and watched ads. A test calls InitializeAds,
// picks an outcome, calls Show and advances the engine clock; the callbacks count starts and
// collect results in the fixture. The result is then checked together with its side effects, which
// are the input lock, the loading screen, the mute states and the telemetry. InitializeAds has to
// come first, since ShowVideo throws without it.
class RecordingAudio final : public IAudio {
 public:
  void PlaySound(Sound) override {}
  void StopSound(Sound) override {}
  void ToggleMuteSound() override {}
  void ToggleMuteMusic() override {}
  void PlayPlaylist(PlayList) override {}
  void StopPlaylist() override {}
  void ChangePlayList(PlayList) override {}
  void FadeOutSound(Sound, float) override {}
  // Despite the method's name, true means the music can be heard: the manager passes false while a
  // video plays and the player's own setting afterwards.
  void SetMusicMuteState(bool on) override { music = on; }
  void SetSoundMuteState(bool on) override { sfx = on; }
  bool music = true;
  bool sfx = true;
};

class RecordingDispatcher final : public ITelemetryDispatcher {
 public:
  void Dispatch(const BaseTelemetryEvent& event) override {
    // Just two event types are recorded and the others pass unnoticed, so a test can expect exact
    // counts.
    if (dynamic_cast<const AdNotAvailableButRewardGivenTelemetryEvent*>(&event)) ++rewardGiven;
    if (auto* open = dynamic_cast<const OpenScreenTelemetryEvent*>(&event)) {
      screens.push_back(open->ScreenName);
    }
  }
  int rewardGiven = 0;
  std::vector<std::string> screens;
};

class Connection final : public IInternetConnectionState {
 public:
  bool IsInternetConnectionOn() const override { return online; }
  // Tests change this between Show and the result, to see at which moment the manager looks at the
  // connection.
  bool online = true;
};

class WatchedAds final : public ITelemetryUserState {
 public:
  void PlayerWatchedAd() override { ++count; }
  void PlayerEnterOnStore() override {}
  void UserPlayedTour(int32_t) override {}
  void ReachToLevel(int32_t) override {}
  int count = 0;
};

class AdvertisementManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UC_UpdateSwipeNavigation::RegisterBuilder();
    ui_ = UIManager::Create();
    auto project = std::make_shared<di::Container>();
    project->Bind<ITelemetryUserState>().FromInstance(watched_);
    Containers::SetProject(project);
    // The player has music on and sound effects off.
    SettingsPreferences settings;
    // The two settings differ on purpose: a manager that simply switched both back on after a
    // video would pass with equal values but fails with these.
    settings.IsMusicEnabled = true;
    settings.IsSfxEnabled = false;
    UniqueInstanceLocator::GetClass<DS_Cache_PlayerPreferences>()->SetSettingsPreferences(settings);
    manager_ = std::make_shared<AppodealAdvertisementManager>(
        ads_, MonetizationConfig(std::string(48, 'a'), TestMode::Disable), connection_, audio_,
        dispatcher_);
  }
  void TearDown() override {
    // The manager goes first, while the pools, the UI and the containers it may still reach are in
    // place.
    manager_.reset();
    ObjectPool::Clear();
    UniqueInstanceLocator::ClearAll();
    Containers::Reset();
  }

  // Starts a show and records its start and result.
  void Show() {
    // The callbacks write into the fixture and may run before ShowVideo returns, as the start
    // callback does when online and the result does when offline.
    manager_->ShowVideo(
        "placement", [this] { ++starts_; },
        [this](AdvertisementResult result) { results_.push_back(result); });
  }

  engine::TestEngine engine_;
  UIManager* ui_ = nullptr;
  std::shared_ptr<LocalRewardedVideoAds> ads_ = std::make_shared<LocalRewardedVideoAds>();
  std::shared_ptr<Connection> connection_ = std::make_shared<Connection>();
  std::shared_ptr<RecordingAudio> audio_ = std::make_shared<RecordingAudio>();
  std::shared_ptr<RecordingDispatcher> dispatcher_ = std::make_shared<RecordingDispatcher>();
  std::shared_ptr<WatchedAds> watched_ = std::make_shared<WatchedAds>();
  std::shared_ptr<AppodealAdvertisementManager> manager_;
  int starts_ = 0;
  std::vector<AdvertisementResult> results_;
};

TEST_F(AdvertisementManagerTest, InitialisesOnceWithTheConfiguredSdk) {
  // Showing a video before InitializeAds is an error reported by exception, not through the result
  // callback.
  EXPECT_THROW(Show(), MonetizationException);
  manager_->InitializeAds(true);
  EXPECT_TRUE(manager_->IsAdvertisementInitialized());
  EXPECT_TRUE(ads_->KeyAccepted());
  const auto& config = ads_->Config();
  EXPECT_FALSE(config.LocationPermissionCheck);
  EXPECT_FALSE(config.ExternalStoragePermissionCheck);
  EXPECT_TRUE(config.ChildDirected);
  EXPECT_FALSE(config.Testing);
  EXPECT_FALSE(config.AutoCache);
  EXPECT_TRUE(config.Consent);
  // Auto-caching is off in the configuration above, so this one request was made by the manager
  // itself during initialization.
  EXPECT_EQ(ads_->CacheRequests(), 1);
  // A second initialization throws instead of being ignored, so callers have to check
  // IsAdvertisementInitialized first.
  EXPECT_THROW(manager_->InitializeAds(true), MonetizationException);
  EXPECT_TRUE(manager_->IsAdvertisementReady("any"));
  EXPECT_TRUE(ObjectPool::Get<UC_CheckVideoAvailability>()->IsAvailable("any"));
}

TEST_F(AdvertisementManagerTest, EachSdkReportEndsTheShowAsItShould) {
  struct Case {
    const char* name;
    ShowOutcome sdk;
    AdvertisementResult result;
    int rewardGiven;
    int watched;
  };
  // When the SDK cannot show a video although the player is online, the result is AdNotFound and
  // the reward-given event is sent once. Closing early gives neither a reward event nor a watched
  // count.
  const std::vector<Case> cases{
      {"watched", ShowOutcome::Finished, AdvertisementResult::Finished, 0, 1},
      {"closed early", ShowOutcome::Skipped, AdvertisementResult::Skipped, 0, 0},
      {"show failed while online", ShowOutcome::ShowFailed, AdvertisementResult::AdNotFound, 1, 0},
      {"expired while online", ShowOutcome::Expired, AdvertisementResult::AdNotFound, 1, 0},
  };
  manager_->InitializeAds(true);
  engine_.RunFor(0.1);
  for (const Case& c : cases) {
    // One manager serves all the cases, so the recorders are emptied on each pass. This also shows
    // that a new show can start after every kind of ending.
    results_.clear();
    dispatcher_->rewardGiven = 0;
    dispatcher_->screens.clear();
    watched_->count = 0;
    ads_->SetNextShowOutcome(c.sdk);
    Show();
    ASSERT_TRUE(engine_.RunUntil([&] { return !results_.empty(); }, 5.0)) << c.name;
    // A little extra time lets input and audio be restored, and would expose a second result for
    // the same show.
    engine_.RunFor(0.1);
    ASSERT_EQ(results_.size(), 1u) << c.name;
    EXPECT_EQ(results_[0], c.result) << c.name;
    EXPECT_EQ(dispatcher_->rewardGiven, c.rewardGiven) << c.name;
    EXPECT_EQ(watched_->count, c.watched) << c.name;
    // The screen event is sent for a video watched to the end and for no other outcome.
    EXPECT_EQ(dispatcher_->screens,
              c.watched ? std::vector<std::string>{"Anuncio"} : std::vector<std::string>{})
        << c.name;
    // Input and audio are back as the player set them.
    EXPECT_FALSE(ui_->IsInputDisabled()) << c.name;
    EXPECT_TRUE(audio_->music) << c.name;
    EXPECT_FALSE(audio_->sfx) << c.name;
    engine_.RunFor(0.1);  // the next video loads
  }
  // starts_ is not reset in the loop, so four cases give four starts. The start callback therefore
  // runs even when the SDK then fails to show the video or reports it expired.
  EXPECT_EQ(starts_, static_cast<int>(cases.size()));
}

TEST_F(AdvertisementManagerTest, InputAndAudioAreLockedWhileTheVideoPlays) {
  manager_->InitializeAds(true);
  engine_.RunFor(0.1);
  // Longer than the 10 s start limit: at 20 s there is still no result, which shows that the limit
  // stops applying once the video has started.
  ads_->SetVideoSeconds(30.0);
  Show();
  EXPECT_EQ(starts_, 1);
  engine_.RunFor(20.0);
  EXPECT_TRUE(results_.empty());
  EXPECT_TRUE(ui_->IsInputDisabled());
  EXPECT_TRUE(ui_->LoadingScreen()->IsVisible());
  EXPECT_FALSE(audio_->music);
  EXPECT_FALSE(audio_->sfx);
  // About 10 s of the video remain at this point, so 15 s is enough for it to finish.
  ASSERT_TRUE(engine_.RunUntil([&] { return !results_.empty(); }, 15.0));
  EXPECT_EQ(results_[0], AdvertisementResult::Finished);
  engine_.RunFor(0.1);
  EXPECT_FALSE(ui_->IsInputDisabled());
  EXPECT_TRUE(audio_->music);
}

TEST_F(AdvertisementManagerTest, NoReportWithinTenSecondsIsNoVideoWhileOnline) {
  manager_->InitializeAds(true);
  engine_.RunFor(0.1);
  ads_->SetNextShowOutcome(ShowOutcome::NeverReports);
  Show();
  // Stops just short of the limit: at 9.8 s nothing is reported and input is still locked, and the
  // next 0.3 s bring the total to 10.1 s and past it.
  engine_.RunFor(9.8);
  EXPECT_TRUE(results_.empty());
  EXPECT_TRUE(ui_->IsInputDisabled());
  engine_.RunFor(0.3);
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_EQ(results_[0], AdvertisementResult::AdNotFound);
  EXPECT_EQ(dispatcher_->rewardGiven, 1);
  // Input is released shortly after the result callback, not necessarily within it, hence the
  // extra run before the check.
  engine_.RunFor(0.1);
  EXPECT_FALSE(ui_->IsInputDisabled());
}

TEST_F(AdvertisementManagerTest, AStartedVideoIsWaitedForButNotForever) {
  manager_->InitializeAds(true);
  engine_.RunFor(0.1);
  ads_->SetNextShowOutcome(ShowOutcome::ShownOnly);
  Show();
  // Six times the start limit passes without a result, because the SDK did report the video as
  // shown; from then on the longer STARTED_VIDEO_LIMIT applies.
  engine_.RunFor(60.0);
  EXPECT_TRUE(results_.empty());
  EXPECT_TRUE(ui_->IsInputDisabled());
  // The 60 s already spent count towards the limit, so waiting for its full length again is sure
  // to go past it.
  ASSERT_TRUE(engine_.RunUntil([&] { return !results_.empty(); },
                               AppodealAdvertisementManager::STARTED_VIDEO_LIMIT));
  // Started and never ended: no reward, no telemetry.
  EXPECT_EQ(results_[0], AdvertisementResult::Failed);
  EXPECT_EQ(dispatcher_->rewardGiven, 0);
  engine_.RunFor(0.1);
  EXPECT_FALSE(ui_->IsInputDisabled());
}

TEST_F(AdvertisementManagerTest, OfflineFailsAtOnceAndLiftsNothingItDidNotSet) {
  manager_->InitializeAds(true);
  engine_.RunFor(0.1);
  connection_->online = false;
  // Someone else's blocker and loading screen are up.
  ui_->DisableInput();
  ui_->ShowLoadingScreen();
  Show();
  // The result is there as soon as Show returns, without running the engine; the SDK is not asked
  // and the start callback is not called.
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_EQ(results_[0], AdvertisementResult::Failed);
  EXPECT_EQ(ads_->ShowRequests(), 0);
  EXPECT_EQ(starts_, 0);
  EXPECT_EQ(dispatcher_->rewardGiven, 0);
  engine_.RunFor(1.0);
  // Still locked a second later. The manager had set no lock of its own on this path, so releasing
  // one would have lifted the caller's.
  EXPECT_TRUE(ui_->IsInputDisabled());
  EXPECT_TRUE(ui_->LoadingScreen()->IsVisible());
}

TEST_F(AdvertisementManagerTest, AFailureWhileOfflineStaysFailed) {
  manager_->InitializeAds(true);
  engine_.RunFor(0.1);
  // The same outcome gives AdNotFound and a reward event when online. Here the connection drops
  // after Show, so the manager must look at it when the failure arrives, not when the show begins.
  ads_->SetNextShowOutcome(ShowOutcome::ShowFailed);
  Show();
  connection_->online = false;  // the connection drops while the video is asked for
  ASSERT_TRUE(engine_.RunUntil([&] { return !results_.empty(); }, 5.0));
  EXPECT_EQ(results_[0], AdvertisementResult::Failed);
  EXPECT_EQ(dispatcher_->rewardGiven, 0);
}

}  // namespace
}  // namespace zq
