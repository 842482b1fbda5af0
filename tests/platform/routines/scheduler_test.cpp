/*
 * Drives a coroutine scheduler by hand: the tests start routines, call Tick with chosen scaled and
 * unscaled deltas, then compare frame numbers, log entries and destruction flags. Start runs a
 * routine as far as its first wait; its later steps run inside Tick, in start order. The fixture's
 * Frames moves the counter before ticking, so a routine that reads the counter notes the tick that
 * resumed it. Routines report through pointers or captured references, and a Sentinel local tells
 * when a frame is destroyed. Handles serve to kill a routine, query it or wait for it.
 */
#include "platform/routines/scheduler.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using routines::Handle;
using routines::Routine;
using routines::Scheduler;

// Sets a flag when destroyed: shows when a routine's frame goes away.
struct Sentinel {
  bool* destroyed;
  ~Sentinel() { *destroyed = true; }
};

class SchedulerTest : public ::testing::Test {
 protected:
  // Passes the same delta as scaled and unscaled time. The counter goes up before Tick, so a
  // routine resumed by the first call reads 1, not 0.
  void Frames(int n, float dt = 1 / 60.f) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      s.Tick(dt, dt);
    }
  }
  Scheduler s;
  int frame = 0;
  std::vector<std::string> log;
};

// Writes resumedAt only after the wait, so a start value of -1 means "still waiting". The frame is
// passed by pointer because its value must be read on resumption, not when the routine is created.
Routine WaitThenMark(float seconds, bool realtime, const int* frame, int* resumedAt) {
  if (realtime) {
    co_await routines::WaitSecondsRealtime(seconds);
  } else {
    co_await routines::WaitSeconds(seconds);
  }
  *resumedAt = *frame;
}

struct WaitCase {
  float delta;
  float seconds;
  int frame;  // first frame whose accumulated deltas reach the wait
};

class WaitSecondsTest : public ::testing::TestWithParam<WaitCase> {};

// 1/60 f and 1/30 f round up, 0.02 f and 0.1 f... the float deltas are never exact: the wait
// must still end on the frame where the exact sum would reach it, neither earlier nor later.
TEST_P(WaitSecondsTest, ResumesOnFirstFrameReachingTheWait) {
  const WaitCase c = GetParam();
  for (bool realtime : {false, true}) {
    Scheduler s;
    int frame = 0, resumedAt = -1;
    s.Start(WaitThenMark(c.seconds, realtime, &frame, &resumedAt));
    // Runs five ticks past the expected frame, so a late resumption shows up as a wrong frame
    // number instead of as -1.
    for (frame = 1; frame <= c.frame + 5; ++frame) {
      s.Tick(c.delta, c.delta);
      // Catches an early end while it can still be told apart. With an expected frame of 1 this
      // check does not run, since the loop starts at 1.
      if (frame == c.frame - 1) {
        EXPECT_EQ(resumedAt, -1) << "resumed early";
      }
    }
    EXPECT_EQ(resumedAt, c.frame) << "delta " << c.delta << " realtime " << realtime;
    EXPECT_EQ(s.Count(), 0u);
  }
}

// With 0.3 per tick, three ticks give 0.9 and the fourth 1.2, so a 1 s wait ends on frame 4. Three
// times the float 0.1 is about 0.3000000045, just under the float 0.3 at about 0.3000000119, yet
// frame 3 is expected. A 0 s wait still takes one tick.
INSTANTIATE_TEST_SUITE_P(Deltas, WaitSecondsTest,
                         ::testing::Values(WaitCase{1 / 60.f, 4, 240}, WaitCase{0.02f, 4, 200},
                                           WaitCase{0.1f, 4, 40}, WaitCase{1 / 30.f, 4, 120},
                                           WaitCase{0.1f, 0.3f, 3}, WaitCase{1 / 60.f, 0.2f, 12},
                                           WaitCase{0.25f, 1, 4}, WaitCase{0.3f, 1, 4},
                                           WaitCase{1 / 60.f, 0, 1}));

