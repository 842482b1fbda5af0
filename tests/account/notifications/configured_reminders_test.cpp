// The configured reminders: when a calendar reminder shows on the local clock, which entries of
// the configuration are kept (a bad one is logged and left out), the manager scheduling each
// reminder once at the times the configuration gives and again from the new start after a
// restart (fake clock), and the shipped asset read from its packed bundle.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "account/notifications/calendar_local_notification.h"
#include "account/notifications/local_notification_manager.h"
#include "account/notifications/local_notifications_config.h"
#include "account/notifications/missed_local_notification.h"
#include "account/notifications/schedule_local_notifications_android.h"
#include "backend/assets/uc_load_asset.h"
#include "backend/transport/web_request_system.h"
#include "frame/localization/localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/utils/streaming_assets_path_helper.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/notifications/local_device_notifications.h"
#include "tests/backend/assets/shipped_bundles.h"
#include "tests/frame/utils/log_lines.h"

namespace zq {
namespace {

using sdk::notifications::LocalDeviceNotifications;

// Checks reminders from their configuration text to the notifications pending on a recorded
// device. The first tests take the parts alone: the calendar arithmetic and the parser. The
// manager tests then feed a text through a loader that answers at once, set a fake UTC clock and
// read the device's pending list and call history. The last fixture reads the shipped bundle over
// the web request system, so its tests run the engine until the reminders appear. Reminders are
// found on the device by the hash of their name, which is what makes a later start replace them
// instead of adding to them.
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;

// A text that does not parse fails the test and yields a default time point, so the caller goes on
// with a known value instead of reading an empty optional.
base::TimePoint At(const char* iso) {
  auto t = base::ParseIso8601(iso);
  EXPECT_TRUE(t) << iso;
  return t.value_or(base::TimePoint{});
}

TEST(CalendarLocalNotificationTest, ShowsOnTheNextGivenWeekdayAfterToday) {
  struct Case {
    const char* name;
    // Counted from Sunday as 0 to Saturday as 6.
    int32_t dayOfWeek;
    // Seconds after midnight of that day, so 10 * 3600 is 10:00.
    int32_t delay;
    // Read as the device's local time, although the text ends in Z.
    const char* localNow;  // 2024-01-01 is a Monday
    int64_t seconds;
  };
  // Today never counts, even when the hour is still ahead: Monday 09:00 to Monday 10:00 gives 7
  // days and 1 hour, not 1 hour. Friday 12:30 to Wednesday 18:00 is 5 days and 5.5 hours. In the
  // last case 1.3 seconds remain until Sunday's midnight and the result is 1.
  const std::vector<Case> cases = {
      {"Monday 10:00, asked Monday 09:00: next week", 1, 10 * 3600, "2024-01-01T09:00:00Z",
       7 * kDay + kHour},
      {"Monday 10:00, asked Sunday 09:00: tomorrow", 1, 10 * 3600, "2023-12-31T09:00:00Z",
       25 * kHour},
      {"tomorrow at midnight, asked at 23:00", 2, 0, "2024-01-01T23:00:00Z", kHour},
      {"Saturday's last second, asked Saturday at midnight", 6, 86399, "2024-01-06T00:00:00Z",
       7 * kDay + 86399},
      {"Wednesday 18:00, asked Friday 12:30", 3, 18 * 3600, "2024-01-05T12:30:00Z",
       5 * kDay + 5 * kHour + 1800},
      {"a part second is cut off", 0, 0, "2024-01-06T23:59:58.700Z", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CalendarLocalNotification reminder("R", "t", "m", c.dayOfWeek, c.delay);
    EXPECT_EQ(reminder.SecondsUntilShown(At(c.localNow)), c.seconds);
  }
}

// One text mixes two good entries with one example of each reason for refusal, so it also shows
// that a bad entry does not stop the ones after it.
TEST(LocalNotificationsConfigTest, KeepsTheGoodRemindersInOrderAndLogsEachBadOne) {
  testing_support::LogLines log;
  // Bounds worth noting: 86400 is one past a day's last second, 86399, weekday 7 is one past
  // Saturday, and 5000000000 does not fit in 32 bits. A text or a fraction is not accepted as a
  // delay. A delay of 0 is valid, as "Away" shows.
  const char* text = R"({"_localNotifications": [
    {"name": "Monday", "kind": "Calendar", "TitleKey": "t", "MessageKey": "m",
     "_dayOfWeek": 1, "_delayInSeconds": 36000},
    {"name": "NoMessage", "kind": "Missed", "TitleKey": "t", "_delayInSeconds": 60},
    {"name": "NoDelay", "kind": "Missed", "TitleKey": "t", "MessageKey": "m"},
    {"name": "NegativeDelay", "kind": "Missed", "TitleKey": "t", "MessageKey": "m",
     "_delayInSeconds": -5},
    {"name": "PastMidnight", "kind": "Calendar", "TitleKey": "t", "MessageKey": "m",
     "_dayOfWeek": 2, "_delayInSeconds": 86400},
    {"name": "Weekday7", "kind": "Calendar", "TitleKey": "t", "MessageKey": "m",
     "_dayOfWeek": 7, "_delayInSeconds": 0},
    {"name": "TextTime", "kind": "Calendar", "TitleKey": "t", "MessageKey": "m",
     "_dayOfWeek": 2, "_delayInSeconds": "10:00"},
    {"name": "FractionalDelay", "kind": "Missed", "TitleKey": "t", "MessageKey": "m",
     "_delayInSeconds": 1.5},
    {"name": "HugeDelay", "kind": "Missed", "TitleKey": "t", "MessageKey": "m",
     "_delayInSeconds": 5000000000},
    {"name": "Weekly", "kind": "Sometimes", "TitleKey": "t", "MessageKey": "m"},
    {"kind": "Missed", "TitleKey": "t", "MessageKey": "m", "_delayInSeconds": 1},
    "Missed",
    {"name": "Monday", "kind": "Missed", "TitleKey": "t", "MessageKey": "m",
     "_delayInSeconds": 1},
    {"name": "Away", "kind": "Missed", "TitleKey": "t", "MessageKey": "m2",
     "_delayInSeconds": 0}
  ]})";
  std::string error;
  auto config = LocalNotificationsConfig::FromJson(text, &error);
  ASSERT_TRUE(config) << error;
  std::vector<std::string> kept;
  for (const auto& reminder : config->GetLocalNotificationsData()) kept.push_back(reminder->Name());
  // Of the two entries named "Monday" the first is kept. A name has to be unique because the
  // notification's id is made from it.
  EXPECT_EQ(kept, (std::vector<std::string>{"Monday", "Away"}));
  // The cast also proves which "Monday" was kept: the later one is of the Missed kind.
  auto* monday =
      dynamic_cast<CalendarLocalNotification*>(config->GetLocalNotificationsData()[0].get());
  ASSERT_NE(monday, nullptr);
  EXPECT_EQ(monday->DayOfWeek(), 1);
  EXPECT_EQ(monday->DelayInSeconds(), 36000);
  EXPECT_EQ(monday->MessageKey, "m");
  int errors = 0;
  for (const auto& line : log.Lines()) {
    if (line.text.find("left out") != std::string::npos) ++errors;
  }
  // Fourteen entries less the two kept, with one line logged for each.
  EXPECT_EQ(errors, 12);
  // The number is the entry's position in the array counted from 0, bad entries included, so it
  // points at the right place in the file.
  EXPECT_TRUE(log.Contains("Local notification 4 (PastMidnight) left out"));

