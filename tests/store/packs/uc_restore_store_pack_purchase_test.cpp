// Restoring a store pack's held rewards, with the server's answer chosen per case: units go to
// the squad, currencies are added together in their order, every reward counts (so currencies
// are added beside a kind the client does not apply), an empty list changes nothing, and a list
// with one bad entry changes nothing and reaches the fatal error handler. The pending-rewards
// notice routes a set the server holds to the restore and a listed set to the welcome pack's
// resume.
#include "store/packs/uc_restore_store_pack_purchase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/currencies/uc_get_player_currency.h"
#include "economy/rewards/consume_pending_rewards_factory.h"
#include "records/shop_records.h"
#include "server/common/server_function.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

using Server::ERewardType;
using Server::RewardInfo;

class RecordingSetUnit final : public ISetPlayerUnit {
 public:
  Promise<>& SetUnit(const std::shared_ptr<Unit>& unit) override {
    ids.push_back(unit->instanceId);
    promise_.Reset();
    promise_.Fulfill();
    return promise_;
  }
  Promise<>& SetUnits(const std::vector<std::shared_ptr<Unit>>& units) override {
    for (const auto& unit : units) SetUnit(unit);
    return promise_;
  }
  std::vector<std::string> ids;

 private:
  Promise<> promise_;
};

RewardInfo CurrencyReward(const std::string& id, int32_t amount) {
  return {ERewardType::CURRENCY, Server::ToJsonText(Server::Currency{id, amount})};
}

RewardInfo UnitReward(const std::string& unitId, const std::string& instanceId) {
  Server::Unit unit;
  unit.unitId = unitId;
  unit.instanceId = instanceId;
  unit.level = 1;
  unit.star = 1;
  unit.frame = Server::EMetalType::BRONZE;
  unit.metal = Server::EMetalType::BRONZE;
  return {ERewardType::UNIT, Server::ToJsonText(unit)};
}

class RestoreStorePackPurchaseTest : public testing::EconomyFlowFixture {
 protected:
  // The server answers `rewards` to every collection, and counts the calls.
  void Answer(std::vector<RewardInfo> rewards) {
    ServerFunction::Register<Server::ServerRequest, Server::ConsumeMultipleResumeRewardsResponse>(
        *backend_, "ConsumeMultipleResumeRewards",
        [this, rewards](const sdk::backend::CloudScriptContext&, const Server::ServerRequest&) {
          ++calls_;
          Server::ConsumeMultipleResumeRewardsResponse reply;
          reply.rewardsInfo = rewards;
          return ServerReply<Server::ConsumeMultipleResumeRewardsResponse>(reply);
        });
  }

  int32_t ClientBalance(const std::string& id) {
    int32_t amount = -1;
    ObjectPool::Get<UC_GetPlayerCurrency>()->GetCurrency(id).OnSuccess(
        [&](const std::shared_ptr<PlayerDataCurrency>& c) { amount = c ? c->amount : -1; });
    return amount;
  }

  int calls_ = 0;
};

TEST_F(RestoreStorePackPurchaseTest, RewardsAreAppliedByKindAndABadListChangesNothing) {
  struct Case {
    const char* name;
    std::vector<RewardInfo> rewards;
    int32_t credits;  // CR the client gains
    int32_t hard;     // HC the client gains
    std::vector<std::string> units;
    bool fatal;
  };
  const std::vector<Case> cases = {
      {"currencies in order and a unit",
       {CurrencyReward("CR", 300), UnitReward("1003", "PACK1"), CurrencyReward("HC", 20),
        CurrencyReward("CR", 5)},
       305,
       20,
       {"PACK1"},
       false},
      {"a kind the client does not apply still counts",
       {RewardInfo{ERewardType::FORMATION, "{}"}, CurrencyReward("CR", 40)},
       40,
       0,
       {},
       false},
      {"empty", {}, 0, 0, {}, false},
      {"a bad entry", {CurrencyReward("CR", 100), CurrencyReward("HC", -5)}, 0, 0, {}, true},
      {"an unknown kind",
       {CurrencyReward("CR", 100), RewardInfo{ERewardType(99), "{}"}},
       0,
       0,
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fatal_.clear();
    Answer(c.rewards);
    const int32_t credits = ClientBalance("CR");
    const int32_t hard = ClientBalance("HC");
    auto setUnit = std::make_shared<RecordingSetUnit>();
    std::make_shared<UC_RestoreStorePackPurchase>(setUnit)->Restore();
    Settle();
    EXPECT_EQ(ClientBalance("CR"), credits + c.credits);
    EXPECT_EQ(ClientBalance("HC"), hard + c.hard);
    EXPECT_EQ(setUnit->ids, c.units);
    EXPECT_EQ(fatal_.size(), c.fatal ? 1u : 0u);
  }
  EXPECT_EQ(calls_, static_cast<int>(cases.size()));
}

TEST_F(RestoreStorePackPurchaseTest, TheNoticeRoutesHeldSetsToTheRestoreAndListedSetsToTheResume) {
  struct Case {
    const char* name;
    RewardInfo reward;
    bool restore;
  };
  const std::vector<Case> cases = {
      {"held by the server", {ERewardType::MULTIPLE_REWARDS, "{}"}, true},
      {"listed (the welcome pack)",
       {ERewardType::MULTIPLE_REWARDS,
        R"({"rewards":[{"type":3,"data":"{\"Id\":\"CR\",\"Amount\":1}"}]})"},
       false},
      {"unreadable", {ERewardType::MULTIPLE_REWARDS, "not json"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int restores = 0;
    int resumes = 0;
    PendingRewardResumers resumers;
    resumers.multipleRewards = [&](const RewardInfo&) { ++resumes; };
    resumers.storePackRestore = [&](const RewardInfo&) { ++restores; };
    ConsumePendingRewardsFactory factory(resumers);
    ConsumePendingRewardsParameters parameters;
    ASSERT_TRUE(factory.Create(c.reward, parameters).IsSuccess());
    parameters.ButtonCloseCallback();
    EXPECT_EQ(restores, c.restore ? 1 : 0);
    EXPECT_EQ(resumes, c.restore ? 0 : 1);
  }
  // Without a restore action a held set is not offered.
  ConsumePendingRewardsFactory noRestore(PendingRewardResumers{});
  ConsumePendingRewardsParameters parameters;
  EXPECT_FALSE(noRestore.Create({ERewardType::MULTIPLE_REWARDS, "{}"}, parameters).IsSuccess());
}

}  // namespace
}  // namespace zq