// Ten ticks of 0.1 unscaled seconds end the realtime wait on frame 10 while the scaled sum stays
// 0. Five ticks of 0.2 scaled seconds then end the other one on frame 15.
TEST_F(SchedulerTest, ScaledAndUnscaledWaitsUseTheirOwnDelta) {
  int scaledAt = -1, unscaledAt = -1;
  s.Start(WaitThenMark(1, false, &frame, &scaledAt));
  s.Start(WaitThenMark(1, true, &frame, &unscaledAt));
  for (int i = 0; i < 10; ++i) {
    ++frame;
    s.Tick(0.f, 0.1f);  // game paused: scaled time stands still
  }
  EXPECT_EQ(unscaledAt, 10);
  EXPECT_EQ(scaledAt, -1);
  for (int i = 0; i < 5; ++i) {
    ++frame;
    s.Tick(0.2f, 0.f);
  }
  EXPECT_EQ(scaledAt, 15);
}

// The routine starts after frame 10 and needs 30 ticks of 1/60 s, hence frame 40. Counting the
// delta of the tick before Start would give 39.
TEST_F(SchedulerTest, TimeOnlyCountsFromTheTickAfterTheWaitBegan) {
  int resumedAt = -1;
  Frames(10);
  s.Start(WaitThenMark(0.5f, false, &frame, &resumedAt));
  Frames(40);
  EXPECT_EQ(resumedAt, 40);
}

// Logs the first step inside Start, one more on each resumption, and the end mark on the
// resumption after the last step. With 0 steps it ends inside Start without suspending. The name
// is taken by value so that it lives in the coroutine frame; a reference to the caller's temporary
// would dangle after the first wait.
Routine Steps(std::vector<std::string>* log, std::string name, int steps) {
  for (int i = 0; i < steps; ++i) {
    log->push_back(name + std::to_string(i));
    co_await routines::NextFrame();
  }
  log->push_back(name + " end");
}

TEST_F(SchedulerTest, StartRunsToFirstWaitThenOneStepPerFrameInStartOrder) {
  Handle a = s.Start(Steps(&log, "a", 2));
  Handle b = s.Start(Steps(&log, "b", 1));
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
  EXPECT_TRUE(s.IsRunning(a));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b end"}));
  EXPECT_FALSE(s.IsRunning(b));
  Frames(1);
  EXPECT_EQ(log.back(), "a end");
  EXPECT_FALSE(s.IsRunning(a));
  EXPECT_EQ(s.Count(), 0u);
}

// The child's first step runs nested in the parent's step, so "child0" comes before "parent end".
// If the Tick in progress also served the child's wait, "child end" would already appear in frame
// 1.
TEST_F(SchedulerTest, RoutineStartedDuringTickWaitsFromNextTick) {
  auto starter = [](Scheduler* s, std::vector<std::string>* log) -> Routine {
    co_await routines::NextFrame();
    s->Start(Steps(log, "child", 1));
    log->push_back("parent end");
  };
  s.Start(starter(&s, &log));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"child0", "parent end"}));
  Frames(1);
  EXPECT_EQ(log.back(), "child end");
}

// The Sentinel lives in this nested frame, so its flag tells when the awaited routine is
// destroyed, separately from the outer one.
Routine Inner(std::vector<std::string>* log, bool* innerDestroyed) {
  Sentinel sentinel{innerDestroyed};
  log->push_back("inner start");
  co_await routines::WaitSeconds(0.1f);
  log->push_back("inner end");
}

Routine Outer(std::vector<std::string>* log, bool* innerDestroyed) {
  log->push_back("outer start");
  co_await Inner(log, innerDestroyed);
  log->push_back("outer after inner");
  co_await routines::NextFrame();
  log->push_back("outer end");
}

// Six ticks of 1/60 s make up the inner 0.1 s wait. The outer routine goes on in that same tick,
// so the nesting costs no extra frame, and the inner frame is already gone while the outer one
// waits again.
TEST_F(SchedulerTest, AwaitingARoutineRunsItToItsEndFirst) {
  bool innerDestroyed = false;
  s.Start(Outer(&log, &innerDestroyed));
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
  Frames(6, 1 / 60.f);
  EXPECT_EQ(log.back(), "outer after inner");
  EXPECT_TRUE(innerDestroyed);
  Frames(1);
  EXPECT_EQ(log.back(), "outer end");
}

