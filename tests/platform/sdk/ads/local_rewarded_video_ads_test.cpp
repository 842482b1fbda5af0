/*
 * Drives a local rewarded-video service through loading and showing, with engine frames and time
 * advanced by hand. Cache and Show only accept a request; its result reaches the listener on a
 * later frame, so the tests step the engine before they look. A successful show needs Initialize,
 * the callbacks, Cache and one step, in that order. SetNextLoadOutcome and SetNextShowOutcome
 * choose the result and must be called before the request they are meant for.
 */
#include "platform/sdk/ads/local_rewarded_video_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log/log.h"
#include "platform/engine/test_engine.h"

namespace sdk::ads {
namespace {

// 48 hexadecimal digits, a form the service accepts; the malformed key further down is shorter and
// has other characters.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

// Turns each callback into a word, so one comparison checks order, absence and repeats. Arguments
// are dropped except the flag of the closed callback, which picks the word.
struct RecordingListener : IRewardedVideoAdListener {
  std::vector<std::string> calls;
  void OnRewardedVideoLoaded(bool) override { calls.push_back("loaded"); }
  void OnRewardedVideoFailedToLoad() override { calls.push_back("failed_to_load"); }
  void OnRewardedVideoShowFailed() override { calls.push_back("show_failed"); }
  void OnRewardedVideoShown() override { calls.push_back("shown"); }
  void OnRewardedVideoFinished(double, const std::string&) override { calls.push_back("finished"); }
  void OnRewardedVideoClosed(bool finished) override {
    calls.push_back(finished ? "closed_finished" : "closed_early");
  }
  void OnRewardedVideoExpired() override { calls.push_back("expired"); }
  void OnRewardedVideoClicked() override { calls.push_back("clicked"); }
};

class LocalRewardedVideoAdsTest : public ::testing::Test {
 protected:
  // The final step is needed because Cache answers on the next frame. With a key that is refused,
  // the same path ends in "failed_to_load".
  void StartAndLoad(const std::string& key = kKey) {
    ads.DisableLocationPermissionCheck();
    ads.SetChildDirectedTreatment(true);
    ads.Initialize(key, AdType::RewardedVideo, true);
    ads.SetRewardedVideoCallbacks(&listener);
    ads.SetAutoCache(AdType::RewardedVideo, false);
    ads.Cache(AdType::RewardedVideo);
    engine.Step();
  }

  // Declared first, so it is built before ads and destroyed after it.
  engine::TestEngine engine;
  LocalRewardedVideoAds ads;
  RecordingListener listener;
};

TEST_F(LocalRewardedVideoAdsTest, RecordsTheConfigurationAndLoadsOnTheNextFrame) {
  ads.Initialize(kKey, AdType::RewardedVideo, true);
  ads.SetRewardedVideoCallbacks(&listener);
  ads.Cache(AdType::RewardedVideo);
  EXPECT_FALSE(ads.IsLoaded(AdType::RewardedVideo));
  EXPECT_TRUE(listener.calls.empty());
  engine.Step();
  EXPECT_TRUE(ads.IsLoaded(AdType::RewardedVideo));
  EXPECT_EQ(listener.calls, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(ads.Config().Consent);
  EXPECT_TRUE(ads.KeyAccepted());
}

TEST_F(LocalRewardedVideoAdsTest, AWatchedVideoReportsShownFinishedClosedAfterItsLength) {
  StartAndLoad();
  // Drops "loaded", so the lists below hold only what Show caused.
  listener.calls.clear();
  ASSERT_TRUE(ads.Show(AdType::RewardedVideo));
  EXPECT_TRUE(listener.calls.empty());  // nothing inline
  engine.Step();
  EXPECT_EQ(listener.calls, std::vector<std::string>{"shown"});
  engine.RunFor(ads.VideoSeconds());
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"shown", "finished", "closed_finished"}));
  // A video serves one show; another one needs a new Cache.
  EXPECT_FALSE(ads.IsLoaded(AdType::RewardedVideo));
}

TEST_F(LocalRewardedVideoAdsTest, EachScriptedShowOutcomeReportsAsTheSdkWould) {
  struct Case {
    ShowOutcome outcome;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {ShowOutcome::Skipped, {"shown", "closed_early"}},
      {ShowOutcome::ShowFailed, {"show_failed"}},
      {ShowOutcome::Expired, {"expired"}},
      {ShowOutcome::NeverReports, {}},
      {ShowOutcome::ShownOnly, {"shown"}},
  };
  // Every case builds its own service and loads a video, since a scripted outcome is meant for the
  // next show. They all run on the fixture's engine.
  for (const Case& c : cases) {
    LocalRewardedVideoAds fresh;
    RecordingListener heard;
    fresh.Initialize(kKey, AdType::RewardedVideo, true);
    fresh.SetRewardedVideoCallbacks(&heard);
    fresh.Cache(AdType::RewardedVideo);
    engine.Step();
    heard.calls.clear();
    fresh.SetNextShowOutcome(c.outcome);
    // Show returns true even when the scripted result is a failure, which then comes through the
    // listener.
    ASSERT_TRUE(fresh.Show(AdType::RewardedVideo));
    // A minute of engine time separates events that do not come from events that are merely late,
    // which matters for NeverReports and ShownOnly.
    engine.RunFor(60.0);
    EXPECT_EQ(heard.calls, c.calls) << static_cast<int>(c.outcome);
  }
}

TEST_F(LocalRewardedVideoAdsTest, ShowIsRefusedWithoutALoadedVideo) {
  ads.SetRewardedVideoCallbacks(&listener);
  EXPECT_FALSE(ads.Show(AdType::RewardedVideo));  // not initialised
  ads.Initialize(kKey, AdType::RewardedVideo, true);
  EXPECT_FALSE(ads.Show(AdType::RewardedVideo));  // nothing cached
  ads.SetNextLoadOutcome(LoadOutcome::FailsToLoad);
  ads.Cache(AdType::RewardedVideo);
  engine.Step();
  EXPECT_EQ(listener.calls, std::vector<std::string>{"failed_to_load"});
  EXPECT_FALSE(ads.Show(AdType::RewardedVideo));
  // Gives a late callback the chance to arrive: a refused Show is reported by its return value
  // alone, without "show_failed".
  engine.RunFrames(3);
  EXPECT_EQ(listener.calls, std::vector<std::string>{"failed_to_load"});
  // Refused calls count too: before Initialize, before Cache and after the failed load.
  EXPECT_EQ(ads.ShowRequests(), 3);
}

TEST_F(LocalRewardedVideoAdsTest, AMalformedKeyIsRefusedWithoutShowingIt) {
  // Must exist before StartAndLoad, so that it collects what the service logs about the key.
  engine::Log::Capture capture;
  const std::string badKey = "not-a-key-but-a-secret";
  StartAndLoad(badKey);
  EXPECT_FALSE(ads.KeyAccepted());
  EXPECT_EQ(listener.calls, std::vector<std::string>{"failed_to_load"});
  // Without any line the loop below would pass without checking anything.
  ASSERT_FALSE(capture.Lines().empty());
  for (const auto& line : capture.Lines()) {
    EXPECT_EQ(line.message.find(badKey), std::string::npos) << line.message;
  }
}

}  // namespace
}  // namespace sdk::ads
