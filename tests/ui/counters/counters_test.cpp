// Counters on the fake clock: the currency amount counts over its time after its delay with its
// sounds and three timelines, overlapping counts each call their own callback once, counting
// without animation is immediate; the text incrementer and the counter animator's rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/audio/i_audio.h"
#include "frame/locator/containers.h"
#include "platform/di/container.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/timeline.h"
#include "ui/counters/currency_animation.h"
#include "ui/counters/text_incrementer.h"

namespace zq {
namespace {

// Sixty ticks make one second, so the frame counts below convert directly: 30 frames are the
// half-second delay, 15 the quarter-second timeline.
constexpr float kCounterFrame = 1 / 60.f;

class RecordingAudio final : public IAudio {
 public:
  // Plays and stops share one list, so a test checks their order as well as their number. The
  // other audio calls leave no trace.
  std::vector<std::string> calls;
  void PlaySound(Sound s) override { calls.push_back("play " + std::to_string(int(s))); }
  void StopSound(Sound s) override { calls.push_back("stop " + std::to_string(int(s))); }
  void ToggleMuteSound() override {}
  void ToggleMuteMusic() override {}
  void PlayPlaylist(PlayList) override {}
  void StopPlaylist() override {}
  void ChangePlayList(PlayList) override {}
  void FadeOutSound(Sound, float) override {}
  void SetMusicMuteState(bool) override {}
  void SetSoundMuteState(bool) override {}
};

class CountersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto project = std::make_shared<di::Container>();
    audio_ = std::make_shared<RecordingAudio>();
    project->Bind<IAudio>().FromInstance(audio_);
    // Set before a component is created, so a lookup of the audio at any point in a component's
    // life finds the recorder.
    Containers::SetProject(project);
    engine::GameObject* go = engine_.CreateGameObject("Coins");
    label_ = go->AddComponent<engine::Label>();
    // Goes over the addresses of the three members, so one body creates each timeline and stores
    // it in the right field.
    for (auto** t : {&start_, &travel_, &end_}) {
      *t = engine_.CreateGameObject("Timeline")->AddComponent<engine::Timeline>();
      engine::TimelineAsset pulse;
      pulse.name = "Pulse";
      pulse.duration = 0.25;
      (*t)->SetAsset(pulse);
    }
    currency_ = go->AddComponent<CurrencyAnimation>();
    currency_->_text = label_;
    currency_->_startPlayableDirector = start_;
    currency_->_travelingPlayableDirector = travel_;
    currency_->_endPlayableDirector = end_;
    // Delay and duration together put the end of a count 1.5 seconds, or 90 frames, after the
    // call. Linear easing makes the value in between easy to work out.
    currency_->_settings._duration = 1.0f;
    currency_->_settings._delay = 0.5f;
    currency_->_settings._ease = tween::Ease::Linear;
  }
  void TearDown() override { Containers::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Tick(kCounterFrame);
  }
  std::string Text() const { return label_->Text(); }

  engine::TestEngine engine_;
  std::shared_ptr<RecordingAudio> audio_;
  engine::Label* label_ = nullptr;
  engine::Timeline* start_ = nullptr;
  engine::Timeline* travel_ = nullptr;
  engine::Timeline* end_ = nullptr;
  CurrencyAnimation* currency_ = nullptr;
};

TEST_F(CountersTest, TheAmountCountsUpOverItsTimeWithItsSoundsAndTimelines) {
  label_->SetText("100");
  int done = 0;
  currency_->IncrementTo(
      100, 1100, [&] { ++done; }, true);
  // Twenty-nine frames are about 0.483 seconds, just short of the 0.5 second delay. The next frame
  // crosses it.
  Frames(29);  // the delay: nothing yet
  EXPECT_EQ(Text(), "100");
  EXPECT_TRUE(audio_->calls.empty());
  Frames(1);  // started: the counting sound and the start timeline
  EXPECT_EQ(audio_->calls, std::vector<std::string>{"play 17"});
  EXPECT_TRUE(start_->IsPlaying());
  // Twenty frames are about 0.33 seconds, longer than the 0.25 second pulse, so the hand-over to
  // the travelling timeline is past.
  Frames(20);  // the start timeline has stopped: the travelling one plays
  EXPECT_FALSE(start_->IsPlaying());
  EXPECT_TRUE(travel_->IsPlaying());
  // Frame 60 is 0.5 seconds into a one-second count, so the value is 100 + 1000 * 0.5 = 600. One
  // frame moves it by about 17, so the tolerance of 20 allows for being a frame off.
  Frames(10);  // half-way through the count
  EXPECT_NEAR(std::stoi(Text()), 600, 20);
  EXPECT_EQ(Text().find(','), std::string::npos);  // no thousands separators
  Frames(30);  // the end: the closing sound, the end timeline, then the callback
  EXPECT_EQ(Text(), "1100");
  EXPECT_EQ(audio_->calls, (std::vector<std::string>{"play 17", "stop 17", "play 18"}));
  EXPECT_FALSE(travel_->IsPlaying());
  EXPECT_TRUE(end_->IsPlaying());
  // The count is over but its end timeline has only begun, and the callback waits for that. The 20
  // frames below outlast its 15.
  EXPECT_EQ(done, 0);
  Frames(20);
  EXPECT_EQ(done, 1);
  // Another full second shows that the callback does not fire again.
  Frames(60);
  EXPECT_EQ(done, 1);
}

