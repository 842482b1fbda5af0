/*
 * Exercises local event, tracking, crash, attribution and live-ops services that record in memory
 * what they are given, so the tests can read it back. Where a service answers through a callback,
 * the answer comes on the next engine step, and an empty optional shows that it has not come yet.
 * Several recorded events carry a flag with the service's state at the moment of the call, so the
 * order of calls matters. Log captures opened before the services are used check that keys and
 * tokens stay out of the log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/log/log.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/analytics/attribution/local_attribution.h"
#include "platform/sdk/analytics/crashes/local_crash_reporting.h"
#include "platform/sdk/analytics/events/local_event_log.h"
#include "platform/sdk/analytics/liveops/local_live_ops.h"
#include "platform/sdk/analytics/tracking/local_event_tracking.h"

namespace sdk {
namespace {

// Searches every captured line for the whole string and prints the line on a match. An empty
// capture passes too, so this does not prove that anything was logged.
void ExpectNoLineContains(const engine::Log::Capture& capture, const std::string& secret) {
  for (const auto& line : capture.Lines()) {
    EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
  }
}

TEST(LocalEventLogTest, AnswersTheDependencyCheckNextFrameAndRecordsEvents) {
  engine::TestEngine engine;
  analytics::LocalEventLog log;
  log.SetDependencyStatus(DependencyStatus::UnavailableOther);
  std::optional<DependencyStatus> answer;
  log.CheckAndFixDependencies([&](DependencyStatus s) { answer = s; });
  EXPECT_FALSE(answer);
  engine.Step();
  EXPECT_EQ(answer, DependencyStatus::UnavailableOther);

  // Recorded although collection is still off. Turning collection on later does not change the
  // flag of an entry already made.
  log.LogEvent("login", {analytics::Parameter::Text("UserId", "p1")});
  log.SetAnalyticsCollectionEnabled(true);
  log.LogEvent("player_reach_to_level", {analytics::Parameter::Integer("NewLevel", 7)});
  ASSERT_EQ(log.Events().size(), 2u);
  EXPECT_FALSE(log.Events()[0].CollectionEnabled);
  EXPECT_TRUE(log.Events()[1].CollectionEnabled);
  EXPECT_EQ(log.Events()[1].Parameters[0], analytics::Parameter::Integer("NewLevel", 7));
}

TEST(LocalEventTrackingTest, EventsAreSentOnlyOnceTheHubRuns) {
  engine::TestEngine engine;
  crashes::LocalCrashReporting hub;
  // The callable asks the hub at each event instead of taking its state once. It holds a
  // reference, so the hub is declared first and outlives the tracker.
  analytics::LocalEventTracking tracking([&] { return hub.IsStarted(); });
  tracking.TrackEvent("Qrv.early", {});
  ASSERT_TRUE(hub.Start("secret", {crashes::Service::Analytics, crashes::Service::Crashes}));
  tracking.TrackEvent("Qrv.openScreen", {{"Qrv.screenName", "Home"}});
  ASSERT_EQ(tracking.Events().size(), 2u);
  // An event tracked before the start is kept but stays unsent, even after the hub runs.
  EXPECT_FALSE(tracking.Events()[0].Sent);
  EXPECT_TRUE(tracking.Events()[1].Sent);
}

TEST(LocalCrashReportingTest, StartsOnceWithASecretAndReportsErrorsOnlyWhileRunning) {
  engine::TestEngine engine;
  engine::Log::Capture capture;
  crashes::LocalCrashReporting hub;
  EXPECT_FALSE(hub.TrackError("early", {}));
  EXPECT_FALSE(hub.Start("", {crashes::Service::Crashes}));
  EXPECT_TRUE(hub.Start("app-secret-123", {crashes::Service::Crashes}));
  EXPECT_FALSE(hub.Start("app-secret-123", {crashes::Service::Crashes}));
  EXPECT_TRUE(hub.TrackError("boom", {{"where", "init"}}));
  // The early error was refused and not stored, so only "boom" is here.
  ASSERT_EQ(hub.Errors().size(), 1u);
  // Counts refused calls as well: the empty secret, the successful start and the repeated one.
  EXPECT_EQ(hub.StartRequests(), 3);
  ExpectNoLineContains(capture, "app-secret-123");

  hub.SetCrashedInLastSession(true);
  std::optional<bool> crashed;
  hub.HasCrashedInLastSession([&](bool c) { crashed = c; });
  // Tests whether the optional is empty, not the bool inside: the callback must not run inline.
  EXPECT_FALSE(crashed);
  engine.Step();
  EXPECT_EQ(crashed, true);
}

TEST(LocalAttributionTest, InitialisesNextFrameWithTheKeyItWasGiven) {
  engine::TestEngine engine;
  engine::Log::Capture capture;
  attribution::LocalAttribution sdk;
  sdk.SetDeveloperKey("Key4567890123456789012");
  sdk.SetIsDebug(false);
  sdk.SetAppId("com.example.game");
  // Accepted before Init and recorded with AfterInit false; it is neither dropped nor updated
  // later.
  sdk.TrackRichEvent("before", {});
  std::optional<bool> started;
  sdk.Init("Key4567890123456789012", "AttributionCallbacks", [&](bool ok) { started = ok; });
  EXPECT_FALSE(sdk.IsInitialized());
  engine.Step();
  EXPECT_EQ(started, true);
  sdk.TrackRichEvent("af_login", {{"af_customer_user_id", "p1"}});
  ASSERT_EQ(sdk.Events().size(), 2u);
  EXPECT_FALSE(sdk.Events()[0].AfterInit);
  EXPECT_TRUE(sdk.Events()[1].AfterInit);
  EXPECT_EQ(sdk.AppId(), "com.example.game");
  EXPECT_EQ(sdk.CallbackObjectName(), "AttributionCallbacks");

  attribution::LocalAttribution other;
  other.SetDeveloperKey("Key4567890123456789012");
  std::optional<bool> refused;
  // The key given to Init must equal the one set before. A mismatch is also reported on the next
  // frame, as false, and leaves the service uninitialised.
  other.Init("DifferentKey0000000000", "cb", [&](bool ok) { refused = ok; });
  engine.Step();
  EXPECT_EQ(refused, false);
  EXPECT_FALSE(other.IsInitialized());
  ExpectNoLineContains(capture, "Key4567890123456789012");
  ExpectNoLineContains(capture, "DifferentKey0000000000");
}

TEST(LocalLiveOpsTest, StartsOnlyWithAPackageAndAWellFormedToken) {
  engine::Log::Capture capture;
  struct Case {
    liveops::LiveOpsConfiguration config;
    bool starts;
  };
  // A token needs exactly three non-empty parts separated by dots. The refused ones have one part,
  // an empty middle part, or four parts; "a+b.c.d" has three, but the plus sign is outside the
  // URL-safe base64 alphabet. An empty package name is refused even with a good token.
  const Case cases[] = {
      {{"com.example.game", "aGVhZA.Ym9keQ.c2ln"}, true},
      {{"", "aGVhZA.Ym9keQ.c2ln"}, false},
      {{"com.example.game", "not-a-token"}, false},
      {{"com.example.game", "aGVhZA..c2ln"}, false},
      {{"com.example.game", "a.b.c.d"}, false},
      {{"com.example.game", "a+b.c.d"}, false},
  };
  for (const Case& c : cases) {
    liveops::LocalLiveOps sdk;
    sdk.Configure(c.config);
    EXPECT_EQ(sdk.Start(), c.starts) << c.config.AccessToken;
    // Purchases are taken only after a successful Start, so the result follows the same flag.
    EXPECT_EQ(sdk.TrackPurchase({"gems", "t1", "0.99", "EUR", "{}"}), c.starts);
  }
  ExpectNoLineContains(capture, "not-a-token");
  liveops::LocalLiveOps sdk;
  sdk.Configure({"com.example.game", "aGVhZA.Ym9keQ.c2ln"});
  ASSERT_TRUE(sdk.Start());
  // A second Start is refused while the first is in effect.
  EXPECT_FALSE(sdk.Start());
  sdk.SetUserId("p1");
  sdk.SetUserId("p1");
  // Repeated ids are recorded once per call, not merged.
  EXPECT_EQ(sdk.UserIds().size(), 2u);
}

}  // namespace
}  // namespace sdk
