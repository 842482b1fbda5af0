/*
 * Drives tweens and sequences by hand-fed time steps and checks the values they write and the
 * order of their callbacks. The fixture makes its own engine the current one, so tweens built
 * through the free functions land there and move only when a test ticks it. Those tweens write to
 * a shared value and append to a shared log, which lets a test compare a whole run with one
 * expected list. Later tests cover sequences, then kills and completions made from inside
 * callbacks, up to the destruction of the engine itself.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/tween/tween_engine.h"

namespace {

using tween::Ease;
using tween::LoopType;
using tween::Tween;

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { tween::TweenEngine::SetCurrent(&engine); }
  // This body runs before the members are destroyed, so the current pointer is cleared while the
  // engine still exists.
  ~TweenTest() override { tween::TweenEngine::SetCurrent(nullptr); }

  // Passes the same step as scaled and unscaled time, so SetUpdate makes no difference here; a
  // test that needs the two to differ calls Tick itself.
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.Tick(dt, dt);
  }
  // A linear float tween of `value` with a log of its callbacks.
  Tween Value(float end, float duration, std::string name = "t") {
    return tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear)
        .OnStart([this, name] { log.push_back(name + " start"); })
        .OnComplete([this, name] { log.push_back(name + " complete"); });
  }

  tween::TweenEngine engine;
  float value = 0;
  std::vector<std::string> log;
};

TEST_F(TweenTest, FloatTweenAdvancesWithDeltaAndEndsExactly) {
  value = 0.1f;
  Tween t = Value(0.7f, 1);
  Frames(5);
  // Halfway from 0.1 to 0.7 is 0.1 + 0.6 * 0.5 = 0.4.
  EXPECT_NEAR(value, 0.4f, 1e-6);
  EXPECT_TRUE(t.IsActive());
  EXPECT_NEAR(t.ElapsedPercentage(), 0.5f, 1e-6);
  Frames(5);
  // Compared exactly, unlike the midpoint: the last update must give the end value itself, not a
  // start plus difference that rounding could shift.
  EXPECT_EQ(value, 0.7f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(log, (std::vector<std::string>{"t start", "t complete"}));
}

TEST_F(TweenTest, SixtyFramesOfOneSixtiethEndAOneSecondTween) {
  Value(1, 1);
  // 1/60 has no exact float form, so sixty added steps may miss 1 by a rounding error. The tween
  // must still finish on frame 60, not one frame early or late.
  Frames(59, 1 / 60.f);
  EXPECT_LT(value, 1.f);
  Frames(1, 1 / 60.f);
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(log.back(), "t complete");
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  tween::To([this] { return value; }, [this](float v) { value = v; }, 1.f, 1.f);
  Frames(5);
  // OutQuad at half progress is 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
  EXPECT_NEAR(value, 0.75f, 1e-6);
}

TEST_F(TweenTest, NothingRunsInsideTheCreatingCall) {
  // Even with a duration of zero the tween waits for the next Tick, so a caller can go on
  // configuring the handle before anything fires.
  Tween t = Value(5, 0);
  tween::DelayedCall(0, [this] { log.push_back("delayed"); });
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(value, 0.f);
  EXPECT_TRUE(t.IsActive());
  Frames(1);
  EXPECT_EQ(value, 5.f);
  EXPECT_EQ(log, (std::vector<std::string>{"t start", "t complete", "delayed"}));
}

TEST_F(TweenTest, KilledTweenFiresNothingAndStaysWhereItIs) {
  int updates = 0;
  Tween t = Value(10, 1).OnUpdate([&] { ++updates; });
  Frames(3);
  const float at = value;
  const int updatesAtKill = updates;
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  // Inactive and complete are separate states: a plain kill ends the tween without counting as
  // completion, so OnComplete stays silent.
  EXPECT_FALSE(t.IsComplete());
  Frames(20);
  EXPECT_EQ(value, at);
  EXPECT_EQ(updates, updatesAtKill);
  EXPECT_EQ(log, (std::vector<std::string>{"t start"}));
  t.Kill(true);  // already killed: nothing happens
  EXPECT_EQ(value, at);
  EXPECT_EQ(engine.Count(), 0u);
}

// A linked tween whose owner is gone must not touch it again: no update, no callback, not
// even when completed or killed with completion.
TEST_F(TweenTest, LinkedTweenDiesWithItsOwnerFiringNothing) {
  // The first round only lets time pass after the owner's death; the second also asks for
  // completion, which must not revive the tween.
  for (bool completeAfter : {false, true}) {
    value = 0;
    log.clear();
    auto owner = std::make_shared<int>(0);
    int updates = 0;
    Tween t = Value(10, 1).OnUpdate([&] { ++updates; }).SetLink(owner);
    Frames(3);
    EXPECT_TRUE(t.IsActive());
    const float at = value;
    const int updatesAtDeath = updates;
    owner.reset();
    // No Tick has run since the reset, so the handle itself has to notice that the owner is gone.
    EXPECT_FALSE(t.IsActive());
    if (completeAfter) {
      t.Complete();
      tween::KillAll(true);
    }
    Frames(20);
    EXPECT_EQ(value, at);
    EXPECT_EQ(updates, updatesAtDeath);
    EXPECT_EQ(log, (std::vector<std::string>{"t start"}));
    EXPECT_FALSE(t.IsComplete());
    EXPECT_EQ(engine.Count(), 0u);
  }
}

TEST_F(TweenTest, LinkedTweenWhoseOwnerDiesDuringItsDelayNeverStarts) {
  auto owner = std::make_shared<int>(0);
  Tween t = Value(10, 1).SetDelay(0.5f).SetLink(owner);
  Frames(2);
  owner.reset();
  Frames(20);
  EXPECT_EQ(value, 0.f);
  EXPECT_TRUE(log.empty());
  // Linking to an owner already gone kills at once.
  std::weak_ptr<const void> gone = std::make_shared<int>(0);
  // The temporary shared pointer was the sole owner, so the weak pointer had already expired when
  // its statement ended.
  Tween u = Value(10, 1, "u").SetLink(gone);
  EXPECT_FALSE(u.IsActive());
  Frames(20);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, LinkedSequenceDiesWhole) {
  auto owner = std::make_shared<int>(0);
  tween::Sequence s = tween::NewSequence();
  s.Append(Value(1, 0.5f, "a"))
      .AppendCallback([this] { log.push_back("cb"); })
      .Append(Value(2, 0.5f, "b"))
      .OnComplete([this] { log.push_back("seq complete"); });
  s.SetLink(owner);
  // Stops at 0.3 s, inside the first child, so the callback and the second child are still ahead
  // when the owner dies.
  Frames(3);
  owner.reset();
  const float at = value;
  Frames(20);
  s.Complete();
  EXPECT_EQ(value, at);
  EXPECT_EQ(log, (std::vector<std::string>{"a start"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, LinkedTweenInASequenceStopsWhileTheSequencePlaysOn) {
  auto owner = std::make_shared<int>(0);
  float other = 0;
  Tween linked = Value(10, 1, "linked").SetLink(owner);
  Tween free =
      tween::To([&] { return other; }, [&](float v) { other = v; }, 5, 1).SetEase(Ease::Linear);
  tween::Sequence s = tween::NewSequence();
  s.Append(linked).Join(free).AppendCallback([this] { log.push_back("cb"); });
  Frames(3);
  owner.reset();
  const float at = value;
  // Time reaches 1.3 s, past the 1 s timeline. The dead child neither shortens nor blocks it: its
  // sibling reaches 5, the callback runs and the sequence completes.
  Frames(10);
  EXPECT_EQ(value, at);
  EXPECT_EQ(other, 5.f);
  EXPECT_EQ(log, (std::vector<std::string>{"linked start", "cb"}));
  EXPECT_TRUE(s.IsComplete());
}

TEST_F(TweenTest, KillCompletingJumpsToEndAndFiresOnce) {
  Tween t = Value(10, 1).SetDelay(5);
  t.Kill(true);  // still in its delay: begins, ends, completes
  EXPECT_EQ(value, 10.f);
  EXPECT_EQ(log, (std::vector<std::string>{"t start", "t complete"}));
  Frames(100);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  value = 1;
  Value(11, 1).SetDelay(0.5f);
  Frames(3);
  EXPECT_EQ(value, 1.f);
  value = 5;  // changed during the delay
  Frames(2);  // the delay ends exactly at the end of the 5th frame
  EXPECT_EQ(value, 5.f);
  EXPECT_EQ(log, (std::vector<std::string>{"t start"}));
  // Half of the way from 5 to 11 gives 8. A start value captured at creation, 1, would have given
  // 6.
  Frames(5);
  EXPECT_NEAR(value, 8.f, 1e-5);
}

TEST_F(TweenTest, DelayRemainderCountsTowardsTheTween) {
  Value(10, 1).SetDelay(0.25f);
  Frames(3);  // 0.3 s: 0.05 s into the tween
  EXPECT_NEAR(value, 0.5f, 1e-5);
}

TEST_F(TweenTest, TweensUpdateInCreationOrder) {
  Value(10, 1, "a");
  Value(20, 1, "b");  // updates after a: its value wins every frame
  Frames(10);
  EXPECT_EQ(value, 20.f);
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "b start", "a complete", "b complete"}));
}

TEST_F(TweenTest, TweenCreatedInACallbackFirstUpdatesOnTheNextTick) {
  Value(1, 0.1f).OnComplete([this] { Value(2, 0.1f, "second"); });
  // The second tween also lasts a single frame, so if it were updated within the Tick that created
  // it, the value would already be 2 here.
  Frames(1);
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(engine.Count(), 1u);
  Frames(1);
  EXPECT_EQ(value, 2.f);
}

struct LoopCase {
  int loops;
  LoopType type;
  std::vector<float> values;  // after each frame of 0.5 s on a 1 s tween 0 -> 10
  int steps;                  // step completions seen
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Plays each case one half-loop at a time and compares every frame, then counts the step
// completions. Only a negative loop count leaves the tween active at the end.
TEST_P(TweenLoopTest, LoopsPlayAsTheirTypeSays) {
  const LoopCase c = GetParam();
  int steps = 0;
  Tween t = Value(10, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
  for (size_t i = 0; i < c.values.size(); ++i) {
    Frames(1, 0.5f);
    EXPECT_NEAR(value, c.values[i], 1e-5) << "frame " << i + 1;
  }
  EXPECT_EQ(steps, c.steps);
  EXPECT_EQ(t.IsActive(), c.loops < 0);
}

// A count of 0 plays once. With Restart, the frame that ends a loop already shows the start of the
// next, so two loops give 5, 0, 5, 10. With Yoyo, odd loops run backwards, so two loops finish at
// 0 and three at 10. The endless case plays 9 * 0.5 = 4.5 s and thus completes four steps.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{0, LoopType::Restart, {5, 10, 10}, 1},
                      LoopCase{2, LoopType::Restart, {5, 0, 5, 10, 10}, 2},
                      LoopCase{2, LoopType::Yoyo, {5, 10, 5, 0, 0}, 2},
                      LoopCase{3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}, 3},
                      LoopCase{-1, LoopType::Yoyo, {5, 10, 5, 0, 5, 10, 5, 0, 5}, 4}));

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCompleteAtTheEndOfTheLoop) {
  Tween t = Value(10, 1).SetLoops(-1);
  // 3.7 s is three full loops and 0.7 of the fourth. An endless tween has no total length, so the
  // overall percentage stays 0 and only the one for the current loop advances.
  Frames(37);
  EXPECT_TRUE(t.IsActive());
  EXPECT_NEAR(value, 7.f, 1e-4);
  EXPECT_EQ(t.ElapsedPercentage(), 0.f);
  EXPECT_NEAR(t.ElapsedPercentage(false), 0.7f, 1e-4);
  t.Complete();
  EXPECT_EQ(value, 10.f);
  EXPECT_EQ(log.back(), "t complete");
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float other = 0;
  Tween t = Value(10, 1).SetUpdate(true);
  tween::To([&] { return other; }, [&](float v) { other = v; }, 10.f, 1.f).SetEase(Ease::Linear);
  // Scaled time stands still while unscaled time advances 0.1 s per call, as in a game paused
  // through its time scale.
  for (int i = 0; i < 5; ++i) engine.Tick(0, 0.1f);
  EXPECT_NEAR(value, 5.f, 1e-5);
  EXPECT_EQ(other, 0.f);
}

TEST_F(TweenTest, PauseAndPlay) {
  Tween t = Value(10, 1);
  Frames(2);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  Frames(5);
  EXPECT_NEAR(value, 2.f, 1e-5);
  t.Play();
  // The five paused frames are not caught up: one more frame moves the value from 2 to 3.
  Frames(1);
  EXPECT_NEAR(value, 3.f, 1e-5);
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
  int a = 0, b = 0;
  Value(10, 1, "a").SetTarget(&a);
  Value(10, 1, "a2").SetTarget(&a);
  Value(10, 1, "b").SetTarget(&b);
  EXPECT_TRUE(engine.IsTweening(&a));
  EXPECT_EQ(tween::Kill(&a), 2);
  EXPECT_FALSE(engine.IsTweening(&a));
  EXPECT_EQ(engine.Count(), 1u);
  // A's tweens are already gone, so the completing form finds nothing to count or finish.
  EXPECT_EQ(tween::Kill(&a, true), 0);
  // Completing all: a tween started by a completion callback survives the call.
  tween::Sequence s = tween::NewSequence();
  s.AppendInterval(1).OnComplete([this] { Value(3, 1, "late"); });
  // The count covers tween b and the sequence. The tween created by the sequence's callback is not
  // in it, and it stays in the engine without having started.
  EXPECT_EQ(tween::KillAll(true), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"b start", "b complete"}));
  EXPECT_EQ(engine.Count(), 1u);
  EXPECT_EQ(engine.KillAll(), 1);
  EXPECT_EQ(engine.Count(), 0u);
}

TEST_F(TweenTest, KillInsideItsOwnUpdateStopsAtOnce) {
  // Declared before it is assigned because the callback captures the handle by reference and must
  // reach the finished tween through it.
  Tween t;
  int updates = 0;
  t = Value(10, 1).OnUpdate([&] {
    if (++updates == 3) t.Kill();
  });
  Frames(10);
  EXPECT_EQ(updates, 3);
  EXPECT_NEAR(value, 3.f, 1e-5);
  EXPECT_EQ(log, (std::vector<std::string>{"t start"}));
}

TEST_F(TweenTest, CallbackHoldingItsOwnHandleDoesNotLeak) {
  // The callback owns the holder and the holder keeps the tween's handle. Once the local pointer
  // is dropped, the holder can only go away when the ended tween releases its callback, which the
  // weak pointer reveals.
  auto holder = std::make_shared<Tween>();
  *holder = Value(1, 1).OnComplete([holder] { (void)holder->IsActive(); });
  std::weak_ptr<Tween> weak = holder;
  holder.reset();
  Frames(20);
  EXPECT_TRUE(weak.expired());
}

TEST_F(TweenTest, VectorColorAndIntegerValues) {
  tween::Vector3 pos{1, 2, 3};
  tween::Color color{0, 0, 0, 1};
  tween::Vector2 size{0, 0};
  tween::To([&] { return pos; }, [&](tween::Vector3 v) { pos = v; }, tween::Vector3{3, 2, 1}, 1)
      .SetEase(Ease::Linear);
  tween::To([&] { return color; }, [&](tween::Color c) { color = c; }, tween::Color{1, 0.5f, 0, 0},
            1)
      .SetEase(Ease::Linear);
  tween::To([&] { return size; }, [&](tween::Vector2 v) { size = v; }, tween::Vector2{4, 8}, 1)
      .SetEase(Ease::Linear);
  Frames(5);
  EXPECT_NEAR(pos.x, 2, 1e-5);
  EXPECT_NEAR(pos.z, 2, 1e-5);
  EXPECT_NEAR(color.r, 0.5f, 1e-5);
  EXPECT_NEAR(color.a, 0.5f, 1e-5);
  EXPECT_NEAR(size.y, 4, 1e-5);
  Frames(5);
  EXPECT_EQ(pos, (tween::Vector3{3, 2, 1}));
  EXPECT_EQ(color, (tween::Color{1, 0.5f, 0, 0}));
}

TEST_F(TweenTest, IntegerValuesRoundHalvesToEven) {
  int32_t count = 0;
  std::vector<int32_t> counts;
  tween::ToInt([&] { return count; },
               [&](int32_t v) {
                 count = v;
                 counts.push_back(v);
               },
               8, 1)
      .SetEase(Ease::Linear);
  // 1/16 s is exact in binary, so the halves are true ties and not rounding noise. The setter runs
  // on every frame even if the rounded number is unchanged, hence the three 2s.
  Frames(8, 0.0625f);
  // Exact values 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4: halves go to the even neighbour.
  EXPECT_EQ(counts, (std::vector<int32_t>{0, 1, 2, 2, 2, 3, 4, 4}));
  Frames(8, 0.0625f);
  EXPECT_EQ(count, 8);
}

TEST_F(TweenTest, CustomCurve) {
  Value(10, 1).SetEase([](float t) { return t < 0.5f ? 0.f : 1.f; });
  Frames(4);
  EXPECT_EQ(value, 0.f);
  Frames(2);
  EXPECT_EQ(value, 10.f);
}

TEST_F(TweenTest, ACustomCurveThatComesBackEndsAtItsOwnEndValue) {
  // A rise and fall: the top halfway, back at the start value when the tween completes.
  Value(10, 1).SetEase([](float t) { return t < 0.5f ? 2 * t : 2 - 2 * t; });
  Frames(5);
  EXPECT_FLOAT_EQ(value, 10.f);
  Frames(6);
  // The curve gives 2 - 2 * 1 = 0 at full progress, so completion must write the start value and
  // not force the target of 10.
  EXPECT_FLOAT_EQ(value, 0.f);
}

TEST_F(TweenTest, HandlesOutliveTheEngine) {
  Tween t;
  {
    // Uses the member function, so this tween belongs to the inner engine and not to the fixture's
    // current one.
    tween::TweenEngine local;
    t = local.To([this] { return value; }, [this](float v) { value = v; }, 1.f, 1.f);
    local.Tick(0.1f, 0.1f);
  }
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);
  EXPECT_FALSE(Tween());
}

// ---- Sequences ----

TEST_F(TweenTest, SequencePlaysItemsInTimelineOrder) {
  float other = 0;
  tween::Sequence s = tween::NewSequence();
  // On the timeline, a runs from 0 to 1 and the joined tween beside it from 0 to 0.5. The interval
  // lasts until 1.5, where the callback sits, and b runs from 1.5 to 2.5. The inserted callback
  // takes its absolute time and does not move the end.
  s.Append(Value(10, 1, "a"))
      .Join(tween::To([&] { return other; }, [&](float v) { other = v; }, 4.f, 0.5f)
                .SetEase(Ease::Linear)
                .OnComplete([this] { log.push_back("join complete"); }))
      .AppendInterval(0.5f)
      .AppendCallback([this] { log.push_back("callback"); })
      .Append(Value(0, 1, "b"))
      .InsertCallback(0.2f, [this] { log.push_back("at 0.2"); });
  s.OnComplete([this] { log.push_back("sequence complete"); });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Frames(5);
  EXPECT_NEAR(value, 5.f, 1e-5);
  EXPECT_EQ(other, 4.f);
  Frames(15);
  // b read its start value when it began, from where a ended, and is half way back.
  EXPECT_NEAR(value, 5.f, 1e-5);
  Frames(5);
  EXPECT_EQ(value, 0.f);
  EXPECT_EQ(
      log, (std::vector<std::string>{"a start", "at 0.2", "join complete", "a complete", "callback",
                                     "b start", "b complete", "sequence complete"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceCrossingSeveralItemsInOneFrameRunsThemInOrder) {
  tween::Sequence s = tween::NewSequence();
  s.Append(Value(1, 0.1f, "a")).AppendCallback([this] { log.push_back("cb"); });
  s.Append(Value(2, 0.1f, "b"));
  // One step of 1 s crosses the whole 0.2 s timeline, yet each item must still start and complete
  // before the next one begins.
  Frames(1, 1.f);
  EXPECT_EQ(value, 2.f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"a start", "a complete", "cb", "b start", "b complete"}));
}

TEST_F(TweenTest, SequenceRestartLoopsRewindAndReplay) {
  tween::Sequence s = tween::NewSequence();
  s.Append(Value(10, 1, "a")).AppendCallback([this] { log.push_back("cb"); });
  s.SetLoops(2);
  Frames(15);
  EXPECT_NEAR(value, 5.f, 1e-5);  // the second run starts again from a's start value
  Frames(10);
  EXPECT_EQ(value, 10.f);
  // The child's start callback fires in the first run only, while its completion and the
  // sequence's callback fire in both.
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "a complete", "cb", "a complete", "cb"}));
}

TEST_F(TweenTest, SequenceYoyoPlaysBackwardsWithoutCallbacks) {
  tween::Sequence s = tween::NewSequence();
  s.Append(Value(10, 1, "a")).SetLoops(2, LoopType::Yoyo);
  Frames(15);
  EXPECT_NEAR(value, 5.f, 1e-5);
  Frames(5);
  EXPECT_EQ(value, 0.f);
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "a complete"}));
}

TEST_F(TweenTest, SequenceDelayAndNestedDelays) {
  tween::Sequence s = tween::NewSequence();
  s.Append(Value(10, 1, "a").SetDelay(0.5f)).SetDelay(1);
  // The child's delay is part of the timeline, 0.5 + 1, but the sequence's own delay of 1 s is
  // not.
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  value = 3;
  Frames(10);
  EXPECT_EQ(value, 3.f);
  Frames(5);
  EXPECT_EQ(value, 3.f);
  EXPECT_EQ(log, (std::vector<std::string>{"a start"}));
  // The child begins at 1.5 s and reads 3 then, so half of its run gives 3 + 7 * 0.5 = 6.5.
  Frames(5);
  EXPECT_NEAR(value, 6.5f, 1e-5);
}

TEST_F(TweenTest, NestedTweenIsDrivenOnlyByItsSequence) {
  Tween inner = Value(10, 1, "a");
  tween::Sequence s = tween::NewSequence();
  s.Append(inner);
  // Appending hands the tween over: the engine counts the sequence alone, and a kill through the
  // inner handle no longer has effect.
  EXPECT_EQ(engine.Count(), 1u);
  inner.Kill();  // ignored
  Frames(10);
  EXPECT_EQ(value, 10.f);
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, KillingTheSequenceFromAChildCallbackStopsIt) {
  tween::Sequence s = tween::NewSequence();
  s.Append(Value(1, 0.5f, "a").OnComplete([&] { s.Kill(); }))
      .AppendCallback([this] { log.push_back("cb"); })
      .Append(Value(2, 0.5f, "b"));
  Frames(20);
  EXPECT_EQ(value, 1.f);
  // a's completion callback was replaced by the kill; nothing after it ran.
  EXPECT_EQ(log, (std::vector<std::string>{"a start"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, CompletingASequenceRunsEverythingLeft) {
  tween::Sequence s = tween::NewSequence();
  s.Append(Value(1, 1, "a")).AppendCallback([this] { log.push_back("cb"); });
  s.Append(Value(2, 1, "b")).OnComplete([this] { log.push_back("seq"); });
  Frames(3);
  s.Kill(true);
  EXPECT_EQ(value, 2.f);
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "a complete", "cb", "b start", "b complete",
                                           "seq"}));
}

TEST_F(TweenTest, PrependShiftsTheTimeline) {
  tween::Sequence s = tween::NewSequence();
  // Each prepend pushes back what is already there: p runs from 0 to 0.5, the interval to 1.5 and
  // a to 2.5. After 14 frames, at 1.4 s, a has therefore not started.
  s.Append(Value(10, 1, "a")).PrependInterval(1).Prepend(Value(-5, 0.5f, "p"));
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Frames(5);
  EXPECT_EQ(value, -5.f);
  Frames(9);
  EXPECT_EQ(log, (std::vector<std::string>{"p start", "p complete"}));
  Frames(11);
  EXPECT_EQ(value, 10.f);
}

}  // namespace

// Kill(true) outside a Tick runs callbacks too; what they kill must not be freed under them.
TEST_F(TweenTest, CompletingOutsideATickKeepsEndedTweensUntilTheCallbacksReturn) {
  Tween other = Value(5, 1, "other");
  Tween t = Value(1, 1, "t").OnStepComplete([&] { other.Kill(); });
  Frames(2);
  t.Complete();
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(log.back(), "t complete");
  EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, CompletingASequenceWhoseChildKillsItFromAStepCallbackIsSafe) {
  tween::Sequence s = tween::NewSequence();
  // The step callback fires before the completion callback, so the sequence is killed while it is
  // still completing this child. The child's own completion still runs, but b never starts.
  s.Append(tween::To([this] { return value; }, [this](float v) { value = v; }, 1, 1)
               .OnStepComplete([&] { s.Kill(); })
               .OnComplete([this] { log.push_back("child complete"); }))
      .Append(Value(2, 1, "b"));
  Frames(2);
  s.Kill(true);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(log, (std::vector<std::string>{"child complete"}));
}

// Does without the fixture because the engine must be owned by a pointer that the callback can
// reset. Complete then returns after its engine is gone, so it must not touch the engine once the
// callback has run.
TEST(TweenEngineTeardown, CompletionCallbackMayDestroyTheEngine) {
  auto owned = std::make_unique<tween::TweenEngine>();
  tween::TweenEngine::SetCurrent(owned.get());
  float v = 0;
  Tween t = tween::To([&] { return v; }, [&](float x) { v = x; }, 1, 1).OnComplete([&] {
    owned.reset();
  });
  t.Complete();
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(v, 1.f);
  EXPECT_FALSE(t.IsActive());
}