// The second Kill returns false because the handle no longer names a live routine. The 20 ticks,
// about 0.33 s, go well past the inner 0.1 s wait and would expose a routine that still resumed.
TEST_F(SchedulerTest, KillingOuterRoutineDestroysTheAwaitedOneAtOnce) {
  bool innerDestroyed = false;
  Handle h = s.Start(Outer(&log, &innerDestroyed));
  EXPECT_TRUE(s.Kill(h));
  EXPECT_TRUE(innerDestroyed);
  EXPECT_FALSE(s.Kill(h));
  Frames(20);
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
}

// Has no end of its own, so its Sentinel fires only when something destroys the frame. The count
// includes the step made inside Start.
Routine Guarded(bool* destroyed, int* steps) {
  Sentinel sentinel{destroyed};
  while (true) {
    ++*steps;
    co_await routines::NextFrame();
  }
}

// One step inside Start plus three ticks make 4; the count must stay there after Kill.
TEST_F(SchedulerTest, KillDestroysLocalsBeforeReturning) {
  bool destroyed = false;
  int steps = 0;
  Handle h = s.Start(Guarded(&destroyed, &steps));
  Frames(3);
  EXPECT_EQ(steps, 4);
  s.Kill(h);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(s.IsRunning(h));
  Frames(3);
  EXPECT_EQ(steps, 4);
}

TEST_F(SchedulerTest, KillFromAnotherRoutineDestroysAtOnceAndSkipsItsTurn) {
  bool destroyed = false, seenDestroyed = false;
  int steps = 0;
  Handle victim;
  // Captures victim by reference because the handle is assigned only after this routine has
  // started. The wait below puts off the read until the first Tick.
  auto killer = [&]() -> Routine {
    co_await routines::NextFrame();
    s.Kill(victim);
    seenDestroyed = destroyed;
  };
  s.Start(killer());
  victim = s.Start(Guarded(&destroyed, &steps));  // started after: its turn comes later
  Frames(1);
  EXPECT_TRUE(seenDestroyed);
  EXPECT_EQ(steps, 1);  // only the first step, inside Start
  EXPECT_EQ(s.Count(), 0u);
}

// A running frame cannot be destroyed under its own step, so Kill only marks it and the frame goes
// when the step reaches its next wait. destroyedAtKill starts as true, so finding it false also
// proves that the line after Kill ran.
TEST_F(SchedulerTest, SelfKillEndsAtTheNextWaitWithinTheSameStep) {
  bool destroyed = false, destroyedAtKill = true;
  int after = 0;
  Handle self;
  auto suicidal = [&]() -> Routine {
    Sentinel sentinel{&destroyed};
    // Lets Start return and self be assigned; without this wait, Kill would get a handle that is
    // still empty.
    co_await routines::NextFrame();
    s.Kill(self);
    destroyedAtKill = destroyed;
    ++after;  // the rest of this step still runs safely
    co_await routines::NextFrame();
    ++after;  // never reached
  };
  self = s.Start(suicidal());
  Frames(1);
  EXPECT_FALSE(destroyedAtKill);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(s.IsRunning(self));
  Frames(2);
  EXPECT_EQ(after, 1);
}

// Covers a routine whose turn has passed, the caller itself and one whose turn is still to come;
// all three frames must be gone when Tick returns.
TEST_F(SchedulerTest, KillAllFromInsideARoutine) {
  bool d1 = false, d2 = false, d3 = false;
  int steps = 0;
  auto all = [&]() -> Routine {
    Sentinel sentinel{&d2};
    co_await routines::NextFrame();
    s.KillAll();
    // Without a second wait the caller would simply finish, and its flag would say nothing about
    // KillAll.
    co_await routines::NextFrame();
  };
  s.Start(Guarded(&d1, &steps));
  s.Start(all());
  s.Start(Guarded(&d3, &steps));
  Frames(1);
  EXPECT_TRUE(d1 && d2 && d3);
  EXPECT_EQ(s.Count(), 0u);
}