  // Text that is not the configuration at all is refused, with its reason.
  for (const char* bad : {"", "{", "[]", R"({"_localNotifications": {}})", R"({"other": []})"}) {
    SCOPED_TRACE(bad);
    // Cleared for each text, so that a reason left from the one before cannot satisfy the check.
    error.clear();
    EXPECT_FALSE(LocalNotificationsConfig::FromJson(bad, &error));
    EXPECT_FALSE(error.empty());
  }
}

// Records the permission requests and passes the rest to the Android scheduler.
class RecordingScheduler final : public IScheduleLocalNotifications {
 public:
  explicit RecordingScheduler(std::shared_ptr<IScheduleLocalNotifications> inner)
      : inner_(std::move(inner)) {}
  // Counted only and not passed on, so the Android scheduler never sees the request.
  void RegisterForNotifications() override { ++registrations; }
  void ScheduleLocalNotification(const LocalNotificationData& data) override {
    inner_->ScheduleLocalNotification(data);
  }
  void CancelScheduledLocalNotification(int32_t id) override {
    inner_->CancelScheduledLocalNotification(id);
  }
  int registrations = 0;

 private:
  std::shared_ptr<IScheduleLocalNotifications> inner_;
};

// The device is a recording one, so a test can read both what is pending and the order of the
// calls that led to it.
class LocalNotificationManagerTest : public ::testing::Test {
 protected:
  // A device two hours east of UTC.
  static base::TimePoint LocalNow() { return base::UtcNow() + std::chrono::hours(2); }

