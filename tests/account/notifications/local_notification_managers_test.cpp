// The energy-full and gacha-ready reminders on the device's notification stand-in, with the
// engine's fake clock: when they show, how a change moves them, and that they still follow the
// caches after a game restart rebuilt them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "account/notifications/energy_local_notification_manager.h"
#include "account/notifications/gacha_local_notification_manager.h"
#include "account/notifications/schedule_local_notifications_android.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/offers/ds_cache_offers.h"
#include "backend/progression/ds_cache_user_progression.h"
#include "frame/locator/unique_instance_locator.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/notifications/local_device_notifications.h"

namespace zq {
namespace {

using sdk::notifications::LocalDeviceNotifications;

class LocalNotificationManagersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UniqueInstanceLocator::ClearAll();
    if (!UniqueInstanceLocator::HasBuilder<IDS_Cache_PlayerCurrencies>()) {
      UniqueInstanceLocator::RegisterClassBuilder<IDS_Cache_PlayerCurrencies>(
          [] { return std::make_shared<DS_Cache_PlayerCurrencies>(); });
    }
    energy_.Initialize();
    gacha_.Initialize();
  }
  void TearDown() override {
    energy_.Dispose();
    gacha_.Dispose();
    UniqueInstanceLocator::ClearAll();
  }

  static void SetBalance(const std::string& id, int32_t amount) {
    UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->SetCurrency(
        Server::Currency{id, amount}, false);
  }
  static void SetLevel(int32_t level) {
    Server::UserProgression progression;
    progression.level = level;
    UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>()->UpdateProgression(progression);
  }
  // The balances as the initial data load them.
  static void LoadBalances(int32_t energy) {
    auto dictionary = std::make_shared<IDS_Cache_PlayerCurrencies::CurrencyDictionary>();
    Server::PlayerDataCurrency en;
    en.Id = "EN";
    en.Value = energy;
    (*dictionary)["EN"] = std::make_shared<PlayerDataCurrency>(en);
    Server::PlayerDataCurrency cr;
    cr.Id = "CR";
    (*dictionary)["CR"] = std::make_shared<PlayerDataCurrency>(cr);
    UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->SetCurrencies(
        dictionary, {"EN", "CR"});
  }

  // Seconds from now until the pending notification of `id` shows; -1 when none is pending.
  int64_t SecondsUntil(int32_t id) const {
    const auto* scheduled = device_->Find(id);
    if (!scheduled) return -1;
    return std::chrono::duration_cast<std::chrono::seconds>(scheduled->ShowsAt - base::UtcNow())
        .count();
  }

  engine::TestEngine engine_;
  std::shared_ptr<LocalDeviceNotifications> device_ = std::make_shared<LocalDeviceNotifications>();
  std::shared_ptr<ScheduleLocalNotificationsAndroid> scheduler_ =
      std::make_shared<ScheduleLocalNotificationsAndroid>(device_);
  // Balancing: 30 energy up to level 4, 40 from level 5; 360 s a unit, 300 s from level 5.
  EnergyLocalNotificationManager energy_{
      scheduler_, nullptr, [](const std::string&, int32_t level) { return level >= 5 ? 40 : 30; },
      [](const std::string&, int32_t level) { return level >= 5 ? 300 : 360; }};
  GachaLocalNotificationManager gacha_{scheduler_, nullptr};
  const int32_t energyId_ = NotificationTextHash("EN");
};

TEST_F(LocalNotificationManagersTest, EnergyFullIsScheduledAtTheBalancingsTimeAndMovesWithChanges) {
  LoadBalances(20);
  EXPECT_TRUE(device_->History().empty()) << "no level known yet";
  SetLevel(1);
  EXPECT_EQ(SecondsUntil(energyId_), 3600);
  const auto* shown = device_->Find(energyId_);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Params.Title, "app_game");
  EXPECT_EQ(shown->Params.Message, "Notification_Message_Energy_Bar");
  EXPECT_EQ(shown->Params.Ticker, shown->Params.Message);
  EXPECT_EQ(shown->Params.LargeIcon, "app_icon");
  EXPECT_EQ(shown->Params.SmallIconColor, (sdk::notifications::IconColor{0.f, 1.f, 1.f, 1.f}));

  // Time passes; a spend moves the moment from now.
  engine_.AdvanceClock(600);
  SetBalance("EN", 25);
  EXPECT_EQ(SecondsUntil(energyId_), 1800);
  // Another currency leaves it alone.
  const size_t calls = device_->History().size();
  SetBalance("CR", 5);
  EXPECT_EQ(device_->History().size(), calls);
  // A level-up changes the maximum and the recharge time.
  SetLevel(5);
  EXPECT_EQ(SecondsUntil(energyId_), 15 * 300);
  // Full: nothing stays pending.
  SetBalance("EN", 40);
  EXPECT_EQ(SecondsUntil(energyId_), -1);
  SetBalance("EN", 50);
  EXPECT_EQ(SecondsUntil(energyId_), -1);

  SetBalance("EN", 39);
  engine_.AdvanceClock(299);
  EXPECT_TRUE(device_->Due(base::UtcNow()).empty());
  engine_.AdvanceClock(1);
  ASSERT_EQ(device_->Due(base::UtcNow()).size(), 1u);
}