TEST_F(SchedulerTest, DestroyingTheSchedulerDestroysItsRoutines) {
  bool destroyed = false;
  int steps = 0;
  {
    Scheduler local;
    local.Start(Guarded(&destroyed, &steps));
  }
  EXPECT_TRUE(destroyed);
}

// The OnExit destructor calls Start while the scheduler is being destroyed. Start must give an
// empty handle and must not run the first step, which would log "late0". The log is declared
// outside the inner scope, so it outlives the scheduler.
TEST_F(SchedulerTest, RoutineStartedByADestructorDuringSchedulerDestructionNeverRuns) {
  bool destroyed = false;
  std::vector<std::string> late;
  struct OnExit {
    Scheduler* s;
    std::vector<std::string>* log;
    ~OnExit() { EXPECT_FALSE(s->Start(Steps(log, "late", 1))); }
  };
  {
    Scheduler local;
    auto r = [&]() -> Routine {
      Sentinel sentinel{&destroyed};
      OnExit onExit{&local, &late};
      co_await routines::NextFrame();
    };
    local.Start(r());
  }
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(late.empty());
}

// Killing h destroys its frame, whose OnExit calls back into the same scheduler before Kill
// returns. Here Start still works, unlike during scheduler destruction: the routine with 0 steps
// logs "late end" and ends at once. The 100 s wait keeps r suspended until the Kill.
TEST_F(SchedulerTest, LocalDestructorMayStartAndKillRoutines) {
  bool otherDestroyed = false;
  int steps = 0;
  Handle other = s.Start(Guarded(&otherDestroyed, &steps));
  struct OnExit {
    Scheduler* s;
    Handle other;
    std::vector<std::string>* log;
    ~OnExit() {
      s->Kill(other);
      s->Start(Steps(log, "late", 0));
    }
  };
  auto r = [&]() -> Routine {
    OnExit onExit{&s, other, &log};
    co_await routines::WaitSeconds(100);
  };
  Handle h = s.Start(r());
  s.Kill(h);
  EXPECT_TRUE(otherDestroyed);
  EXPECT_EQ(log, (std::vector<std::string>{"late end"}));
  EXPECT_EQ(s.Count(), 0u);
}

// The flag stays true for frames 1 to 3 and is cleared before frame 4, which ends the first
// WaitWhile. The second one then holds through frames 5 and 6 and ends on frame 7, once the flag
// is set again.
TEST_F(SchedulerTest, WaitUntilAndWhileCheckAtOnceThenEveryTick) {
  bool flag = true;
  auto r = [&]() -> Routine {
    auto isSet = [&] { return flag; };
    co_await routines::WaitUntil(isSet);  // already true: no suspension
    log.push_back("until passed");
    co_await routines::WaitWhile(isSet);
    log.push_back("while passed at " + std::to_string(frame));
    auto isClear = [&] { return !flag; };
    co_await routines::WaitWhile(isClear);
    log.push_back("second while at " + std::to_string(frame));
  };
  s.Start(r());
  EXPECT_EQ(log, (std::vector<std::string>{"until passed"}));
  Frames(3);
  flag = false;
  Frames(1);
  EXPECT_EQ(log.back(), "while passed at 4");
  Frames(2);
  flag = true;
  Frames(1);
  EXPECT_EQ(log.back(), "second while at 7");
}

TEST_F(SchedulerTest, PredicateThatKillsItsOwnRoutineIsSafe) {
  // armedAtOnce: the predicate kills when first checked, inside the routine's step, so the step
  // goes on to the next wait. Otherwise it kills when the Tick checks it: no step runs again.
  for (bool armedAtOnce : {true, false}) {
    bool destroyed = false, armed = armedAtOnce;
    int resumed = 0;
    Handle self;
    auto r = [&]() -> Routine {
      Sentinel sentinel{&destroyed};
      auto killMe = [&] {
        if (armed) s.Kill(self);
        return armed;
      };
      // Gives Start time to return, so that self holds the handle before the predicate uses it.
      co_await routines::NextFrame();
      co_await routines::WaitUntil(killMe);
      ++resumed;
      co_await routines::NextFrame();
      ++resumed;
    };
    self = s.Start(r());
    Frames(1);
    EXPECT_EQ(destroyed, armedAtOnce);
    armed = true;
    Frames(2);
    EXPECT_TRUE(destroyed);
    // Armed at once, the predicate returns true in frame 1, so the step goes on and resumed
    // becomes 1 before the next wait ends the routine. Armed later, it also returns true, but the
    // routine is already killed and resumed stays 0.
    EXPECT_EQ(resumed, armedAtOnce ? 1 : 0);
    EXPECT_FALSE(s.IsRunning(self));
  }
}