  // The loader calls back before it returns, so the reminders are on the device as soon as
  // Initialize is done and the engine need not run. For a text that cannot be parsed it does not
  // call back at all.
  std::shared_ptr<LocalNotificationManager> MakeManager(const std::string& text) {
    auto loader = [text](LocalNotificationManager::ConfigLoaded onLoaded) {
      auto config = LocalNotificationsConfig::FromJson(text, nullptr);
      if (config) onLoaded(std::make_shared<LocalNotificationsConfig>(std::move(*config)));
    };
    // With no localization given, the keys themselves become the title and the message, which the
    // tests below compare with.
    return std::make_shared<LocalNotificationManager>(scheduler_, nullptr, loader, &LocalNow);
  }

  // The seconds from the fake clock's present until the reminder shows, or -1 if none is pending
  // under that name.
  int64_t SecondsUntil(const std::string& name) const {
    const auto* scheduled = device_->Find(NotificationTextHash(name));
    if (!scheduled) return -1;
    return std::chrono::duration_cast<std::chrono::seconds>(scheduled->ShowsAt - base::UtcNow())
        .count();
  }

  engine::TestEngine engine_;
  // Has to stay above scheduler_, whose initialiser uses it: members are initialised in the order
  // of their declaration.
  std::shared_ptr<LocalDeviceNotifications> device_ = std::make_shared<LocalDeviceNotifications>();
  std::shared_ptr<RecordingScheduler> scheduler_ = std::make_shared<RecordingScheduler>(
      std::make_shared<ScheduleLocalNotificationsAndroid>(device_));
};

// "Monday" is due at 10:00 (36000 seconds) local time. The 86400 of "Away" would be refused for a
// calendar reminder but is valid here, where it is a plain wait of one day.
const char* kTwoReminders = R"({"_localNotifications": [
  {"name": "Monday", "kind": "Calendar", "TitleKey": "app_game", "MessageKey": "monday",
   "_dayOfWeek": 1, "_delayInSeconds": 36000},
  {"name": "Away", "kind": "Missed", "TitleKey": "app_game", "MessageKey": "away",
   "_delayInSeconds": 86400}]})";

