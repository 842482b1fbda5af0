// The store packs on the embedded server: a granted purchase of a pack counts one use of it
// ("UpdateStorePack", within its stock), its drop tables give into the held rewards and
// "ConsumeMultipleResumeRewards" grants those once.
#include "server/store/store_pack_functions.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sdk/purchases/receipt_signer.h"
#include "records/shop_records.h"
#include "records/startup_records.h"
#include "server/purchases/purchase_functions.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

class StorePackFunctionsTest : public testing::ServerFixture {
 protected:
  void SetUp() override {
    Start();
    signer_ = sdk::purchases::ReceiptSigner::LoadOrCreate(backend_->DataFolder());
  }

  // Buys `productId` with a genuine receipt; true when the backend granted it.
  bool Buy(const std::string& productId) {
    const std::string json = Json{
        {"orderId", "GPA." + std::to_string(++orders_)},
        {"packageName", "com.zq.client"},
        {"productId", productId},
        {"purchaseTime", 1704067200000},
        {"purchaseState", 0},
        {"purchaseToken", "t"}}.dump();
    sdk::backend::ValidateGooglePlayPurchaseRequest request;
    request.ReceiptJson = json;
    request.Signature = signer_.Sign(json);
    request.CurrencyCode = "EUR";
    request.PurchasePrice = 499;
    bool granted = false;
    backend_->ValidateGooglePlayPurchase(
        request, [&](const auto&) { granted = true; }, [](const auto&) {});
    transport_.Pump();
    return granted;
  }

  Server::EErrorCodes Update(const std::vector<std::string>& ids) {
    Json args = Version();
    args["Ids"] = ids;
    return Read<Server::ServerResponse>(Call("UpdateStorePack", args)).errorCode;
  }

  Server::GetInitialDataResponse State() {
    return Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  }

  static int32_t UsedCount(const Server::GetInitialDataResponse& state, const std::string& id) {
    for (const auto& pack : state.storePackState.PacksState) {
      if (pack.Id == id) return pack.UsedCount;
    }
    return 0;
  }

  static int32_t Balance(const Server::GetInitialDataResponse& state, const std::string& id) {
    for (const auto& c : state.currencies) {
      if (c.Id == id) return c.Value;
    }
    return 0;
  }

  int orders_ = 0;
  sdk::purchases::ReceiptSigner signer_;
};

TEST_F(StorePackFunctionsTest, UseIsCountedOncePerGrantedPurchaseAndWithinTheStock) {
  using E = Server::EErrorCodes;
  // Nothing bought: nothing to count, and ids the title does not sell as packs are refused.
  struct Case {
    const char* name;
    std::vector<std::string> ids;
  };
  for (const Case& c : std::vector<Case>{
           {"no purchase", {"starter_pack"}}, {"unknown pack", {"no_such_pack"}}, {"no ids", {}}}) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(Update(c.ids), E::SUCCESS);
  }
  // The starting state has used one of the three.
  const int32_t used = UsedCount(State(), "starter_pack");
  ASSERT_EQ(used, 1);

  // Two uses for one purchase: refused whole, nothing counted, the credit kept.
  ASSERT_TRUE(Buy("starter_pack"));
  EXPECT_EQ(Update({"starter_pack", "starter_pack"}), E::INVALID_SHOP_PACKAGE);
  EXPECT_EQ(UsedCount(State(), "starter_pack"), used);

  // starter_pack has a stock of 3: two more purchases are counted, a third is refused.
  for (int i = 0; i < 2; ++i) {
    if (i > 0) ASSERT_TRUE(Buy("starter_pack"));
    EXPECT_EQ(Update({"starter_pack"}), E::SUCCESS);
    EXPECT_EQ(UsedCount(State(), "starter_pack"), used + i + 1);
    // One purchase counts once.
    EXPECT_EQ(Update({"starter_pack"}), E::INVALID_SHOP_PACKAGE);
  }
  // Bought out: the purchase itself is refused before anything is granted.
  const Server::GetInitialDataResponse boughtOut = State();
  EXPECT_FALSE(Buy("starter_pack"));
  EXPECT_EQ(Update({"starter_pack"}), E::INVALID_SHOP_PACKAGE);
  EXPECT_EQ(UsedCount(State(), "starter_pack"), 3);
  EXPECT_EQ(Server::ToJsonText(State()), Server::ToJsonText(boughtOut));
}