TEST_F(CountersTest, AnEqualCountStillPlaysEverythingAndCallsBackAfterTheEndTimeline) {
  int done = 0;
  currency_->IncrementTo(
      5, 5, [&] { ++done; }, true);
  // Five frames past the 90 that delay and count take. Equal ends are no shortcut: the sounds
  // still play in full, and the callback still waits for the end timeline.
  Frames(95);
  EXPECT_EQ(Text(), "5");
  EXPECT_EQ(audio_->calls, (std::vector<std::string>{"play 17", "stop 17", "play 18"}));
  Frames(30);
  EXPECT_EQ(done, 1);
}

TEST_F(CountersTest, WithoutAnimationTheValueShowsAndTheCallbackRunsAtOnce) {
  int done = 0;
  currency_->IncrementTo(
      10, 0, [&] { ++done; }, false);
  // Checked without a single tick, so neither the configured delay nor the duration applies. The
  // target is below the start, so a lower value is accepted too.
  EXPECT_EQ(Text(), "0");
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(audio_->calls.empty());
}

TEST_F(CountersTest, OverlappingCountsEachRunTheirOwnCallbackOnce) {
  std::vector<std::string> done;
  currency_->IncrementTo(
      0, 100, [&] { done.push_back("first"); }, true);
  // Forty frames put the first count past its 30-frame delay and 10 frames into counting, so the
  // second call arrives while it is under way.
  Frames(40);
  currency_->IncrementTo(
      100, 300, [&] { done.push_back("second"); }, true);
  // Far more than the second count's 90 frames and 15-frame end timeline, so a repeated callback
  // or a late write to the label would show up.
  Frames(300);
  EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(Text(), "300");
}

TEST_F(CountersTest, TheTextIncrementerCountsToItsValueAndCallsBack) {
  auto* incrementer = label_->GetGameObject().AddComponent<TextIncrementer>();
  incrementer->_textField = label_;
  bool done = false;
  incrementer->IncrementTo(0, 1000, 0.5f, [&] { done = true; });
  std::vector<int> seen;
  // Thirty frames are exactly the half second asked for, so the last reading must already be the
  // end value.
  for (int i = 0; i < 30; ++i) {
    engine_.Tick(kCounterFrame);
    seen.push_back(std::stoi(Text()));
  }
  // Sorted allows equal neighbours, so a value that rounds to the same number twice is fine; only
  // a step backwards fails.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // Index 10 is the eleventh frame, about a third of the way. A value strictly between the ends
  // shows real counting instead of a jump, whatever the easing.
  EXPECT_GT(seen[10], 0);
  EXPECT_LT(seen[10], 1000);
  EXPECT_EQ(Text(), "1000");
  EXPECT_TRUE(done);
}

TEST_F(CountersTest, ACountStartedWhileOneRunsEndsThatOneFirstSoOnlyTheNewOneWritesTheLabel) {
  auto* incrementer = label_->GetGameObject().AddComponent<TextIncrementer>();
  incrementer->_textField = label_;
  int firstDone = 0;
  int secondDone = 0;
  incrementer->IncrementTo(0, 1000, 1.0f, [&] { ++firstDone; });
  // Ten of the first count's 60 frames have run, so it would have 50 left if the next call did not
  // end it.
  for (int i = 0; i < 10; ++i) engine_.Tick(kCounterFrame);
  incrementer->IncrementTo(0, 50, 0.5f, [&] { ++secondDone; });
  // The first count ended at once, at its end value, its callback run once.
  EXPECT_EQ(firstDone, 1);
  std::vector<int> seen;
  // Sixty frames cover the second count's 30 and the 50 the first would still have needed, so a
  // stray write from the first would be caught.
  for (int i = 0; i < 60; ++i) {
    engine_.Tick(kCounterFrame);
    seen.push_back(std::stoi(Text()));
  }
  // Only the second writes the label from then on: up to 50, never the first's values.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // As the readings are sorted, the last is the largest, so this one check bounds them all.
  EXPECT_LE(seen.back(), 50);
  EXPECT_EQ(Text(), "50");
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(secondDone, 1);
}

TEST_F(CountersTest, TheCounterAnimatorShowsItsValueRoundedHalvesToEven) {
  auto* animator = label_->GetGameObject().AddComponent<TextCounterAnimator>();
  animator->textField = label_;
  // Halves go to the even neighbour: 2.5 shows 2 where rounding away from zero would give 3, and
  // 3.5 shows 4 where cutting off the fraction would give 3. Only the label is rounded; GetValue
  // returns the exact number that was set.
  for (auto [value, shown] : {std::pair{2.5f, "2"}, {3.5f, "4"}, {2.4f, "2"}, {-1.5f, "-2"}}) {
    animator->SetValue(value);
    EXPECT_EQ(Text(), shown) << value;
    EXPECT_EQ(animator->GetValue(), value);
  }
  animator->SetAnimationTime(1.0f, false);
  animator->Animate(10.0f, false, nullptr, nullptr);
  // Thirty frames are half of the one-second animation, and the 40 after them carry it past its
  // end. The loop above left the label at -2, so a positive reading shows that the animation has
  // moved it.
  Frames(30);
  EXPECT_GT(std::stoi(Text()), 0);
  Frames(40);
  EXPECT_EQ(Text(), "10");
}

}  // namespace
}  // namespace zq