TEST_F(SchedulerTest, WaitForAnotherRoutine) {
  Handle worker = s.Start(Steps(&log, "w", 3));
  auto waiter = [&]() -> Routine {
    co_await routines::WaitFor(worker);
    log.push_back("waiter");
    co_await routines::WaitFor(worker);  // already ended: no wait
    // An empty handle counts as ended, like the finished worker above. If either wait suspended,
    // "waiter end" would need a fourth frame.
    co_await routines::WaitFor(Handle());
    log.push_back("waiter end");
  };
  s.Start(waiter());
  Frames(3);
  // The worker ends during frame 3; the waiter, started after it, sees that in the same Tick.
  EXPECT_EQ(log, (std::vector<std::string>{"w0", "w1", "w2", "w end", "waiter", "waiter end"}));
}

// At 1/60 s per tick, 0.5 s is reached on tick 30 and not on tick 29. The cancelled call would add
// 100, so its firing could not be mistaken for the other one.
TEST_F(SchedulerTest, DelayedCallAndItsCancellation) {
  int called = 0;
  s.DelayedCall(0.5f, [&] { ++called; });
  Handle cancelled = s.DelayedCall(
      0.5f, [&] { called += 100; }, true);
  s.Kill(cancelled);
  Frames(29);
  EXPECT_EQ(called, 0);
  Frames(1);
  EXPECT_EQ(called, 1);
}

TEST_F(SchedulerTest, CurrentAndDeltas) {
  Scheduler::SetCurrent(&s);
  EXPECT_EQ(Scheduler::Current(), &s);
  // The free function names no scheduler and goes to the current one. With 0 steps the routine
  // ends inside the call, so no Tick is needed to see its log entry.
  routines::Start(Steps(&log, "c", 0));
  EXPECT_EQ(log.back(), "c end");
  s.Tick(0.5f, 0.25f);
  EXPECT_EQ(s.DeltaTime(), 0.5f);
  EXPECT_EQ(s.UnscaledDeltaTime(), 0.25f);
  // The current scheduler is static state that outlives the fixture, so it must be cleared before
  // s is destroyed.
  Scheduler::SetCurrent(nullptr);
}

TEST_F(SchedulerTest, EmptyRoutineGivesEmptyHandle) {
  EXPECT_FALSE(s.Start(Routine()));
  EXPECT_FALSE(s.Kill(Handle()));
}

// A routine that must never step once its owner is gone: it writes through the owner.
struct Owned {
  int steps = 0;
};

// The raw pointer does not keep Owned alive. The caller must either pass the owner to Start or
// keep the object alive for as long as the routine can step.
Routine StepOwned(Owned* owned, bool* destroyed) {
  Sentinel sentinel{destroyed};
  for (;;) {
    co_await routines::WaitSeconds(0.5f);
    ++owned->steps;
  }
}

TEST_F(SchedulerTest, RoutineDiesWithItsOwnerBeforeItsNextStep) {
  auto owner = std::make_shared<Owned>();
  bool destroyed = false;
  // The scheduler may not share ownership: the reset below has to expire the object although the
  // routine is still registered.
  Handle h = s.Start(StepOwned(owner.get(), &destroyed), owner);
  Frames(30);  // 0.5 s
  EXPECT_EQ(owner->steps, 1);
  Frames(10);
  Owned* stale = owner.get();
  owner.reset();  // mid-wait
  // At once it counts as ended; its frame goes on the next Tick, before it would step.
  EXPECT_FALSE(s.IsRunning(h));
  EXPECT_EQ(s.Count(), 0u);
  EXPECT_FALSE(destroyed);
  Frames(1);
  EXPECT_TRUE(destroyed);
  // The next step was due on frame 60, 20 ticks after the reset, so this run goes well past it.
  Frames(60);  // ASan reports any write through `stale`
  (void)stale;
}