// Follows one manager through two starts and a day of absence, moving only the fake clock.
TEST_F(LocalNotificationManagerTest, EachStartSchedulesEveryReminderOnceFromThatStart) {
  engine_.SetUtcNow(At("2024-01-01T07:00:00Z"));  // Monday 09:00 on the device
  auto manager = MakeManager(kTwoReminders);
  EXPECT_EQ(scheduler_->registrations, 1) << "permission is asked when the manager is made";
  // Making the manager asks for permission but does not yet touch the device's notifications.
  EXPECT_TRUE(device_->History().empty());

  manager->Initialize();
  // Reckoned from 09:00 local time to 10:00 the next Monday. Taken from the UTC hour, 07:00, it
  // would be 7 days and 3 hours, so the value shows that the local clock is used.
  EXPECT_EQ(SecondsUntil("Monday"), 7 * kDay + kHour);
  EXPECT_EQ(SecondsUntil("Away"), kDay);
  const auto* monday = device_->Find(NotificationTextHash("Monday"));
  ASSERT_NE(monday, nullptr);
  EXPECT_EQ(monday->Params.Title, "app_game");
  EXPECT_EQ(monday->Params.Message, "monday");
  // Each id is cancelled before it is scheduled, in the configuration's order.
  using Kind = LocalDeviceNotifications::Call::Kind;
  // Two calls, cancel and send, for each of the two reminders.
  ASSERT_EQ(device_->History().size(), 4u);
  EXPECT_EQ(device_->History()[0].What, Kind::Cancel);
  EXPECT_EQ(device_->History()[0].Id, NotificationTextHash("Monday"));
  EXPECT_EQ(device_->History()[1].What, Kind::Send);
  EXPECT_EQ(device_->History()[2].What, Kind::Cancel);
  EXPECT_EQ(device_->History()[2].Id, NotificationTextHash("Away"));

  // Two days later the game restarts (Wednesday 09:00): both count from the new start.
  engine_.AdvanceClock(2 * kDay);
  manager->Initialize();
  // Still two and not four: the ids are the same at each start, so the cancel removes the earlier
  // one.
  EXPECT_EQ(device_->Pending().size(), 2u);
  // Wednesday 09:00 to Monday 10:00.
  EXPECT_EQ(SecondsUntil("Monday"), 5 * kDay + kHour);
  EXPECT_EQ(SecondsUntil("Away"), kDay);
  // A second Initialize does not ask for permission again.
  EXPECT_EQ(scheduler_->registrations, 1);

  // Not started for a day: the missed reminder is due, the calendar one is not.
  engine_.AdvanceClock(kDay);
  auto due = device_->Due(base::UtcNow());
  // "Away" was set one day ahead, so it is due at exactly this moment, while "Monday" has 4 days
  // and 1 hour left.
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].Params.Message, "away");
}

// Sets a configuration that is refused as a whole beside one with a single bad entry.
TEST_F(LocalNotificationManagerTest, AnUnreadableConfigurationSchedulesNothing) {
  testing_support::LogLines log;
  auto manager = MakeManager(R"({"_localNotifications": 5})");
  manager->Initialize();
  // Not even a cancel was sent, so an unreadable configuration leaves reminders from an earlier
  // start in place.
  EXPECT_TRUE(device_->History().empty());
  EXPECT_TRUE(log.Contains("The configured reminders are unreadable"));

  // Only the bad reminder is left out.
  auto partial = MakeManager(R"({"_localNotifications": [
    {"name": "Broken", "kind": "Calendar", "TitleKey": "t", "MessageKey": "m", "_dayOfWeek": 1},
    {"name": "Away", "kind": "Missed", "TitleKey": "t", "MessageKey": "m", "_delayInSeconds": 60}]})");
  // "Broken" has no delay and is dropped. The device is the one from above, still empty, so the
  // one pending reminder is "Away".
  partial->Initialize();
  EXPECT_EQ(device_->Pending().size(), 1u);
  EXPECT_EQ(SecondsUntil("Away"), 60);
}

// Provides what the manager's own loading needs: the bundle folder, a web request system in the
// project container and the registered bundles.
class ShippedRemindersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StreamingAssetsPathHelper::SetStreamingAssetsFolder(testing::ShippedBundlesFolder());
    web_ = std::make_shared<WebRequestSystem>(WebRequestSystemConfig(), transport_);
    auto project = std::make_shared<di::Container>();
    project->Bind<IWebRequestSystem>().FromInstance(web_);
    Containers::SetProject(project);
    // The transport moves on only when it is pumped, so a load makes progress only while the test
    // runs the engine.
    engine_.AddEarlyUpdate("http", [this] { transport_.Pump(); });
    testing::RegisterShippedBundles();
  }
  // Undoes the process-wide state that SetUp and the tests leave behind, so that the next test
  // starts without these bundles, services and pooled objects.
  void TearDown() override {
    web_->OnAppRestart();
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
    Containers::Reset();
    engine::AssetBundle::UnloadAllAssetBundles(true);
    StreamingAssetsPathHelper::SetStreamingAssetsFolder("StreamingAssets");
  }

  engine::TestEngine engine_;
  // Declared before web_, which is built on it, and so destroyed after the fixture's own hold on
  // web_ is released.
  engine::CurlTransport transport_;
  std::shared_ptr<WebRequestSystem> web_;
};

