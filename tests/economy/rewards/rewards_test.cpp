/*
 * Checks how a list of server rewards is split by kind and how it then reaches the list popup. The
 * parser tests feed raw entries, a type plus JSON text, and read the ParsedRewards they fill. The
 * popup tests run the whole use case on the economy fixture, with a capturing popup instead of a
 * real one and a dispatcher that records screen names. With a non-empty list they call Settle()
 * before they look at the popup or the squad, and errors are read from the inherited fatal_ list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/rewards/reward_info_parser.h"
#include "economy/rewards/uc_show_list_rewards_popup.h"
#include "frame/locator/containers.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "records/record.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

using Server::ERewardType;

Server::RewardInfo RewardOf(ERewardType type, std::string data) {
  return Server::RewardInfo{type, std::move(data)};
}
Server::RewardInfo Currency(const std::string& id, int32_t amount) {
  return RewardOf(ERewardType::CURRENCY, Server::ToJsonText(Server::Currency{id, amount}));
}

TEST(RewardInfoParserTest, SplitsAListByKindAndKeepsTheLastExperienceAndFans) {
  // The two USER_XP entries differ, 10 and then 25, so a parser that kept the first one or added
  // them up to 35 would fail the check for 25.
  const std::vector<Server::RewardInfo> rewards = {
      Currency("CR", 120),
      RewardOf(ERewardType::USER_XP, R"({"xp":10})"),
      RewardOf(ERewardType::UNIT, R"({"unitId":"U1","instanceId":"I1","star":2})"),
      RewardOf(ERewardType::BOXED_GACHA, R"({"boxId":"b"})"),
      RewardOf(ERewardType::FANS, R"({"fans":30})"),
      RewardOf(ERewardType::USER_XP, R"({"xp":25})"),
      RewardOf(ERewardType::FORMATION, R"({"id":"F2"})"),
      Currency("HC", 0),
  };
  ParsedRewards parsed;
  ASSERT_TRUE(RewardInfoParser::Parse(rewards, parsed).IsSuccess());
  // An amount of 0 is valid for the parser, so HC stays in the list next to CR. Leaving zero
  // amounts out is done later, on the way to the popup.
  ASSERT_EQ(parsed.currencies.size(), 2u);
  EXPECT_EQ(parsed.currencies[0].Id, "CR");
  EXPECT_EQ(parsed.currencies[0].Amount, 120);
  EXPECT_EQ(parsed.currencies[1].Amount, 0);
  ASSERT_EQ(parsed.units.size(), 1u);
  EXPECT_EQ(parsed.units[0].instanceId, "I1");
  ASSERT_TRUE(parsed.xp.has_value());
  EXPECT_EQ(parsed.xp->xp, 25);
  ASSERT_TRUE(parsed.fans.has_value());
  EXPECT_EQ(parsed.fans->fans, 30);
  ASSERT_EQ(parsed.boxedGachas.size(), 1u);
  // FORMATION has no list of its own in the result, so the entry is passed on as it came, with its
  // type kept.
  ASSERT_EQ(parsed.others.size(), 1u);
  EXPECT_EQ(parsed.others[0].type, ERewardType::FORMATION);
}

TEST(RewardInfoParserTest, ABadEntryIsAnErrorAndLeavesTheOutputAsItWas) {
  // Each entry is bad for one reason: an unknown type, a negative amount, an empty currency id,
  // text that is not JSON, a unit with nothing but its unitId, negative xp and negative fans.
  const std::vector<Server::RewardInfo> bad = {
      RewardOf(static_cast<ERewardType>(99), "{}"),
      Currency("CR", -5),
      Currency("", 5),
      RewardOf(ERewardType::CURRENCY, "not json"),
      RewardOf(ERewardType::UNIT, R"({"unitId":"U1"})"),
      RewardOf(ERewardType::USER_XP, R"({"xp":-1})"),
      RewardOf(ERewardType::FANS, R"({"fans":-3})"),
  };
  for (const Server::RewardInfo& reward : bad) {
    SCOPED_TRACE(reward.data);
    ParsedRewards parsed;
    parsed.currencies.push_back({"KEPT", 1});
    // A good entry stands before the bad one, so the parser has a result in hand when it fails. If
    // it wrote straight into the output, CR would show up beside the KEPT marker or in its place.
    ZqError error = RewardInfoParser::Parse({Currency("CR", 10), reward}, parsed);
    EXPECT_EQ(error.errorCode, ZqErrorCode::InvalidItemType);
    ASSERT_EQ(parsed.currencies.size(), 1u);
    EXPECT_EQ(parsed.currencies[0].Id, "KEPT");
  }
}

// Keeps copies of what the last ShowPopup call received, so they can be read after the call has
// returned. The close callback is stored and not run, which lets a test decide when the popup
// closes.
class CapturingListPopup final : public IShowListRewardsPopupOutput {
 public:
  void ShowPopup(const ListRewardsPopupOutputData& data, const std::vector<Reward>& r,
                 const std::vector<Server::RewardInfo>& notParsed,
                 std::function<void()> onClosed) override {
    ++shown;
    outputData = data;
    rewards = r;
    unparsed = notParsed;
    close = std::move(onClosed);
  }
  int shown = 0;
  ListRewardsPopupOutputData outputData;
  std::vector<Reward> rewards;
  std::vector<Server::RewardInfo> unparsed;
  std::function<void()> close;
};

// The screens reported to the screen tracking.
class RewardScreensSeen final : public ITelemetryDispatcher {
 public:
  void Dispatch(const BaseTelemetryEvent& event) override {
    // The cast gives null for other kinds of telemetry event, and those are ignored.
    if (auto* screen = dynamic_cast<const OpenScreenTelemetryEvent*>(&event)) {
      screens.push_back(screen->ScreenName);
    }
  }
  std::vector<std::string> screens;
};

class ShowListRewardsTest : public testing::EconomyFlowFixture {
 protected:
  void SetUp() override {
    EconomyFlowFixture::SetUp();
    Containers::Project()->Bind<ITelemetryDispatcher>().FromInstance(
        std::static_pointer_cast<ITelemetryDispatcher>(screens_));
    popup_ = std::make_shared<CapturingListPopup>();
    // The use case takes a function that supplies the popup. This one returns the same popup_ each
    // time, so the test can read what was shown.
    show_ = std::make_shared<UC_ShowListRewardsPopup>([this] { return popup_; });
  }
  // A new unit of a card the catalog knows.
  Server::RewardInfo NewUnit(const std::string& instanceId) {
    Server::Unit unit;
    // The card id is borrowed from the first unit of the inventory. at(0) throws when there is
    // none, so the fixture's state must hold at least one unit.
    unit.unitId = ServerState().inventory.units.at(0).itemId;
    unit.instanceId = instanceId;
    unit.level = 1;
    unit.star = 1;
    unit.metal = Server::EMetalType::BRONZE;
    unit.frame = Server::EMetalType::BRONZE;
    return RewardOf(ERewardType::UNIT, Server::ToJsonText(unit));
  }
  std::shared_ptr<CapturingListPopup> popup_;
  std::shared_ptr<UC_ShowListRewardsPopup> show_;
  // Created together with the fixture object because SetUp() already binds it.
  std::shared_ptr<RewardScreensSeen> screens_ = std::make_shared<RewardScreensSeen>();
};

TEST_F(ShowListRewardsTest, AnEmptyListClosesAtOnceWithoutAPopup) {
  int closed = 0;
  show_->ShowRewards({}, {}, [&] { ++closed; });
  // There is no Settle() before this check: the callback must have run by the time ShowRewards
  // returns.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(popup_->shown, 0);
}

TEST_F(ShowListRewardsTest, ShowsUnitsAndNonZeroCurrenciesInOrderAndHandsTheRestOverUnread) {
  // Of the four entries two are shown, CR 40 and the unit. HC is dropped for its amount of 0, and
  // FANS goes to the popup in the unparsed list.
  const std::vector<Server::RewardInfo> rewards = {Currency("CR", 40), NewUnit("REWARD_UNIT_1"),
                                                   Currency("HC", 0),
                                                   RewardOf(ERewardType::FANS, R"({"fans":12})")};
  int closed = 0;
  ListRewardsPopupOutputData data;
  data.RewardsType = RewardsType::LeagueMilestone;
  data.TitleKey = "title";
  show_->ShowRewards(data, rewards, [&] { ++closed; });
  Settle();
  ASSERT_EQ(popup_->shown, 1);
  EXPECT_EQ(popup_->outputData.TitleKey, "title");
  ASSERT_EQ(popup_->rewards.size(), 2u);
  ASSERT_TRUE(popup_->rewards[0].Currency.has_value());
  EXPECT_EQ(popup_->rewards[0].Currency->Id, "CR");
  ASSERT_NE(popup_->rewards[1].Unit, nullptr);
  EXPECT_EQ(popup_->rewards[1].Unit->instanceId, "REWARD_UNIT_1");
  ASSERT_EQ(popup_->unparsed.size(), 1u);
  EXPECT_EQ(popup_->unparsed[0].type, ERewardType::FANS);
  EXPECT_EQ(screens_->screens, std::vector<std::string>{"HitoAlcanzado"});
  // The unit is in the squad; closing the popup runs the caller's callback.
  std::shared_ptr<Unit> granted;
  EXPECT_TRUE(Squad()->GetUnit("REWARD_UNIT_1", granted).IsSuccess());
  // The unit is already granted while the popup is still open, so the grant does not wait for the
  // player to close it.
  EXPECT_EQ(closed, 0);
  popup_->close();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(ShowListRewardsTest, ABadRewardReportsAnErrorAndGrantsNothing) {
  for (const Server::RewardInfo& bad :
       {Currency("CR", -10), RewardOf(static_cast<ERewardType>(77), "{}")}) {
    SCOPED_TRACE(bad.data);
    // Cleared in each round, so the size of 1 below counts this round's error alone. The popup
    // counter is not reset and has to stay 0 through both rounds.
    fatal_.clear();
    // The good unit comes before the bad reward, so a use case that granted entries one by one
    // would leave NOT_GRANTED in the squad.
    show_->ShowRewards({}, {NewUnit("NOT_GRANTED"), bad}, [] {});
    Settle();
    EXPECT_EQ(fatal_.size(), 1u);
    EXPECT_EQ(popup_->shown, 0);
    std::shared_ptr<Unit> unit;
    EXPECT_FALSE(Squad()->GetUnit("NOT_GRANTED", unit).IsSuccess());
  }
}

}  // namespace
}  // namespace zq
