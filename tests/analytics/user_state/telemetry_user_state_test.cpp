#include "analytics/user_state/telemetry_user_state.h"

#include <gtest/gtest.h>

#include <memory>

#include "analytics/user_state/telemetry_user_state_installer.h"
#include "frame/storage/player_pref_local_storage.h"
#include "platform/di/container.h"
#include "platform/engine/prefs/preferences.h"
#include "tests/analytics/telemetry_recorder.h"

namespace zq {
namespace {

using Strings = std::vector<std::string>;

// One device's preferences store, kept while the container that holds the user state is built
// anew, as a restart of the application does.
class TelemetryUserStateTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }

  void Restart() {
    container_ = std::make_unique<di::Container>();
    recorder_ = std::make_shared<testing::TelemetryRecorder>();
    container_->Bind<ILocalStorage>().FromInstance(
        std::make_shared<PlayerPrefLocalStorage>(preferences_.get()));
    container_->Bind<ITelemetryDispatcher>().FromInstance(recorder_);
    di::Install<TelemetryUserStateInstaller>(*container_);
    state_ = container_->Resolve<ITelemetryUserState>();
  }

  Strings Take() { return std::exchange(recorder_->events, {}); }

  std::unique_ptr<engine::Preferences> preferences_ = engine::Preferences::InMemory();
  std::unique_ptr<di::Container> container_;
  std::shared_ptr<testing::TelemetryRecorder> recorder_;
  std::shared_ptr<ITelemetryUserState> state_;
};

std::string Ads(int n) {
  return "PlayerWatchedAdTelemetryEvent(NumberOfAds: " + std::to_string(n) + ")";
}

TEST_F(TelemetryUserStateTest, WatchedAdsRaiseEachMilestoneOnceAcrossRestarts) {
  Strings raised;
  for (int ad = 1; ad <= 230; ++ad) {
    state_->PlayerWatchedAd();
    // Restarts on the way lose no count and repeat no milestone.
    if (ad == 3 || ad == 24 || ad == 150) {
      for (auto& e : Take()) raised.push_back(e);
      Restart();
    }
  }
  for (auto& e : Take()) raised.push_back(e);
  EXPECT_EQ(raised,
            (Strings{Ads(1), Ads(5), Ads(10), Ads(20), Ads(25), Ads(50), Ads(100), Ads(200)}));
  EXPECT_EQ(container_->Resolve<TelemetryUserState>()->State().WatchedAds, 230);
}

TEST_F(TelemetryUserStateTest, LevelsAndToursAreRaisedOnceEachAndSurviveARestart) {
  struct Step {
    int level;       // ReachToLevel, or 0
    int difficulty;  // UserPlayedTour, or -1
    bool restartAfter;
    Strings expected;
  };
  const std::vector<Step> steps{
      {4, -1, false, {}},
      {6, -1, false, {}},  // 5 was skipped over: never reported
      {15, -1, false, {"PlayerReachToLevelEvent(NewLevel: 15)"}},
      {15, -1, true, {}},
      {15, 2, false, {"PlayerPlayedTourEvent(Difficulty: 2)"}},
      {16, 2, true, {}},
      {25,
       3,
       false,
       {"PlayerReachToLevelEvent(NewLevel: 25)", "PlayerPlayedTourEvent(Difficulty: 3)"}},
      {5,
       0,
       false,
       {"PlayerReachToLevelEvent(NewLevel: 5)", "PlayerPlayedTourEvent(Difficulty: 0)"}},
      {25, 3, false, {}},
  };
  int index = 0;
  for (const Step& step : steps) {
    if (step.level) state_->ReachToLevel(step.level);
    if (step.difficulty >= 0) state_->UserPlayedTour(step.difficulty);
    EXPECT_EQ(Take(), step.expected) << "step " << index;
    if (step.restartAfter) Restart();
    ++index;
  }
}

TEST_F(TelemetryUserStateTest, StoreVisitsCountOnAcrossRestarts) {
  state_->PlayerEnterOnStore();
  state_->PlayerEnterOnStore();
  state_->PlayerEnterOnStore();
  EXPECT_EQ(Take(), (Strings{"PlayerEnterOnStoreTelemetryEvent(EnteredTimes: 1)",
                             "PlayerEnterOnStoreTelemetryEvent(EnteredTimes: 2)",
                             "PlayerEnterOnStoreTelemetryEvent(EnteredTimes: 3)"}));
  Restart();  // no other write in between: the visits were written as they happened
  state_->PlayerEnterOnStore();
  EXPECT_EQ(Take(), Strings{"PlayerEnterOnStoreTelemetryEvent(EnteredTimes: 4)"});
}

TEST_F(TelemetryUserStateTest, TheStateIsOneJsonObjectUnderItsKeyWrittenBeforeTheEvent) {
  // The reaction reads the store while the event is dispatched.
  class ReadingDispatcher final : public ITelemetryDispatcher {
   public:
    explicit ReadingDispatcher(engine::Preferences* prefs) : prefs_(prefs) {}
    void Dispatch(const BaseTelemetryEvent&) override {
      seen.push_back(prefs_->GetString(TelemetryUserState::KEY));
    }
    Strings seen;

   private:
    engine::Preferences* prefs_;
  };
  auto dispatcher = std::make_shared<ReadingDispatcher>(preferences_.get());
  TelemetryUserState state(std::make_shared<PlayerPrefLocalStorage>(preferences_.get()),
                           dispatcher);
  state.PlayerWatchedAd();
  state.UserPlayedTour(1);
  EXPECT_EQ(
      dispatcher->seen,
      (Strings{
          R"({"WatchedAds":1,"TimesPlayerHasOpenStore":0,"TourDifficultiesPlayed":[],"LevelSendedEvent":[]})",
          R"({"WatchedAds":1,"TimesPlayerHasOpenStore":0,"TourDifficultiesPlayed":[1],"LevelSendedEvent":[]})"}));
}

TEST_F(TelemetryUserStateTest, AnUnreadableStoredStateStartsFromZeroAndIsReplacedOnTheNextWrite) {
  preferences_->SetString(TelemetryUserState::KEY, "{\"WatchedAds\": \"many\"");
  Restart();
  state_->PlayerWatchedAd();
  EXPECT_EQ(Take(), Strings{Ads(1)});
  Restart();
  EXPECT_EQ(container_->Resolve<TelemetryUserState>()->State().WatchedAds, 1);
}

}  // namespace
}  // namespace zq
