// The gacha list and timer readers and the timed gacha's extra info, on the shipped title after
// the real start-up: what the market reads, and how collecting a free gacha moves its timer and
// its reminder.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/notifications/gacha_local_notification_manager.h"
#include "account/notifications/schedule_local_notifications_android.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/offers/ds_cache_offers.h"
#include "economy/gacha/uc_collect_gacha.h"
#include "economy/gacha/uc_get_gachas.h"
#include "economy/gacha/uc_get_timed_gachas.h"
#include "economy/gacha/uc_timed_gacha_collect_gacha_extra_info.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/sdk/notifications/local_device_notifications.h"
#include "records/gacha_records.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

// Unix time in milliseconds. The 4 h are the 14400 s that the tests expect as the timer's wait.
constexpr int64_t kTimedStart = 1767300000000;  // the shipped "timed_free" timer, 4 h long

// Each helper hands its callbacks locals captured by reference and returns straight after the
// call, so it relies on the use case answering within the call. An answer that came later would
// leave the returned value empty.
class GachaListsTest : public testing::EconomyFlowFixture {
 protected:
  // A failed read and an empty market both come back as an empty list. Only the success callback
  // is set.
  std::vector<Server::RewardInfo> Gachas() {
    std::vector<Server::RewardInfo> gachas;
    ObjectPool::Get<UC_GetGachas>()->GetGachas().OnSuccess(
        [&](const std::vector<Server::RewardInfo>& g) { gachas = g; });
    return gachas;
  }
  // The timer of `id`, or the error it failed with.
  std::optional<GachaTimerInfo> Timer(const std::string& id, ZqError* failure = nullptr) {
    // Stays empty on failure. Callers that pass no `failure` lose the error, and those that
    // dereference the result at once rely on the title holding that timer.
    std::optional<GachaTimerInfo> timer;
    ObjectPool::Get<UC_GetTimedGachas>()
        ->GetTimedGacha(id)
        .OnSuccess([&](const GachaTimerInfo& t) { timer = t; })
        .OnFail([&](const ZqError& e) {
          if (failure) *failure = e;
        });
    return timer;
  }
  // Reads the cache itself and not the use case, so that a timer added, lost or moved to another
  // place shows when two of these lists are compared.
  std::vector<std::string> TimerIds() {
    std::vector<std::string> ids;
    for (const auto& t : UniqueInstanceLocator::GetClass<DS_Cache_TimedRewards>()->GetTimeRewards())
      ids.push_back(t.id);
    return ids;
  }
};

TEST_F(GachaListsTest, TheMarketReadsTheTitlesGachasInOrder) {
  std::vector<std::string> ids;
  for (const Server::RewardInfo& gacha : Gachas()) {
    // The market mixes several kinds of gacha, each with its own data. The common head is enough
    // here, as only the id is compared.
    auto head = gacha.ReadDataAs<Server::GachaInfo>();
    ASSERT_TRUE(head.Ok());
    ids.push_back(head->gachaId);
  }
  // The comparison is exact, so a gacha added to the shipped title or moved within it has to be
  // changed here too.
  EXPECT_EQ(ids, (std::vector<std::string>{"box_first", "premium_s3", "timed_free", "daily_free",
                                           "tiered_fw", "premium_winter", "premium_classic",
                                           "tiered_gk", "tiered_df", "tiered_md", "tiered_fw_s4"}));
  // Pooled: the same object serves the next request once 0.1 s has gone by.
  auto first = ObjectPool::Get<UC_GetGachas>();
  // Kept only to compare addresses. After the reset below the pointer is not dereferenced.
  UC_GetGachas* lent = first.get();
  first->GetGachas();
  first.reset();
  engine_.RunFor(0.3);
  EXPECT_EQ(ObjectPool::Get<UC_GetGachas>().get(), lent);
}

TEST_F(GachaListsTest, ATimerIsReadByIdAndAnUnknownIdFailsWithItsOwnCode) {
  std::optional<GachaTimerInfo> timed = Timer("timed_free");
  ASSERT_TRUE(timed.has_value());
  EXPECT_EQ(*timed, (GachaTimerInfo{"timed_free", base::FromUnixMillis(kTimedStart), 14400}));
  EXPECT_EQ(base::FormatIso8601(Timer("daily_free")->startTime), "2026-01-01T00:00:00.000Z");

  ZqError failure;
  // This gacha is in the market's list but has no timer, which shows that the lookup goes by the
  // timers held and not by the gachas on offer.
  EXPECT_FALSE(Timer("premium_s3", &failure).has_value());
  EXPECT_EQ(failure.errorCode, ZqErrorCode::TimedRewardNotFound);
  EXPECT_EQ(failure.errorDetails, "Could not find Timed reward with id :: premium_s3");
  EXPECT_EQ(failure.serverError, Server::EErrorCodes::UNKNOWN);
}

