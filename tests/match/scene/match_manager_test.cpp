// One half on the fake clock: the introduction, the plays spread over 2,700 match seconds, the
// filler pass, the skip and the end-of-time wait, at each speed and with uneven frames.
#include "match/scene/match_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "match/engine/simulation/match_time_output.h"
#include "match/scene/match_signals.h"
#include "platform/di/signal_bus.h"
#include "tests/match/scene/field_fixture.h"

namespace zq {
namespace {

using testing::ElevenLineUp;
using testing::SimpleGenerator;

// Runs a MatchManager on the stepped test engine and records what comes out of it. Start builds
// one half from a list of plays and hands it to a new manager, and Frame moves the engine on by
// one step of a chosen length. The handlers and callbacks append to shared lists, so a test can
// check how many plays came, in which frame, and in what order the signals and callbacks ran.
// SetUp has to run before Start, because Start passes the line-ups and the bus on to the manager.
class MatchManagerTest : public testing::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    PlaceTeams(ElevenLineUp("p"), ElevenLineUp("o"));
    generator_ = SimpleGenerator();
    // The bus carries both directions: tests fire the pause and resume signals into the manager,
    // and the two later signals come back out of it. They are declared here before the
    // subscriptions below use them.
    bus_ = std::make_shared<di::SignalBus>();
    bus_->DeclareSignalOptional<PauseMatchSignal>();
    bus_->DeclareSignalOptional<ResumeMatchSignal>();
    bus_->DeclareSignalOptional<MatchPlayFinishedSignal>();
    bus_->DeclareSignalOptional<MatchTimeEndedSignal>();
    // One handler call adds one entry to each of the two play lists, so index i in playCounts_ and
    // playFrames_ describes the same play. The tag in events_ keeps its order relative to the
    // callbacks.
    bus_->Subscribe<MatchPlayFinishedSignal>([this](const MatchPlayFinishedSignal& s) {
      playCounts_.push_back(s.PlayCount);
      playFrames_.push_back(frame_);
      events_.push_back("play");
    });
    bus_->Subscribe<MatchTimeEndedSignal>(
        [this](const MatchTimeEndedSignal&) { events_.push_back("ended"); });
  }

  // A half of the given plays (the first the kick-off), expanded with the simple generator.
  void Start(EGameSpeed speed, std::vector<PlayData> plays, InitialMatchState initial = {}) {
    half_ = std::make_shared<MatchTimeOutput>(1, 0, playerLineUp_, opponentLineUp_, plays);
    auto presentation = generator_.GenerateExtendedPlayList(random_, plays);
    // The count is taken before the list is moved into StartTime, since a moved-from list can't be
    // relied on for its size. It serves later as the number of plays expected and as the divisor
    // of the play interval.
    presentationCount_ = presentation.size();
    // The three callbacks write "end", "stopped" and "resumed" into the list the signal handlers
    // use, which lets a test compare a callback's place with a signal's.
    manager_ = std::make_unique<MatchManager>(
        nullptr, &generator_, speed, &data_,
        [this](MatchSimulationPlayData&) { events_.push_back("end"); },
        [this] { events_.push_back("stopped"); }, [this] { events_.push_back("resumed"); }, bus_);
    manager_->StartTime(half_, plays, std::move(presentation), initial);
  }

  // The delta is set anew for each step, so a test can mix frame lengths. The counter rises before
  // the step, so a play signalled during the step is stored with that step's own number.
  void Frame(float delta) {
    engine_.SetFixedDelta(delta);
    ++frame_;
    engine_.Step();
  }

  // Four entries: the kick-off and three plays. Just one of them has a goal, for the player, so a
  // half that starts at 0-0 has to end 1-0.
  static std::vector<PlayData> ThreePlays() {
    return {{EFieldAreas::MIDFIELD, EPlayerType::PLAYER, EGoalScored::NO},
            {EFieldAreas::ATTACK, EPlayerType::PLAYER, EGoalScored::NO},
            {EFieldAreas::ATTACK, EPlayerType::PLAYER, EGoalScored::PLAYER},
            {EFieldAreas::MIDFIELD, EPlayerType::OPPONENT, EGoalScored::NO}};
  }