TEST_F(LocalNotificationManagersTest, EachGachaKindKeepsItsOwnReminder) {
  const int32_t daily =
      GachaLocalNotificationManager::NotificationId(Server::ETimedGachaTypes::Daily);
  const int32_t timed =
      GachaLocalNotificationManager::NotificationId(Server::ETimedGachaTypes::Timed);
  ASSERT_NE(daily, timed);
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_TimedRewards>();
  Server::TimedReward reward;
  reward.rewardType = Server::ETimedGachaTypes::Daily;
  reward.secondsToWait = 86400;
  cache->OnTimedRewardCollected.Raise(reward);
  EXPECT_EQ(SecondsUntil(daily), 86400);
  EXPECT_EQ(device_->Find(daily)->Params.Message, "Notification_Message_Daily_Gacha");

  reward.rewardType = Server::ETimedGachaTypes::Timed;
  reward.secondsToWait = 4 * 3600;
  cache->OnTimedRewardCollected.Raise(reward);
  EXPECT_EQ(SecondsUntil(timed), 4 * 3600);
  EXPECT_EQ(device_->Find(timed)->Params.Message, "Notification_Message_Timed_Gacha");
  EXPECT_EQ(SecondsUntil(daily), 86400) << "collecting the timed gacha leaves the daily one";

  // A later collection replaces the pending one; a type the game does not know is ignored.
  engine_.AdvanceClock(60);
  reward.secondsToWait = 100;
  cache->OnTimedRewardCollected.Raise(reward);
  EXPECT_EQ(SecondsUntil(timed), 100);
  const size_t calls = device_->History().size();
  reward.rewardType = static_cast<Server::ETimedGachaTypes>(7);
  cache->OnTimedRewardCollected.Raise(reward);
  EXPECT_EQ(device_->History().size(), calls);
}

TEST_F(LocalNotificationManagersTest, AfterARestartTheRemindersFollowTheRebuiltCaches) {
  LoadBalances(20);
  SetLevel(1);
  EXPECT_EQ(SecondsUntil(energyId_), 3600);

  // The restart drops every cache; the next start loads them again before the init scene asks
  // the managers to follow them.
  UniqueInstanceLocator::ClearAll();
  engine_.AdvanceClock(1000);
  LoadBalances(10);
  SetLevel(1);
  energy_.Resubscribe();
  gacha_.Resubscribe();
  EXPECT_EQ(SecondsUntil(energyId_), 7200);

  SetBalance("EN", 28);
  EXPECT_EQ(SecondsUntil(energyId_), 720);
  Server::TimedReward reward;
  reward.rewardType = Server::ETimedGachaTypes::Daily;
  reward.secondsToWait = 500;
  UniqueInstanceLocator::GetClass<DS_Cache_TimedRewards>()->OnTimedRewardCollected.Raise(reward);
  EXPECT_EQ(SecondsUntil(GachaLocalNotificationManager::NotificationId(reward.rewardType)), 500);

  // Asking again without a restart changes nothing.
  const size_t calls = device_->History().size();
  energy_.Resubscribe();
  gacha_.Resubscribe();
  EXPECT_EQ(device_->History().size(), calls);
}

TEST(NotificationTextHashTest, IsTheSameInEveryRunAndTellsTheKindsApart) {
  // Fixed values: a notification scheduled by an earlier run must be cancelled by this one.
  EXPECT_EQ(NotificationTextHash(""), static_cast<int32_t>(2166136261u));
  EXPECT_EQ(NotificationTextHash("EN"), NotificationTextHash(std::string("E") + "N"));
  EXPECT_NE(NotificationTextHash("Timed"), NotificationTextHash("Daily"));
  EXPECT_EQ(LocalNotificationData(7, "T", "M", 60).ToString(),
            "Id: 7, TitleKey: T, MessageKey: M, DelayInSeconds: 60");
}

}  // namespace
}  // namespace zq
