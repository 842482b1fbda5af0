/*
 * Runs local notifications and local push messaging against a hand-stepped engine. Scheduled
 * notifications can be found, listed as due and cancelled by id without a frame passing, whereas
 * push answers arrive through callbacks and events as frames are stepped. A token follows a
 * dependency check that found the service available, and it also needs a sender id.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "base/time.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/notifications/local_device_notifications.h"
#include "platform/sdk/notifications/local_push_messaging.h"

namespace sdk::notifications {
namespace {

TEST(LocalDeviceNotificationsTest, SchedulingAnIdAgainReplacesItAndCancelRemovesIt) {
  engine::TestEngine engine;
  LocalDeviceNotifications device;
  // ShowsAt is later compared exactly with this time plus 60 s, so the clock must read the same
  // here and when the notification is sent; no frame is stepped in between.
  const base::TimePoint now = base::UtcNow();
  device.SendNotification({.Id = 7, .DelaySeconds = 3600, .Title = "a", .Message = "first"});
  device.SendNotification({.Id = 7, .DelaySeconds = 60, .Title = "a", .Message = "second"});
  device.SendNotification({.Id = 8, .DelaySeconds = 10, .Title = "b", .Message = "other"});
  ASSERT_EQ(device.Pending().size(), 2u);
  ASSERT_NE(device.Find(7), nullptr);
  EXPECT_EQ(device.Find(7)->Params.Message, "second");
  EXPECT_EQ(device.Find(7)->ShowsAt, now + std::chrono::seconds(60));
  // Id 8 shows after 10 s and id 7 after 60 s, so asking at 60 s returns both: the limit is
  // inclusive and the earlier one comes first.
  auto due = device.Due(now + std::chrono::seconds(60));
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[0].Params.Id, 8);
  device.CancelNotification(7);
  device.CancelNotification(99);  // nothing pending: no harm
  EXPECT_EQ(device.Find(7), nullptr);
  EXPECT_EQ(device.History().size(), 5u);
}

TEST(LocalPushMessagingTest, IssuesATokenAFrameAfterAnAvailableCheck) {
  engine::TestEngine engine;
  PushSettings settings;
  settings.SenderId = "42";
  LocalPushMessaging push(settings);
  std::vector<std::string> tokens;
  std::optional<DependencyStatus> status;
  push.CheckAndFixDependencies([&](DependencyStatus s) {
    status = s;
    // Subscribing this late still catches the first token, because it is issued one frame after
    // the status arrives.
    push.TokenReceived().Add([&](const std::string& token) { tokens.push_back(token); });
  });
  engine.Step();
  EXPECT_EQ(status, DependencyStatus::Available);
  EXPECT_TRUE(tokens.empty());
  engine.Step();
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_FALSE(tokens[0].empty());
  push.RefreshToken();
  engine.Step();
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_NE(tokens[0], tokens[1]);

  std::vector<std::string> bodies;
  push.MessageReceived().Add([&](const PushMessage& m) { bodies.push_back(m.Body); });
  push.DeliverMessage({.Body = "hello"});
  EXPECT_TRUE(bodies.empty());
  engine.Step();
  EXPECT_EQ(bodies, std::vector<std::string>{"hello"});
}

TEST(LocalPushMessagingTest, NoTokenWhenUnavailableOrWithoutASenderId) {
  engine::TestEngine engine;
  PushSettings settings;
  settings.SenderId = "42";
  LocalPushMessaging unavailable(settings);
  unavailable.SetDependencyStatus(DependencyStatus::UnavailableMissing);
  LocalPushMessaging noSender(PushSettings{});
  int tokens = 0;
  for (LocalPushMessaging* push : {&unavailable, &noSender}) {
    push->TokenReceived().Add([&](const std::string&) { ++tokens; });
    // The callback is empty here, so the check has to cope without one.
    push->CheckAndFixDependencies({});
  }
  // A token would arrive on the second frame, as in the test above; five frames leave room for a
  // late one.
  engine.RunFrames(5);
  EXPECT_EQ(tokens, 0);
}

}  // namespace
}  // namespace sdk::notifications