  ExtendedMatchGenerator generator_;
  std::shared_ptr<di::SignalBus> bus_;
  std::shared_ptr<MatchTimeOutput> half_;
  // Declared after the generator, the bus and the half, so it is destroyed before them. The
  // manager holds the generator's address, which must stay valid for as long as the manager lives.
  std::unique_ptr<MatchManager> manager_;
  size_t presentationCount_ = 0;
  int frame_ = 0;
  std::vector<int32_t> playCounts_;
  std::vector<int> playFrames_;
  std::vector<std::string> events_;
};

TEST_F(MatchManagerTest, TheClockRunsAtTheSpeedScaleAndTheIntroductionAndEndAreRealSeconds) {
  struct Case {
    EGameSpeed speed;
    float matchSecondsPerSecond;
  };
  for (const Case c :
       {Case{EGameSpeed::NORMAL, 90}, Case{EGameSpeed::DOUBLE, 120}, Case{EGameSpeed::QUAD, 150}}) {
    SCOPED_TRACE(static_cast<int>(c.speed));
    score_->Setup("Player", "Opponent");
    events_.clear();
    Start(c.speed, ThreePlays());
    EXPECT_EQ(manager_->State(), MatchManager::MatchStates::Intro);
    // 4 s of introduction, unscaled: 240 frames of 1/60 s.
    for (int i = 0; i < 240; ++i) Frame(1 / 60.f);
    // The 240 float additions of 1/60 need not reach exactly 4, so the clock is checked here at
    // zero and two more frames are allowed for the change of state.
    EXPECT_FLOAT_EQ(score_->TotalMatchTime(), 0);
    Frame(1 / 60.f);
    Frame(1 / 60.f);
    EXPECT_EQ(manager_->State(), MatchManager::MatchStates::PlayingTime);
    for (int i = 0; i < 60; ++i) Frame(1 / 60.f);
    // Sixty frames make one real second. At NORMAL a frame is worth 90 / 60 = 1.5 match seconds,
    // so the tolerance of 2.5 frames is 3.75 and absorbs the frames around the change of state.
    EXPECT_NEAR(score_->TotalMatchTime(), c.matchSecondsPerSecond,
                c.matchSecondsPerSecond / 60 * 2.5f);
    // Destroyed before the next round, because Start builds the new manager before it replaces the
    // old one, and two managers would otherwise share the bus and the score for a moment.
    manager_.reset();
  }
}

TEST_F(MatchManagerTest,
       PlaysSpreadEvenlyOneAFrameWithOneFillerPassAndTheClockPastTheEndByAFrameAtMost) {
  for (float delta : {1 / 60.f, 0.05f}) {
    SCOPED_TRACE(delta);
    score_->Setup("Player", "Opponent");
    playCounts_.clear();
    playFrames_.clear();
    events_.clear();
    Start(EGameSpeed::QUAD, ThreePlays());
    // Uneven frames: the delta alternates around the given one.
    int guard = 0;
    while (!manager_->TimeHasEnded() && ++guard < 10000) Frame(guard % 2 ? delta : delta * 1.7f);
    // The loop also ends when the guard reaches 10000 frames, so a half that never finishes fails
    // here and doesn't hang the run.
    ASSERT_TRUE(manager_->TimeHasEnded());
    EXPECT_EQ(manager_->PlayInterval(), 2700.f / static_cast<float>(presentationCount_));
    // Every presentation play and at most one filler, PlayCount from 0, one play a frame.
    ASSERT_GE(playCounts_.size(), presentationCount_);
    EXPECT_LE(playCounts_.size(), presentationCount_ + 1);
    for (size_t i = 0; i < playCounts_.size(); ++i)
      EXPECT_EQ(playCounts_[i], static_cast<int32_t>(i));
    // Strictly rising frame numbers mean that no two plays were signalled in the same step, even
    // with the long frames.
    for (size_t i = 1; i < playFrames_.size(); ++i) EXPECT_GT(playFrames_[i], playFrames_[i - 1]);
    EXPECT_GE(score_->TotalMatchTime(), 2700.f);
    // The longest frame is delta * 1.7 and 5 * 30 is QUAD's 150 match seconds per second. For a
    // delta of 0.05 that allows 0.085 * 150 = 12.75 past the end, plus a little for rounding.
    EXPECT_LE(score_->TotalMatchTime(), 2700.f + delta * 1.7f * 5 * 30 + 0.01f);
    // The goal of the simulated half is the one shown.
    EXPECT_EQ(score_->PlayerScore(), 1);
    EXPECT_EQ(score_->OpponentScore(), 0);
    // The end waits 4 real seconds, then the signal and the callback, in that order.
    engine_.SetFixedDelta(1 / 60.f);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "end"), 0);
    engine_.RunFor(4.1);
    ASSERT_GE(events_.size(), 2u);
    EXPECT_EQ(events_[events_.size() - 2], "ended");
    EXPECT_EQ(events_.back(), "end");
    manager_.reset();
  }
}