TEST_F(ShippedRemindersTest, TheShippedConfigurationSchedulesAllItsReminders) {
  testing_support::LogLines log;
  auto device = std::make_shared<LocalDeviceNotifications>();
  // Neither a loader nor a clock is passed, so the manager falls back on its own, which here read
  // the shipped asset.
  auto manager = std::make_shared<LocalNotificationManager>(
      std::make_shared<ScheduleLocalNotificationsAndroid>(device), nullptr);
  manager->Initialize();
  // The asset arrives through the engine's updates, not within Initialize, so the test waits up to
  // five seconds.
  ASSERT_TRUE(engine_.RunUntil([&] { return device->Pending().size() >= 5; }, 5.0));
  for (const char* name : {"CalendarSaturdayMatchDay", "CalendarWednesdayLeagues", "MissedOneDay",
                           "MissedThreeDays", "MissedOneWeek"}) {
    EXPECT_NE(device->Find(NotificationTextHash(name)), nullptr) << name;
  }
  // The wait ends at five or more. Exactly five, together with the names above, means that there
  // is no reminder beyond the listed ones.
  EXPECT_EQ(device->Pending().size(), 5u);
  for (const auto& line : log.Lines()) {
    EXPECT_NE(line.level, ELogUtilType::Error) << line.text;
  }
}

// The same manager starts twice with the language changed in between, so the second set of texts
// has to be looked up anew.
TEST_F(ShippedRemindersTest, EachStartShowsTheRemindersInTheLanguageOfThatStart) {
  // The downloaded texts, as the start-up loads them.
  std::shared_ptr<LocalizationTexts> texts;
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<LocalizationTexts>("localization", "LocalizatedTexts",
                                     LoadingAssetType::Synchronous)
      .OnSuccess([&](const std::shared_ptr<LocalizationTexts>& loaded) { texts = loaded; });
  // The result is delivered through the callback, so the test waits for it before it uses the
  // texts.
  ASSERT_TRUE(engine_.RunUntil([&] { return texts != nullptr; }, 5.0));
  auto localization = std::make_shared<LocalizationManager>();
  localization->Init(*texts, EGameLanguages::es_ES);

  auto device = std::make_shared<LocalDeviceNotifications>();
  // Localization is passed as a function that the manager can call, not as an object, and it
  // returns the instance whose language the test switches later.
  auto manager = std::make_shared<LocalNotificationManager>(
      std::make_shared<ScheduleLocalNotificationsAndroid>(device), [&] { return localization; });
  const int32_t week = NotificationTextHash("MissedOneWeek");
  manager->Initialize();
  ASSERT_TRUE(engine_.RunUntil([&] { return device->Find(week) != nullptr; }, 5.0));
  EXPECT_EQ(device->Find(week)->Params.Message,
            "¡Ha pasado una semana! Tu club necesita a su mánager.");

  // The player switched to English; the next start schedules the English texts.
  localization->SetLanguage(EGameLanguages::en_GB);
  manager->Initialize();
  // The Spanish reminder stays pending until the new load is through, so finding the id is not
  // enough. The wait is for the word "week", which the Spanish text does not contain.
  ASSERT_TRUE(engine_.RunUntil(
      [&] { return device->Find(week)->Params.Message.find("week") != std::string::npos; }, 5.0));
  EXPECT_EQ(device->Find(week)->Params.Message, "It's been a week! Your club needs its manager.");
  // The English reminders took the place of the Spanish ones under the same ids.
  EXPECT_EQ(device->Pending().size(), 5u);
}

}  // namespace
}  // namespace zq