TEST_F(GachaListsTest, CollectingAFreeGachaRestartsItsTimerAndItsReminder) {
  // Shared with the scheduler, so the test can look up what was scheduled on the device
  // afterwards.
  auto device = std::make_shared<sdk::notifications::LocalDeviceNotifications>();
  GachaLocalNotificationManager reminders(
      std::make_shared<ScheduleLocalNotificationsAndroid>(device), nullptr);
  // Comes before the collect, so that the manager is in place when the timer restarts.
  reminders.Initialize();
  // Five hours after the start, one hour past the end of the 4 h wait: 1767300000000 + 18000000 =
  // 1767318000000. The client's and the server's clocks are both set to it, as the new start time
  // is compared with this exact value.
  const int64_t now = kTimedStart + 5 * 3'600'000;
  engine_.SetUtcNow(base::FromUnixMillis(now));
  nowMillis_ = now;  // the server's clock

  Server::GachaRequest request{"timed_free", "Timed"};
  std::optional<Server::RouletteGachaInfo> wheel;
  std::make_shared<UC_CollectGacha>()->Pay(
      request, [&](const Server::RouletteGachaInfo& w) { wheel = w; },
      std::make_shared<UC_TimedGachaCollectGachaExtraInfo>());
  Settle();
  // On failure the first fatal error is printed, which tells why no wheel came.
  ASSERT_TRUE(wheel.has_value()) << (fatal_.empty() ? "" : fatal_.front().ToString());
  EXPECT_TRUE(fatal_.empty());

  // Still two entries: the restarted timer takes the place of the old one and is not added beside
  // it.
  EXPECT_EQ(TimerIds(), (std::vector<std::string>{"daily_free", "timed_free"}));
  EXPECT_EQ(Timer("timed_free")->startTime, base::FromUnixMillis(now));
  const auto* reminder =
      device->Find(GachaLocalNotificationManager::NotificationId(Server::ETimedGachaTypes::Timed));
  ASSERT_NE(reminder, nullptr);
  // Due when the timer runs out (the reply arrives a frame after the collect).
  EXPECT_NEAR(base::ToSeconds(reminder->ShowsAt - base::FromUnixMillis(now)), 14400.0, 1.0);
  // The manager is local to the test, so it is disposed here, while the objects of the fixture
  // still exist.
  reminders.Dispose();
}

TEST_F(GachaListsTest, ExtraInfoThatIsNoTimerOrNoHeldTimerChangesNothing) {
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_TimedRewards>();
  // Counts the cache's events as well, because a timer written again with the same id would leave
  // the list of ids unchanged.
  int raised = 0;
  cache->OnTimedRewardCollected.Add([&](const Server::TimedReward&) { ++raised; });
  const std::vector<std::string> before = TimerIds();
  UC_TimedGachaCollectGachaExtraInfo handler;
  // The texts go from unreadable, through JSON of the wrong shape and an id of the wrong type, to
  // a well-formed timer whose id the cache does not hold. The last one must not be added as a new
  // timer.
  for (const char* text : {"", "not json", "[1,2]", "{\"id\":7}",
                           "{\"id\":\"gone\",\"startTime\":1,\"secondsToWait\":5}"}) {
    SCOPED_TRACE(text);
    handler.CollectGachaExtraInfo(text);
    EXPECT_EQ(TimerIds(), before);
  }
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(Timer("timed_free")->startTime, base::FromUnixMillis(kTimedStart));
}

TEST_F(GachaListsTest, ATieredContractIsPaidAtItsTiersPriceOnBothSides) {
  nowMillis_ = 1767300000000;  // the server's clock, inside the tiered gacha's window
  // Gives -1 for a currency that is not cached, so that it can't be mistaken for a balance of
  // zero.
  auto hc = [] {
    std::shared_ptr<PlayerDataCurrency> c;
    UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->GetCurrency("HC", c);
    return c ? c->amount : -1;
  };
  // The two balances are read apart and each is compared with its own start, so the test doesn't
  // need them to be equal at first.
  const int32_t cached = hc();
  const int32_t server = Balance(ServerState(), "HC");
  Server::TieredGachaRequest request;
  request.gachaId = "tiered_fw";
  request.gachaConfiguration = "Tiered";
  request.contractQuality = 2;  // silver: 150 HC
  std::optional<Server::RouletteGachaInfo> wheel;
  std::make_shared<UC_CollectGacha>()->PayTiered(
      request, [&](const Server::RouletteGachaInfo& w) { wheel = w; },
      std::make_shared<UC_NullCollectGachaExtraInfo>());
  Settle();
  ASSERT_TRUE(wheel.has_value()) << (fatal_.empty() ? "" : fatal_.front().ToString());
  EXPECT_EQ(wheel->cost.Amount, 150);
  EXPECT_EQ(hc(), cached - 150);
  EXPECT_EQ(Balance(ServerState(), "HC"), server - 150);
}

}  // namespace
}  // namespace zq