TEST_F(MatchManagerTest, SkipShowsTheFinalScoreAtTheEndOfTheHalfAndDrawsNoFurtherPlay) {
  struct Case {
    InitialMatchState initial;
    const char* clock;
    int playerGoals;
  };
  // The goal in ThreePlays is added to the starting score: 0 + 1 = 1, and 2 + 1 = 3.
  // InitialMatchMinutes counts in match seconds here, so 2700 + 2700 = 5400 is the 90:00 of the
  // second case.
  for (const Case& c : {Case{{1, 0, 0, 0}, "45:00", 1}, Case{{2, 2, 1, 2700}, "90:00", 3}}) {
    SCOPED_TRACE(c.clock);
    score_->Setup("Player", "Opponent");
    score_->SetScore(c.initial.InitialPlayerGoals, c.initial.InitialOpponentGoals);
    score_->UpdateMatchTime(c.initial.InitialMatchMinutes);
    Start(EGameSpeed::NORMAL, ThreePlays(), c.initial);
    // 250 frames are about 4.17 seconds, just past the introduction, so the skip comes while the
    // half is being played.
    for (int i = 0; i < 250; ++i) Frame(1 / 60.f);
    manager_->SkipTime();
    // The random draws are counted after the skip. The 300 frames that follow last 5 seconds,
    // longer than the wait at the end, and an unchanged count shows that nothing more was
    // generated.
    const uint64_t draws = Draws();
    EXPECT_EQ(score_->PlayerScore(), c.playerGoals);
    EXPECT_FLOAT_EQ(score_->TotalMatchTime(), c.initial.InitialMatchMinutes + 2700.f);
    for (int i = 0; i < 300; ++i) Frame(1 / 60.f);
    EXPECT_EQ(Draws(), draws);
    EXPECT_FLOAT_EQ(score_->TotalMatchTime(), c.initial.InitialMatchMinutes + 2700.f);
    manager_.reset();
  }
}

TEST_F(MatchManagerTest, PauseAndResumeSignalsStopAndRestartThePlayingTime) {
  Start(EGameSpeed::NORMAL, ThreePlays());
  for (int i = 0; i < 250; ++i) Frame(1 / 60.f);
  bus_->Fire(PauseMatchSignal{});
  // Read straight after the pause with no frame between, so a pause that took effect a frame late
  // would show as a moved clock.
  const float clock = score_->TotalMatchTime();
  for (int i = 0; i < 60; ++i) Frame(1 / 60.f);
  EXPECT_FLOAT_EQ(score_->TotalMatchTime(), clock);
  bus_->Fire(ResumeMatchSignal{});
  Frame(1 / 60.f);
  EXPECT_GT(score_->TotalMatchTime(), clock);
  // The test fires a single ResumeMatchSignal, so a count of two means the callback also runs once
  // without it.
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "resumed"), 2);
}

TEST_F(MatchManagerTest, ALineUpWithoutMidfieldStillKicksOffAndPlaysToTheEnd) {
  // SetUp has already placed two full teams. The player's side is placed again before Start, which
  // hands the line-ups to the half, while the kick-off and the last play still ask for MIDFIELD.
  PlaceTeams(ElevenLineUp("p", {0, 1, 2, 3, 4, 5, 21, 22, 23}), ElevenLineUp("o"));
  Start(EGameSpeed::QUAD, ThreePlays());
  int guard = 0;
  while (!manager_->TimeHasEnded() && ++guard < 10000) Frame(1 / 60.f);
  EXPECT_TRUE(manager_->TimeHasEnded());
  EXPECT_EQ(score_->PlayerScore(), 1);
}

}  // namespace
}  // namespace zq