TEST_F(SchedulerTest, OwnerIsCheckedBeforeAPredicateRuns) {
  auto owner = std::make_shared<int>(0);
  int* value = owner.get();
  int checks = 0;
  // Captures the raw pointer, since a captured shared_ptr would keep the owner alive and the reset
  // would expire nothing. The one check happens inside Start; a later one would read a freed int.
  auto pred = [value, &checks] {
    ++checks;
    return *value > 0;
  };
  auto wait = [&]() -> Routine { co_await routines::WaitUntil(pred); };
  s.Start(wait(), owner);
  EXPECT_EQ(checks, 1);
  owner.reset();
  Frames(3);
  EXPECT_EQ(checks, 1);
}

TEST_F(SchedulerTest, ExpiredOwnerNeverRunsAndUnownedRoutinesAreUnaffected) {
  // The temporary shared_ptr dies at the end of this statement, so the weak_ptr has expired before
  // Start sees it.
  std::weak_ptr<const void> gone = std::make_shared<int>(0);
  auto held = std::make_shared<int>(0);  // the frame's copy of it shows the frame is gone
  bool ran = false;
  // Calling the lambda creates the frame and copies the argument, but the body waits for Start to
  // run it. That is why ran can stay false while the frame's copy of held must still be released.
  auto routine = [&ran](std::shared_ptr<int>) -> Routine {
    ran = true;
    co_await routines::NextFrame();
  };
  EXPECT_FALSE(s.Start(routine(held), gone));
  EXPECT_FALSE(ran);
  EXPECT_EQ(held.use_count(), 1);
  Owned owned;
  bool destroyed2 = false;
  Handle free = s.Start(StepOwned(&owned, &destroyed2));
  Frames(30);
  EXPECT_TRUE(s.IsRunning(free));
  EXPECT_EQ(owned.steps, 1);
}

// The inner routine is 2 ticks into a 30-tick wait when its owner goes. The next Tick must both
// destroy its frame and resume the waiter, without waiting for the 0.5 s to pass.
TEST_F(SchedulerTest, WaitForSeesARoutineWhoseOwnerExpiredAsEnded) {
  auto owner = std::make_shared<int>(0);
  bool destroyed = false;
  Owned owned;
  Handle inner = s.Start(StepOwned(&owned, &destroyed), owner);
  bool resumed = false;
  auto waiter = [&]() -> Routine {
    co_await routines::WaitFor(inner);
    resumed = true;
  };
  s.Start(waiter());
  Frames(2);
  EXPECT_FALSE(resumed);
  owner.reset();
  Frames(1);
  EXPECT_TRUE(resumed);
  EXPECT_TRUE(destroyed);
}

// A NaN or negative wait would never be reached; it behaves as a 0 s wait.
TEST_F(SchedulerTest, NaNAndNegativeWaitsResumeOnTheNextTick) {
  for (float seconds : {std::numeric_limits<float>::quiet_NaN(), -1.f, 0.f}) {
    for (bool realtime : {false, true}) {
      int resumedAt = -1;
      // The scheduler is shared by all passes, so the counter restarts to make the expected frame
      // 1 each time.
      frame = 0;
      s.Start(WaitThenMark(seconds, realtime, &frame, &resumedAt));
      Frames(3);
      EXPECT_EQ(resumedAt, 1) << seconds << " realtime " << realtime;
    }
  }
}

// Waits first, so the exception leaves the routine inside Tick rather than inside Start.
Routine Throws() {
  co_await routines::NextFrame();
  throw std::runtime_error("boom");
}

TEST(SchedulerDeathTest, ExceptionInARoutineEndsTheProcess) {
  // The "threadsafe" style runs the test binary again for the dying process instead of only
  // forking. EXPECT_DEATH matches "boom" against that process's stderr, so the message must be
  // printed before it ends.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Scheduler s;
        s.Start(Throws());
        s.Tick(0.1f, 0.1f);
      },
      "boom");
}

}  // namespace
