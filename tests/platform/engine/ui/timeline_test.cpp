/*
 * Runs a timeline on an engine with a fixed 0.1 s step and checks its clock, events, wrap modes
 * and bindings. The event handlers write to one shared log of strings, so a test can check the
 * order of events as well as their number. Time moves when the engine steps, while Play, Pause and
 * deactivation change the state at once.
 */
#include "platform/engine/ui/timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/test_engine.h"

namespace engine {
namespace {

class TimelineTest : public ::testing::Test {
 protected:
  TimelineTest() {
    timeline_ = engine_.CreateGameObject("Director")->AddComponent<Timeline>();
    // The timeline lasts five steps. "half" at 0.25 falls between the steps at 0.2 and 0.3, so a
    // marker has to fire when the clock passes it, not on an exact match; "end" sits on the
    // duration itself and must still fire before the stop.
    timeline_->SetAsset({"Shine", 0.5, {"Glow"}, {{"half", 0.25}, {"end", 0.5}}});
    timeline_->Stopped().Add([this](Timeline&) { log_.push_back("stopped"); });
    timeline_->Played().Add([this](Timeline&) { log_.push_back("played"); });
    timeline_->MarkerReached().Add(
        [this](Timeline&, const std::string& name) { log_.push_back(name); });
  }

  // Declared first: the engine's teardown stops the timeline, which still logs.
  std::vector<std::string> log_;
  TestEngine engine_{0.1f};
  Timeline* timeline_ = nullptr;
};

// Eight frames run for a five-frame timeline; the surplus shows that the stop is reported once and
// that the time goes back to 0.
TEST_F(TimelineTest, PlaysToTheEndThenStopsOnce) {
  timeline_->Play();
  EXPECT_TRUE(timeline_->IsPlaying());
  engine_.RunFrames(3);
  EXPECT_NEAR(timeline_->Time(), 0.3, 1e-6);
  EXPECT_EQ(timeline_->EvaluationCount(), 3);
  engine_.RunFrames(5);
  EXPECT_FALSE(timeline_->IsPlaying());
  EXPECT_EQ(timeline_->Time(), 0.0);
  EXPECT_EQ(log_, (std::vector<std::string>{"played", "half", "end", "stopped"}));
}

TEST_F(TimelineTest, WrapModesAtTheEnd) {
  struct Case {
    WrapMode mode;
    bool playing_after;
    double time_after;  // after 0.7 s of a 0.5 s timeline
    int stops;
  };
  const Case cases[] = {{WrapMode::None, false, 0.0, 1},
                        {WrapMode::Hold, true, 0.5, 0},
                        {WrapMode::Loop, true, 0.2, 0}};
  for (const Case& c : cases) {
    // Stopping comes before clearing the log: the Hold case leaves the timeline playing, and its
    // "stopped" entry would otherwise count against the next case.
    timeline_->Stop();
    log_.clear();
    timeline_->SetWrapMode(c.mode);
    timeline_->Play();
    engine_.RunFrames(7);
    EXPECT_EQ(timeline_->IsPlaying(), c.playing_after) << static_cast<int>(c.mode);
    EXPECT_NEAR(timeline_->Time(), c.time_after, 1e-6) << static_cast<int>(c.mode);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "stopped"), c.stops);
  }
  // A looping timeline passes its markers on every round.
  engine_.Step();
  // This relies on Loop being the last case. The first round logged "half" once and the second
  // stood at 0.2; this step takes it to 0.3, past 0.25 again.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "half"), 2);
}

// With no duration the end is reached from the start, yet Play must not stop the timeline itself;
// the stop comes with the next step.
TEST_F(TimelineTest, AnEmptyTimelineStopsAfterOneFrame) {
  timeline_->SetAsset({"Empty", 0.0, {}, {}});
  timeline_->Play();
  EXPECT_TRUE(timeline_->IsPlaying());
  engine_.Step();
  EXPECT_FALSE(timeline_->IsPlaying());
  EXPECT_EQ(log_.back(), "stopped");
}

TEST_F(TimelineTest, PauseKeepsTheTimeAndDisablingStops) {
  timeline_->Play();
  engine_.RunFrames(2);
  timeline_->Pause();
  engine_.RunFrames(3);
  EXPECT_NEAR(timeline_->Time(), 0.2, 1e-6);
  EXPECT_EQ(timeline_->State(), PlayState::Paused);
  timeline_->Play();  // resumes where it was
  engine_.Step();
  EXPECT_NEAR(timeline_->Time(), 0.3, 1e-6);
  timeline_->GetGameObject().SetActive(false);
  // No step runs in between, so deactivating the object must stop the timeline immediately.
  EXPECT_FALSE(timeline_->IsPlaying());
  EXPECT_EQ(log_.back(), "stopped");
  // Manual time: set and evaluate, no clock.
  timeline_->GetGameObject().SetActive(true);
  timeline_->SetTime(9.0);
  // A time past the end is cut to the duration, 0.5.
  EXPECT_EQ(timeline_->Time(), 0.5);
  const int64_t before = timeline_->EvaluationCount();
  timeline_->Evaluate();
  EXPECT_EQ(timeline_->EvaluationCount(), before + 1);
}

TEST_F(TimelineTest, BindingsReadNullOnceTheirTargetIsGone) {
  GameObject* target = engine_.CreateGameObject("Glow");
  auto* bound = target->AddComponent<Timeline>();
  timeline_->SetGenericBinding("Glow", bound);
  EXPECT_EQ(timeline_->GetGenericBinding("Glow"), bound);
  Destroy(target);
  // The step lets the destruction take effect before the binding is read. A binding must not hand
  // out a pointer to a destroyed component, so it reads null, just like a name that was never
  // bound.
  engine_.Step();
  EXPECT_EQ(timeline_->GetGenericBinding("Glow"), nullptr);
  EXPECT_EQ(timeline_->GetGenericBinding("Other"), nullptr);
}

}  // namespace
}  // namespace engine
