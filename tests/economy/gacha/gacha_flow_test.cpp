/*
 * Drives the gacha use cases against the embedded backend and checks that what the client shows
 * and holds matches what the server stored. Each test first calls SetUpWith, which writes an
 * adjusted title to a temporary folder and then runs the start-up on it. The wheel tests follow
 * pay, stop, collect, respin and complete, and the respin price; the box tests follow extra pulls,
 * a refused payment, closing and resuming. Balances are read on both sides, since the client
 * debits its cache as well as the server its own record.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/offers/ds_cache_offers.h"
#include "backend/user/ds_cache_user_data.h"
#include "economy/gacha/gacha_screen_params.h"
#include "economy/gacha/uc_boxed_gacha_extra_pulls.h"
#include "economy/gacha/uc_collect_gacha.h"
#include "economy/gacha/uc_deserialize_boxed_gacha_reward.h"
#include "economy/gacha/uc_deserialize_roulette_gacha_reward.h"
#include "economy/gacha/uc_end_boxed_gacha.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "tests/economy/economy_flow_fixture.h"
#include "tests/economy/gacha/fake_advertisement_manager.h"

namespace zq {
namespace {

// The shipped title with a fixed draw seed, 3 premium tokens, and (when asked) an open box of
// five catalog cards whose first is awarded, with its free pull left.
// While the title's premium gacha is on its schedule.
constexpr int64_t kInsidePremiumSchedule = 1767300000000;

class GachaFlowTest : public testing::EconomyFlowFixture {
 protected:
  // Everything the start-up will read is prepared first: the title on disk, then the clock, then
  // the base set-up. Changes to the title after that call would come too late for the caches it
  // fills.
  void SetUpWith(bool openBox, bool firstBox = false) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    contentFolder_ =
        std::filesystem::temp_directory_path() / ("zq_gacha_flow_" + std::to_string(::getpid()));
    std::filesystem::create_directories(contentFolder_);
    nlohmann::json title;
    std::ifstream("content/server/title.json") >> title;
    title["gachaSeed"] = 99;
    nlohmann::json& state = title["initialData"];
    for (nlohmann::json& c : state["currencies"]) {
      if (c["Id"] == "PGC") c["Value"] = 3;
    }
    if (openBox) {
      // With firstBox the box itself carries no free pull; the player's shouldPickFirstBoxGacha
      // flag is set below instead.
      nlohmann::json box = {{"gachaId", "box_test"},
                            {"hasFreePulls", !firstBox},
                            {"hasSeenVideo", false},
                            {"adPlacementIdToShow", "rv_box"}};
      // Makes units 1010 to 1014 with instances BOX0 to BOX4; the first push_back turns the
      // missing entry into an array.
      for (int i = 0; i < 5; ++i) {
        box["boxedGachaContent"].push_back({{"unitId", std::to_string(1010 + i)},
                                            {"instanceId", "BOX" + std::to_string(i)},
                                            {"level", 1},
                                            {"star", 1},
                                            {"frame", 1},
                                            {"metal", 1}});
      }
      // One of the five cards is already awarded, so four pulls are left before the box is empty.
      box["awardedUnits"] = {box["boxedGachaContent"][0]};
      box["awardedUnitsUIIndexes"] = {2};
      // The box is stored as JSON text inside the reward, not as a nested object, which is the
      // form ReadDataAs parses later.
      state["resumeRewardInfo"] = {{"type", 1}, {"data", box.dump()}};
      state["playerInitialized"]["shouldPickFirstBoxGacha"] = firstBox;
    }
    std::ofstream(contentFolder_ / "title.json") << title.dump();
    nowMillis_ = kInsidePremiumSchedule;
    EconomyFlowFixture::SetUp();
  }
  // Left empty so that the start-up doesn't run before a test has chosen its box; each test has to
  // call SetUpWith itself.
  void SetUp() override {}
  void TearDown() override {
    EconomyFlowFixture::TearDown();
    std::filesystem::remove_all(contentFolder_);
  }
  // Reads the client's cached amount, or -1 when the cache gives no such currency.
  int32_t Cached(const std::string& id) {
    std::shared_ptr<PlayerDataCurrency> c;
    UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->GetCurrency(id, c);
    return c ? c->amount : -1;
  }
};

TEST_F(GachaFlowTest, AWheelEndToEndDebitsItsPriceOnceAndShowsWhatTheServerDrew) {
  SetUpWith(false);
  const int32_t tokens = Cached("PGC");
  const int32_t hc = Balance(ServerState(), "HC");
  std::optional<Server::RouletteGachaInfo> wheel;
  int32_t tokensWhenShown = -1;
  UC_CollectGacha().Pay(
      {"premium_s3", "Premium"},
      [&](const Server::RouletteGachaInfo& w) {
        wheel = w;
        // The balance is taken inside the callback, because reading it after the wait couldn't
        // show that the debit came before the wheel was shown.
        tokensWhenShown = Cached("PGC");
      },
      std::make_shared<UC_NullCollectGachaExtraInfo>());
  ASSERT_TRUE(engine_.RunUntil([&] { return wheel.has_value(); }, 3.0));
  EXPECT_EQ(tokensWhenShown, tokens - 1);
  EXPECT_EQ(wheel->items.size(), 8u);
  // What the client got is the wheel the server keeps for the player.
  auto stored = ServerState().resumeRewardInfo.ReadDataAs<Server::RouletteGachaInfo>();
  ASSERT_TRUE(stored.Ok());
  // The index and the items are compared, so the client can't show a different prize from the one
  // the server will grant.
  EXPECT_EQ(stored->resultItemIndex, wheel->resultItemIndex);
  EXPECT_EQ(stored->items.size(), wheel->items.size());
  for (size_t i = 0; i < wheel->items.size(); ++i)
    EXPECT_EQ(stored->items[i].data, wheel->items[i].data);

  std::optional<Server::ERouletteState> stopped;
  UC_StopRoulette().Stop("premium_s3", [&](Server::ERouletteState s) { stopped = s; });
  ASSERT_TRUE(engine_.RunUntil([&] { return stopped.has_value(); }, 3.0));
  EXPECT_EQ(*stopped, Server::ERouletteState::WaitingToCollectItem);
  std::optional<Server::CollectGachaItemResponse> item;
  UC_CollectGachaItem().Collect("premium_s3",
                                [&](const Server::CollectGachaItemResponse& r) { item = r; });
  ASSERT_TRUE(engine_.RunUntil([&] { return item.has_value(); }, 3.0));
  // The collected prize must be of the type at the index drawn when the wheel was paid for, so
  // stopping doesn't draw again.
  EXPECT_EQ(item->rewardInfo.type, wheel->items[static_cast<size_t>(wheel->resultItemIndex)].type);

  std::optional<Server::RouletteGachaInfo> respun;
  UC_RefillGacha().Refill("premium_s3", [&](const Server::RouletteGachaInfo& w) { respun = w; });
  ASSERT_TRUE(engine_.RunUntil([&] { return respun.has_value(); }, 3.0));
  EXPECT_EQ(respun->cost.Amount, 10);
  std::optional<std::vector<Server::RewardInfo>> rewarded;
  // The second spin is stopped and collected with null callbacks, as its replies aren't examined.
  // Settle then lets both calls finish before Complete asks for the rewards.
  UC_StopRoulette().Stop("premium_s3", nullptr);
  UC_CollectGachaItem().Collect("premium_s3", nullptr);
  Settle();
  UC_CompleteGacha().Complete("premium_s3",
                              [&](const std::vector<Server::RewardInfo>& r) { rewarded = r; });
  ASSERT_TRUE(engine_.RunUntil([&] { return rewarded.has_value(); }, 3.0));
  // One prize for each of the two spins.
  EXPECT_EQ(rewarded->size(), 2u);
  // The token went once, on both sides; the respin's 10 HC left the cache as it left the server
  // (less any HC won).
  const auto server = ServerState();
  EXPECT_EQ(Balance(server, "PGC"), tokens - 1);
  EXPECT_EQ(Cached("PGC"), tokens - 1);
  // The draw may itself award HC, so winnings are added back before the balance is checked. With 5
  // HC won, for example, the server should hold hc - 10 + 5. The prize type is tested as well as
  // the parse, so only currency prizes count.
  int32_t hcWon = 0;
  for (const auto& prize : *rewarded) {
    auto c = prize.ReadDataAs<Server::Currency>();
    if (prize.type == Server::ERewardType::CURRENCY && c.Ok() && c->Id == "HC") hcWon += c->Amount;
  }
  EXPECT_EQ(Balance(server, "HC"), hc - 10 + hcWon);
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(GachaFlowTest, AStoredWheelTakesTheRespinCostOfItsPayments) {
  SetUpWith(false);
  // priceBase 10, priceMod 0.5, maxBase 40, as premium_s3's rules; the table of costs by the
  // payments made.
  const std::vector<std::pair<int32_t, int32_t>> table = {{0, 10}, {1, 15}, {2, 20},
                                                          {3, 25}, {6, 40}, {7, 40}};
  for (const auto& [payments, cost] : table) {
    SCOPED_TRACE(payments);
    Server::RouletteGachaInfo stored;
    stored.gachaId = "premium_s3";
    stored.paymentCounter = payments;
    // The order is base, cap, factor, so the cap comes before the fraction.
    stored.priceConfiguration = {10, 40, 0.5f};
    // A cost the formula can't give here, so a wheel that kept its stored cost would fail the
    // check.
    stored.cost = {"HC", 999};
    std::optional<Server::RouletteGachaInfo> wheel;
    ObjectPool::Get<UC_DeserializeRouletteGachaReward>()
        ->Deserialize({Server::ERewardType::ROULETTE, Server::ToJsonText(stored)})
        .OnSuccess([&](const Server::RouletteGachaInfo& w) { wheel = w; });
    // No frames are run before this check, so the deserializer has to answer within the call.
    ASSERT_TRUE(wheel.has_value());
    EXPECT_EQ(wheel->cost.Amount, cost);
  }
  // Another rule: 100, 0.25, 180.
  EXPECT_EQ((Server::GachaPriceConfiguration{100, 180, 0.25f}.RespinCost(3)), 175);
  // Four payments would make 100 + 4 * 25 = 200, which the cap cuts to 180; three make 175, still
  // below it.
  EXPECT_EQ((Server::GachaPriceConfiguration{100, 180, 0.25f}.RespinCost(4)), 180);
  // A wheel whose gacha the title no longer offers keeps its stored cost.
  Server::RouletteGachaInfo gone;
  gone.gachaId = "retired";
  gone.cost = {"HC", 77};
  std::optional<Server::RouletteGachaInfo> wheel;
  ObjectPool::Get<UC_DeserializeRouletteGachaReward>()
      ->Deserialize({Server::ERewardType::ROULETTE, Server::ToJsonText(gone)})
      .OnSuccess([&](const Server::RouletteGachaInfo& w) { wheel = w; });
  ASSERT_TRUE(wheel.has_value());
  EXPECT_EQ(wheel->cost.Amount, 77);
}

TEST_F(GachaFlowTest, ExtraPullsComeInOrderWithTheFreePullFirst) {
  SetUpWith(true, /*firstBox=*/true);
  auto ads = std::make_shared<testing::FakeAdvertisementManager>();
  std::vector<ExtraBoxedGachaResult> results;
  // Every pull reports through this one callback, so the position in results is the order in which
  // the pulls finished. Settling after each one keeps that order the same as the order of the
  // calls.
  auto keep = [&](const ExtraBoxedGachaResult& r) { results.push_back(r); };

  // The first box: the video button pulls for free, without a video.
  auto watch = ObjectPool::Get<UC_WatchVideoForBoxedGacha>();
  // Setup hands over the advertisement manager before Show needs it, and each pull takes its own
  // object from the pool.
  watch->Setup(ads, nullptr, waiting_);
  watch->Show("rv_box").OnSuccess(keep);
  Settle();
  ASSERT_EQ(results.size(), 1u);
  // An empty list proves the pull was free: the fake records a placement whenever a video is asked
  // for, even one that is then skipped.
  EXPECT_TRUE(ads->shown.empty());
  EXPECT_FALSE(UniqueInstanceLocator::GetClass<DS_Cache_UserData>()
                   ->PlayerInitialized.shouldPickFirstBoxGacha);
  // Then the video, then a skipped video, then a paid pull of 20 HC.
  watch = ObjectPool::Get<UC_WatchVideoForBoxedGacha>();
  watch->Setup(ads, nullptr, waiting_);
  watch->Show("rv_box").OnSuccess(keep);
  Settle();
  ads->next = AdvertisementResult::Skipped;
  watch = ObjectPool::Get<UC_WatchVideoForBoxedGacha>();
  watch->Setup(ads, nullptr, waiting_);
  watch->Show("rv_box").OnSuccess(keep);
  Settle();
  // Read after the free, watched and skipped pulls, so the difference checked below is the paid
  // pull's 20 HC alone.
  const int32_t hc = Cached("HC");
  const int32_t serverHc = Balance(ServerState(), "HC");
  ObjectPool::Get<UC_PayCurrencyForBoxedGacha>()->Pay("HC", 20).OnSuccess(keep);
  Settle();
  // Four results for three cards: the skipped video also reports success, with no units. The size
  // is asserted first because the lines below index into the list.
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[0].ExtraUnits.size(), 1u);
  EXPECT_EQ(results[1].ExtraUnits.size(), 1u);
  EXPECT_FALSE(results[1].CanWatchVideo);
  EXPECT_TRUE(results[2].ExtraUnits.empty());  // the skip: nothing, but paying is still offered
  EXPECT_TRUE(results[2].CanPayToWin);
  EXPECT_EQ(results[3].ExtraUnits.size(), 1u);
  // Two entries, for the watched and the skipped video; the free and the paid pull show none.
  EXPECT_EQ(ads->shown, (std::vector<std::string>{"rv_box", "rv_box"}));
  EXPECT_EQ(Cached("HC"), hc - 20);
  EXPECT_EQ(Balance(ServerState(), "HC"), serverHc - 20);
  auto box = ServerState().resumeRewardInfo.ReadDataAs<Server::BoxedGachaInfo>();
  ASSERT_TRUE(box.Ok());
  // The card awarded at set-up plus the free, watched and paid pulls make four; the skip adds
  // nothing.
  EXPECT_EQ(box->awardedUnits.size(), 4u);

  // The end: onSuccess once the granted units are in the squad, not before the reply.
  bool closed = false;
  int squad = 0, after = 0, seenOnClose = 0;
  ASSERT_TRUE(Squad()->GetSquadSize(squad).IsSuccess());
  UC_EndBoxedGacha(nullptr).EndBoxedGacha([&] {
    closed = true;
    // The squad is measured inside the callback, since a later reading would pass even if the
    // units arrived after closing.
    EXPECT_TRUE(Squad()->GetSquadSize(seenOnClose).IsSuccess());
  });
  // No frame has run since the call, so the server can't have answered yet and the box must still
  // be open.
  EXPECT_FALSE(closed);
  Settle();
  EXPECT_TRUE(closed);
  ASSERT_TRUE(Squad()->GetSquadSize(after).IsSuccess());
  // All four awarded cards join the squad, including the one the box already held when the test
  // began.
  EXPECT_EQ(after, squad + 4);
  EXPECT_EQ(seenOnClose, squad + 4);
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(GachaFlowTest, AFailedPaidPullResynchronisesTheDebitedBalance) {
  SetUpWith(true);
  // Four paid pulls at 20, 30, 40 and 50 HC empty the box; the fifth is debited here first and
  // then refused by the server.
  int failures = 0;
  // The box starts with one of its five cards awarded, so the first four prices each buy a card
  // and 60 finds none left.
  for (int32_t price : {20, 30, 40, 50, 60}) {
    ObjectPool::Get<UC_PayCurrencyForBoxedGacha>()->Pay("HC", price).OnFail([&](const ZqError&) {
      ++failures;
    });
    Settle();
  }
  EXPECT_EQ(failures, 1);
  const int32_t server = Balance(ServerState(), "HC");
  // The refused 60 HC must be back in the cache, leaving only the 20 + 30 + 40 + 50 = 140 that
  // bought cards missing on both sides.
  EXPECT_EQ(Cached("HC"), server);
  // A refused pull is reported through OnFail and must not reach the fatal error handler.
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(GachaFlowTest, AResumedBoxOpensWithTheVideoOffOnceSeen) {
  SetUpWith(true);
  // This box is built by hand and passed straight to the deserializer, so its seen video doesn't
  // depend on the box in the title.
  Server::BoxedGachaInfo seen;
  seen.gachaId = "box_test";
  seen.hasSeenVideo = true;
  seen.boxedGachaContent = {
      {"1010", "A", 1, 0, 1, Server::EMetalType::BRONZE, Server::EMetalType::BRONZE}};
  // The only card is also the awarded one, so both lists in the panel's parameters should hold one
  // entry.
  seen.awardedUnits = seen.boxedGachaContent;
  std::optional<BoxedGachaReward> reward;
  ObjectPool::Get<UC_DeserializeBoxedGachaReward>()
      ->Deserialize({Server::ERewardType::BOXED_GACHA, Server::ToJsonText(seen)})
      .OnSuccess([&](const BoxedGachaReward& r) { reward = r; });
  ASSERT_TRUE(reward.has_value());
  BoxedGachaPanelParams params = BoxedGachaPanelParams::From(*reward);
  EXPECT_FALSE(params.CanWatchVideo);
  ASSERT_EQ(params.BoxContent.size(), 1u);
  EXPECT_EQ(params.AwardedUnits.size(), 1u);
  // Asserted before the call, so a missing close handler fails the test here instead of being
  // invoked.
  ASSERT_TRUE(params.OnClose);
  params.OnClose();
}

}  // namespace
}  // namespace zq