TEST_F(StorePackFunctionsTest, APacksDropTablesAreHeldUntilCollectedAndGrantedOnce) {
  // Open the starting tables first (the welcome pack), as the start-up does.
  Call("ConsumeRewardsOnInventory", Version());
  const Server::GetInitialDataResponse before = State();
  ASSERT_TRUE(before.inventory.dropTables.empty());

  ASSERT_TRUE(Buy("starter_pack"));
  ASSERT_EQ(Update({"starter_pack"}), Server::EErrorCodes::SUCCESS);
  const Server::GetInitialDataResponse bought = State();
  ASSERT_EQ(bought.inventory.dropTables.size(), 1u);  // dt_silver

  auto opened =
      Read<Server::ConsumeDropTablesResponse>(Call("ConsumeRewardsOnInventory", Version()));
  EXPECT_EQ(opened.Reward.type, Server::ERewardType::MULTIPLE_REWARDS);
  const Server::GetInitialDataResponse held = State();
  EXPECT_TRUE(held.inventory.dropTables.empty());
  // Held, not granted: the balances are those of the purchase alone, and a later start is told.
  for (const auto& c : bought.currencies) EXPECT_EQ(Balance(held, c.Id), c.Value) << c.Id;
  EXPECT_EQ(held.resumeRewardInfo.type, Server::ERewardType::MULTIPLE_REWARDS);

  auto collected = Read<Server::ConsumeMultipleResumeRewardsResponse>(
      Call("ConsumeMultipleResumeRewards", Version()));
  ASSERT_FALSE(collected.rewardsInfo.empty());
  const Server::GetInitialDataResponse after = State();
  for (const Server::RewardInfo& reward : collected.rewardsInfo) {
    ASSERT_EQ(reward.type, Server::ERewardType::CURRENCY);
    auto currency = reward.ReadDataAs<Server::Currency>();
    ASSERT_TRUE(currency);
    EXPECT_GT(currency->Amount, 0);
    EXPECT_EQ(Balance(after, currency->Id), Balance(held, currency->Id) + currency->Amount);
  }
  EXPECT_EQ(after.resumeRewardInfo.type, Server::ERewardType::NONE);

  // Once only.
  auto again = Read<Server::ConsumeMultipleResumeRewardsResponse>(
      Call("ConsumeMultipleResumeRewards", Version()));
  EXPECT_TRUE(again.rewardsInfo.empty());
  for (const auto& c : after.currencies) EXPECT_EQ(Balance(State(), c.Id), c.Value) << c.Id;
}

TEST_F(StorePackFunctionsTest, APackIsGrantedOnlyInsideItsSaleWindow) {
  // season_pack is on sale from 2026-06-01 to 2026-08-31 (both bounds on sale); weekly_pack for
  // 7 days from the account's creation (this player's: the fixture's start, 2024-01-01).
  const int64_t start = 1780272000000;
  const int64_t end = 1788134400000;
  const int64_t created = nowMillis_;
  const int64_t week = 7 * 24 * 3600 * 1000LL;
  struct Case {
    const char* name;
    const char* pack;
    int64_t now;
    bool granted;
  };
  for (const Case& c : std::vector<Case>{
           {"before the schedule", "season_pack", start - 1, false},
           {"after the schedule", "season_pack", end + 1, false},
           {"on the schedule's last moment", "season_pack", end, true},
           {"after the countdown", "weekly_pack", created + week + 1000, false},
           {"on the countdown's last moment", "weekly_pack", created + week, true},
       }) {
    SCOPED_TRACE(c.name);
    nowMillis_ = c.now;
    const std::string before = Server::ToJsonText(State());
    EXPECT_EQ(Buy(c.pack), c.granted);
    if (!c.granted) {
      // Refused before anything is granted, and nothing to count.
      EXPECT_EQ(Server::ToJsonText(State()), before);
      EXPECT_EQ(Update({c.pack}), Server::EErrorCodes::INVALID_SHOP_PACKAGE);
      continue;
    }
    // A purchase granted on sale is counted, also once the window has closed.
    nowMillis_ = c.now + week;
    EXPECT_EQ(Update({c.pack}), Server::EErrorCodes::SUCCESS);
    EXPECT_EQ(UsedCount(State(), c.pack), 1);
  }
}

}  // namespace
}  // namespace zq
