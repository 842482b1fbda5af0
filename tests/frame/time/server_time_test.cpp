/*
 * Drives the server clock and the timers built on it through simulated engine frames. The fixture
 * installs the clock in a project container and replaces its server request with one that hands
 * out the promise answer, so a test decides when and how the server replies. Clock() resolves the
 * clock anew on each call, Init sets its time, and each frame moves it on by whole milliseconds.
 * TimerTest adds an initialised clock and a list of timer events, and the expected countdown
 * values follow from 17 ms frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/time/server_time_installer.h"
#include "frame/time/server_time_system.h"
#include "frame/time/timer.h"
#include "frame/utils/tours_utils.h"
#include "platform/engine/test_engine.h"
#include "tests/frame/utils/log_lines.h"

namespace zq {
namespace {

using std::chrono::milliseconds;

constexpr int64_t kT0 = 1700000000000;  // a server timestamp

// The project wiring of the clock, with a server that answers when the test says so.
class ServerTimeTest : public ::testing::Test {
 protected:
  // The container must be published as the project before any test calls Clock(), which resolves
  // through it.
  void SetUp() override {
    auto project = std::make_shared<di::Container>();
    di::Install<ServerTimeInstaller>(*project);
    Containers::SetProject(project);
    // One promise serves every request: it is reset and returned by reference, so fulfilling
    // answer settles the latest request. The lambda captures the fixture, as does the error logger
    // below.
    ServerTimeSystem::SetServerTimeRequest([this]() -> IPromise<int64_t>& {
      ++requests;
      answer.Reset();
      return answer;
    });
    ServerTimeSystem::SetErrorLogger([this](const ZqError& error) { logged.push_back(error); });
  }
  // Locator, containers and both hooks are static state shared between tests. The hooks hold this
  // fixture's address, so they are cleared before it is destroyed.
  void TearDown() override {
    UniqueInstanceLocator::ClearAll();
    UniqueInstanceLocator::UnregisterClassBuilder<IServerTimeSystem>();
    Containers::Reset();
    ServerTimeSystem::SetServerTimeRequest(nullptr);
    ServerTimeSystem::SetErrorLogger(nullptr);
  }

  std::shared_ptr<IServerTimeSystem> Clock() {
    return Containers::Project()->Resolve<IServerTimeSystem>();
  }
  int64_t Now() { return base::ToUnixMillis(Clock()->GetServerTime()); }

  testing_support::LogLines log;
  engine::TestEngine engine;
  Promise<int64_t> answer;
  int requests = 0;
  std::vector<ZqError> logged;
};

TEST_F(ServerTimeTest, AdvancesByTheFrameDeltaRoundedToWholeMilliseconds) {
  struct Case {
    float delta;
    int64_t ms;
  };
  // Rounding happens in each frame, not on the sum: three frames of 16.6 ms give 3 * 17 = 51,
  // while rounding 49.8 once would give 50. A delta of 0.4 ms rounds to 0, so that clock stands
  // still.
  for (const Case& c : {Case{0.0166f, 17}, Case{0.0333f, 33}, Case{1.0f / 60, 17}, Case{0.0005f, 1},
                        Case{0.0004f, 0}, Case{0.25f, 250}}) {
    Clock()->Init(kT0);
    engine.SetFixedDelta(c.delta);
    engine.RunFrames(3);
    EXPECT_EQ(Now() - kT0, 3 * c.ms) << c.delta;
  }
  // A second Init only resets the clock: still one registration.
  EXPECT_EQ(UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>()->UpdateCount(), 1u);
}

TEST_F(ServerTimeTest, FocusRegainedAddsTheBackgroundTimeThenResynchronises) {
  Clock()->Init(kT0);
  engine.RunFrames(2);
  // Taken after two frames, so the difference below holds only the time spent in the background.
  const int64_t before = Now();
  std::optional<int64_t> synced;
  engine.LoseFocus();
  engine.RegainFocus(60.0);
  EXPECT_NEAR(static_cast<double>(Now() - before), 60000.0, 2.0);
  // Regaining focus sent this request by itself; the test has not asked for a synchronisation yet.
  ASSERT_EQ(requests, 1);

  Clock()->SynchWithServerTime();  // a caller registering right away
  ASSERT_EQ(requests, 2);
  Clock()->SynchWithServerTime().OnSuccess(
      [&](const base::TimePoint& t) { synced = base::ToUnixMillis(t); });
  answer.Fulfill(kT0 + 5000000);
  // The callback and the clock both take the server's value, replacing the time estimated from the
  // background stay.
  EXPECT_EQ(synced, kT0 + 5000000);
  EXPECT_EQ(Now(), kT0 + 5000000);

  // The promise was reset: a late registration waits for the next synchronisation.
  bool late = false;
  Clock()->SynchWithServerTime().OnSuccess([&](const base::TimePoint&) { late = true; });
  EXPECT_FALSE(late);
  answer.Fulfill(kT0 + 6000000);
  EXPECT_TRUE(late);
  engine.Step();
  // The clock continues from the last answer, with one 17 ms frame on top.
  EXPECT_EQ(Now(), kT0 + 6000000 + 17);
}

TEST_F(ServerTimeTest, FailedSynchronisationIsLoggedReportedAndTheClockRunsOn) {
  Clock()->Init(kT0);
  std::optional<ZqError> failed;
  Clock()->SynchWithServerTime().OnFail([&](const ZqError& e) { failed = e; });
  const ZqError error(ZqErrorCode::ExecuteCloudScriptError, "GetServerTime failed");
  answer.ReportFail(error);
  EXPECT_EQ(failed, error);
  // Exactly one log entry: the error goes to the logger once and to the caller's OnFail as well.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], error);
  engine.Step();
  // The failure left the time untouched, so the frame counts on from kT0.
  EXPECT_EQ(Now(), kT0 + 17);
}

TEST_F(ServerTimeTest, AnswerAfterARestartIsDroppedAndTheNewClockIsHandedOut) {
  auto first = Clock();
  first->Init(kT0);
  first->SynchWithServerTime();
  // The test's own reference has to go first, or it would keep the old clock alive through
  // ClearAll.
  first.reset();
  UniqueInstanceLocator::ClearAll();  // the restart: the old clock goes
  answer.Fulfill(kT0 + 1);            // its late answer touches nothing

  auto second = Clock();
  // The container must hand out the instance now registered in the locator, not one remembered
  // from before the restart.
  EXPECT_EQ(second, UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>());
  second->Init(kT0 + 100);
  engine.Step();
  // 100 from Init plus one 17 ms frame; the late answer of kT0 + 1 left no trace.
  EXPECT_EQ(Now(), kT0 + 117);
}

TEST_F(ServerTimeTest, DefaultErrorLoggerLogsTheError) {
  ServerTimeSystem::DefaultErrorLogger(ZqError(ZqErrorCode::Unknown, "boom"));
  EXPECT_TRUE(log.ContainsAt(ELogUtilType::Error, "boom"));
}

class TimerTest : public ServerTimeTest {
 protected:
  // The base set-up comes first because Clock() needs the project container it publishes.
  void SetUp() override {
    ServerTimeTest::SetUp();
    Clock()->Init(kT0);
  }
  std::vector<std::string> events;
  // Journals each update as the milliseconds left and the end as "ended", so one list shows both
  // values and order.
  void Listen(Timer& timer) {
    timer.OnUpdated.Add(
        [this](milliseconds left) { events.push_back(std::to_string(left.count())); });
    timer.OnEnded.Add([this] { events.push_back("ended"); });
  }
};

TEST_F(TimerTest, TimerInThePastEndsInItsFirstFrame) {
  // Started 20 s ago with a length of 10 s, so it ended 10 s ago. The time left is reported as 0
  // rather than a negative number, and the update comes before the end.
  Timer timer(kT0 - 20000, 10);
  Listen(timer);
  engine.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"0", "ended"}));
  EXPECT_FALSE(timer.IsRunning());
  // A listener added after the end is not called retroactively, and the stopped timer sends
  // nothing in later frames.
  timer.OnEnded.Add([this] { events.push_back("late"); });
  engine.RunFrames(3);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(TimerTest, FiresOnTheFirstFrameAtOrPastItsEnd) {
  // 400 ms left, the clock moves 17 ms a frame: frame 23 still reports 9 ms, frame 24 ends.
  Timer timer(kT0 - 9600, 10);
  Listen(timer);
  engine.RunFrames(23);
  ASSERT_EQ(events.size(), 23u);
  // 400 - 17 = 383 after one frame and 400 - 23 * 17 = 9 after 23. Frame 24 would reach -8, which
  // is reported as 0.
  EXPECT_EQ(events.front(), "383");
  EXPECT_EQ(events.back(), "9");
  engine.Step();
  EXPECT_EQ(events.size(), 25u);
  EXPECT_EQ(events[23], "0");
  EXPECT_EQ(events[24], "ended");
}

TEST_F(TimerTest, InitOnARunningTimerMovesItsEndAndKeepsListeners) {
  Timer timer(base::FromUnixMillis(kT0), 1);
  Listen(timer);
  auto* callbacks = UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>();
  // This count already includes the timer's own update registration, so an unchanged count after
  // Init means it did not register twice.
  const size_t count = callbacks->UpdateCount();
  timer.Init(base::FromUnixMillis(kT0), 5);
  EXPECT_EQ(callbacks->UpdateCount(), count);
  engine.Step();
  // 5000 - 17 = 4983, from the new length; the old 1 s would have left 983.
  EXPECT_EQ(events, (std::vector<std::string>{"4983"}));
  timer.Clear();
  EXPECT_EQ(callbacks->UpdateCount(), count - 1);
  engine.Step();
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(TimerTest, ListenersMayDestroyOrRestartTheTimer) {
  auto doomed = std::make_unique<Timer>(kT0 - 1000, 0);
  // The listener destroys the timer that is calling it, so the timer must not touch its own
  // members once this callback returns.
  doomed->OnUpdated.Add([&](milliseconds) { doomed.reset(); });
  engine.Step();
  EXPECT_EQ(doomed, nullptr);

  Timer again(kT0 - 1000, 0);
  // Restarting from inside OnEnded has to win: the ending timer must not mark itself stopped
  // afterwards, nor drop its listeners.
  again.OnEnded.Add([&] { again.Init(base::FromUnixMillis(Now()), 60); });
  engine.Step();
  EXPECT_TRUE(again.IsRunning());
  EXPECT_EQ(again.OnEnded.Count(), 1u);
}

TEST_F(TimerTest, ExtremeServerValuesDoNotOverflow) {
  // Adding this length to this start exceeds int64_t. A sum that wrapped round would lie in the
  // past and end the timer in its first frame.
  Timer far(std::numeric_limits<int64_t>::max() - 5, std::numeric_limits<int32_t>::max());
  Listen(far);
  engine.Step();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0], "ended");
}

TEST_F(TimerTest, TourEndTimeOnTheApplicationClock) {
  // A tour that ended 10 s ago, 100 s after start-up: 90.
  const base::TimePoint now = base::FromUnixMillis(kT0);
  EXPECT_DOUBLE_EQ(ToursUtils::CalculateEndTimeInApplicationTime(kT0 - 3600000, 3590, now, 100.0),
                   90.0);
  // The end lies 60 s ahead and the application has run for 0.5 s, hence 60.5.
  EXPECT_DOUBLE_EQ(ToursUtils::CalculateEndTimeInApplicationTime(kT0, 60, now, 0.5), 60.5);
  // With the project's clock and the engine's real time.
  engine.RunFor(1.0);
  // Seconds left on the server clock plus the engine's running time; the clock's advance is
  // subtracted because it rounds each frame and can drift from real time.
  const double expected = 30.0 - (Now() - kT0) / 1000.0 + engine.RealtimeSinceStartup();
  EXPECT_NEAR(ToursUtils::CalculateEndTimeInApplicationTime(kT0, 30), expected, 1e-6);
  EXPECT_TRUE(std::isfinite(ToursUtils::CalculateEndTimeInApplicationTime(
      std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max())));
}

}  // namespace
}  // namespace zq
