/*
 * Checks how the answer to a finished match becomes a rewards panel, and what follows when that
 * panel is closed. Each test builds a server answer, hands it to the league, exhibition or tour
 * use case and reads the parameters a recording panel received. The recorder does not close by
 * itself: the test calls OnClose, and the finished callback may run only then, or after the boxed
 * gacha has closed too. Granted units also go to the squad, which is checked apart from the panel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/competitions/r_tours.h"
#include "economy/match_rewards/uc_handle_match_response.h"
#include "economy/match_rewards/uc_open_league_match_rewards.h"
#include "records/record.h"
#include "tests/economy/economy_fakes.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

using Server::ERewardType;

// Keeps the parameters after Show has returned, so that a test can read them and choose when to
// call OnClose.
class RecordingPanel final : public IShowMatchRewardsPanel {
 public:
  void Show(std::shared_ptr<MatchRewardsPanelParams> params) override {
    shown.push_back(std::move(params));
  }
  std::vector<std::shared_ptr<MatchRewardsPanelParams>> shown;
};

// Stores the close callback instead of running it, so a test can look at the state while the box
// is still open. A second Open replaces the callback of the first.
class RecordingBoxedGacha final : public IOpenMatchBoxedGacha {
 public:
  void Open(const Server::RewardInfo& box, std::function<void()> onClosed) override {
    opened.push_back(box);
    close = std::move(onClosed);
  }
  std::vector<Server::RewardInfo> opened;
  std::function<void()> close;
};

Server::RewardInfo Info(ERewardType type, std::string data) {
  return Server::RewardInfo{type, std::move(data)};
}
// Reward data is JSON text whose shape depends on the reward type; Xp(10) carries {"xp":10}.
Server::RewardInfo Xp(int32_t xp) {
  return Info(ERewardType::USER_XP, "{\"xp\":" + std::to_string(xp) + "}");
}
Server::RewardInfo Credits(int32_t amount) {
  return Info(ERewardType::CURRENCY, Server::ToJsonText(Server::Currency{"CR", amount}));
}

class MatchRewardsTest : public testing::EconomyFlowFixture {
 protected:
  void SetUp() override {
    EconomyFlowFixture::SetUp();
    panel_ = std::make_shared<RecordingPanel>();
    box_ = std::make_shared<RecordingBoxedGacha>();
  }
  // The item id is borrowed from the first unit in the server's inventory, so that it names an
  // existing item; at(0) throws if the inventory is empty. The instance id is the caller's own,
  // and InSquad later uses it to tell whether the unit was granted.
  Server::RewardInfo NewUnit(const std::string& instanceId) {
    Server::Unit unit;
    unit.unitId = ServerState().inventory.units.at(0).itemId;
    unit.instanceId = instanceId;
    unit.level = 1;
    unit.star = 1;
    unit.metal = Server::EMetalType::BRONZE;
    unit.frame = Server::EMetalType::BRONZE;
    return Info(ERewardType::UNIT, Server::ToJsonText(unit));
  }
  bool InSquad(const std::string& instanceId) {
    std::shared_ptr<Unit> unit;
    return Squad()->GetUnit(instanceId, unit).IsSuccess();
  }
  std::shared_ptr<RecordingPanel> panel_;
  std::shared_ptr<RecordingBoxedGacha> box_;
};

TEST_F(MatchRewardsTest, ALeagueMatchShowsTheLastExperienceTheFansAndTheMultiplierWithADot) {
  Server::EndMatchLeagueExtraDataResponse extra;
  extra.leagueState.id = "league_s3_gold";
  extra.leagueState.winStreak = 2;
  extra.previousLeagueData.userFans = 900;
  Server::EndMatchResponse reply;
  reply.matchType = Server::EMatchType::LEAGUE;
  reply.userProgression.level = 4;
  // There are two experience rewards, 10 and 30, and the panel is expected to show 30: the later
  // one replaces the earlier one and they are not added up to 40.
  reply.rewards = {Xp(10), Credits(75), NewUnit("LEAGUE_UNIT"),
                   Info(ERewardType::FANS, R"({"fans":120})"), Xp(30)};
  auto localization = std::make_shared<testing::KeyLocalization>();
  // German writes decimals with a comma, so the dots expected below show that the multiplier's
  // format does not follow the chosen language.
  localization->SetLanguage(EGameLanguages::de_DE);

  // The last pair is an edge case: the float nearest to 1.255 lies slightly below it, so two
  // decimals give 1.25 and not 1.26.
  const std::vector<std::pair<float, std::string>> multipliers = {
      {1.5f, "1.50"}, {2.0f, "2.00"}, {0.0f, "0.00"}, {1.255f, "1.25"}};
  for (const auto& [multiplier, text] : multipliers) {
    SCOPED_TRACE(text);
    extra.leagueState.fansMultiplier = multiplier;
    reply.matchExtraResult = Server::ToJsonText(extra);
    panel_->shown.clear();
    int finished = 0;
    // Nothing here holds on to the use case after this statement, so the OnClose callback has to
    // keep alive whatever it still needs when the panel is closed later.
    std::make_shared<UC_OpenLeagueMatchRewards>(panel_, localization)->LoadRewards(reply, [&] {
      ++finished;
    });
    Settle();
    ASSERT_EQ(panel_->shown.size(), 1u);
    const MatchRewardsPanelParams& params = *panel_->shown[0];
    EXPECT_EQ(params.Xp, 30);
    ASSERT_EQ(params.Currencies.size(), 1u);
    EXPECT_EQ(params.Currencies[0].Amount, 75);
    ASSERT_EQ(params.Units.size(), 1u);
    EXPECT_EQ(params.Units[0]->instanceId, "LEAGUE_UNIT");
    EXPECT_EQ(params.UserProgression.level, 4);
    const LeagueMatchRewardViewData& league = params.LeagueRewardViewData;
    EXPECT_TRUE(league.IsVisible);
    EXPECT_EQ(league.FansMultiplier, "league_text_multiplier_value multiplier=" + text);
    EXPECT_EQ(league.WinStreak, "2");
    EXPECT_EQ(league.FansGain, 120.0f);
    EXPECT_EQ(league.FansGainText, "+ 120");
    EXPECT_EQ(league.PreviousLeagueData.userFans, 900);
    EXPECT_EQ(finished, 0);
    params.OnClose();
    EXPECT_EQ(finished, 1);
  }
  EXPECT_TRUE(InSquad("LEAGUE_UNIT"));
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(MatchRewardsTest, ALeagueAnswerWithoutLeagueDataHidesTheBlockAndABadRewardShowsNothing) {
  auto localization = std::make_shared<testing::KeyLocalization>();
  Server::EndMatchResponse reply;
  reply.rewards = {Credits(10)};
  // Empty text and broken JSON are to be treated alike: the league block is hidden, while the
  // ordinary rewards are still shown.
  for (const std::string& extra : {std::string(), std::string("{not json")}) {
    reply.matchExtraResult = extra;
    panel_->shown.clear();
    std::make_shared<UC_OpenLeagueMatchRewards>(panel_, localization)->LoadRewards(reply, nullptr);
    ASSERT_EQ(panel_->shown.size(), 1u);
    EXPECT_FALSE(panel_->shown[0]->LeagueRewardViewData.IsVisible);
    EXPECT_EQ(panel_->shown[0]->Currencies.size(), 1u);
    panel_->shown[0]->OnClose();  // no callback given: nothing to run
  }
  panel_->shown.clear();
  // The valid unit comes before the negative amount on purpose. It must stay out of the squad,
  // which shows that a bad reward later in the list stops the earlier ones from being granted.
  reply.rewards = {NewUnit("NOT_GRANTED"), Credits(-4)};
  std::make_shared<UC_OpenLeagueMatchRewards>(panel_, localization)->LoadRewards(reply, nullptr);
  Settle();
  EXPECT_TRUE(panel_->shown.empty());
  // The count covers the whole test: the refused rewards should add the one entry, and the
  // unreadable league texts before them none.
  EXPECT_EQ(fatal_.size(), 1u);
  EXPECT_FALSE(InSquad("NOT_GRANTED"));
}

TEST_F(MatchRewardsTest, AnExhibitionOpensThePanelOnceThenTheBoxedGachaUnlessTheFirstBoxIsDue) {
  struct Case {
    const char* name;
    std::vector<Server::RewardInfo> rewards;
    bool firstBoxPending;
    int32_t xp;
    bool opensBox;
  };
  const Server::RewardInfo box = Info(ERewardType::BOXED_GACHA, R"({"boxId":"b1"})");
  const std::vector<Case> cases = {
      {"xp before the box", {Credits(20), Xp(15), box}, false, 15, true},
      {"first box pending", {Xp(15), box}, true, 15, false},
      {"no xp, no box", {Credits(20)}, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel_->shown.clear();
    box_->opened.clear();
    Server::EndMatchResponse reply;
    reply.matchType = Server::EMatchType::EXIBITION;
    reply.rewards = c.rewards;
    reply.playerInitialized.shouldPickFirstBoxGacha = c.firstBoxPending;
    int finished = 0;
    std::make_shared<UC_HandleExibitionResponse>(panel_, box_)->Handle(reply, [&] { ++finished; });
    ASSERT_EQ(panel_->shown.size(), 1u);
    EXPECT_EQ(panel_->shown[0]->Xp, c.xp);
    EXPECT_TRUE(panel_->shown[0]->Units.empty());
    EXPECT_FALSE(panel_->shown[0]->LeagueRewardViewData.IsVisible);
    panel_->shown[0]->OnClose();
    // When a box is to be opened, closing the panel only leads on to the box, and finished waits
    // until that is closed as well. Otherwise closing the panel is the last step.
    if (c.opensBox) {
      ASSERT_EQ(box_->opened.size(), 1u);
      EXPECT_EQ(box_->opened[0].data, box.data);
      EXPECT_EQ(finished, 0);
      box_->close();
    } else {
      EXPECT_TRUE(box_->opened.empty());
    }
    EXPECT_EQ(finished, 1);
  }
}

TEST_F(MatchRewardsTest, ATourMatchShowsItsRewardsAndExtrasStoresTheStagesAndServesAgain) {
  // One handler serves both answers, so units, experience or currencies left over from the first
  // would show up in the second panel.
  auto handler = std::make_shared<UC_HandleTourResponse>(panel_);
  Server::EndMatchResponse plain;
  plain.matchType = Server::EMatchType::TOUR;
  plain.rewards = {Credits(5)};
  Server::ToursState played;
  played.playedStages = {Server::TourFullId{"tour_spring", Server::ETourDifficulty::EASY, 4}};
  plain.matchExtraResult = Server::ToJsonText(played);
  int finished = 0;
  handler->Handle(plain, [&] { ++finished; });
  Settle();
  ASSERT_EQ(panel_->shown.size(), 1u);
  EXPECT_TRUE(panel_->shown[0]->Units.empty());
  EXPECT_TRUE(panel_->shown[0]->ExtraUnits.empty());
  EXPECT_EQ(panel_->shown[0]->ExtraXp, 0);
  auto stages = UniqueInstanceLocator::GetClass<DS_Cache_PlayerToursState>()->GetToursState();
  ASSERT_EQ(stages->size(), 1u);
  EXPECT_EQ(stages->at(0).stage, 4);
  panel_->shown[0]->OnClose();
  EXPECT_EQ(finished, 1);

  Server::EndMatchResponse rich = plain;
  rich.rewards = {NewUnit("TOUR_UNIT"), Xp(8)};
  rich.extraRewards = {NewUnit("TOUR_EXTRA"), Xp(3), Credits(40)};
  // Adds 10 where the first callback adds 1, so the sum tells which one ran: 1 + 10 = 11, while
  // running the first callback again would give 2.
  handler->Handle(rich, [&] { finished += 10; });
  Settle();
  ASSERT_EQ(panel_->shown.size(), 2u);
  const MatchRewardsPanelParams& params = *panel_->shown[1];
  ASSERT_EQ(params.Units.size(), 1u);
  EXPECT_EQ(params.Units[0]->instanceId, "TOUR_UNIT");
  ASSERT_EQ(params.ExtraUnits.size(), 1u);
  EXPECT_EQ(params.ExtraUnits[0]->instanceId, "TOUR_EXTRA");
  EXPECT_EQ(params.Xp, 8);
  EXPECT_EQ(params.ExtraXp, 3);
  ASSERT_EQ(params.ExtraCurrencies.size(), 1u);
  // The only credits in this answer are extra rewards, so the normal list has to be empty; the 5
  // credits of the first answer must not reappear here either.
  EXPECT_TRUE(params.Currencies.empty());
  EXPECT_TRUE(InSquad("TOUR_UNIT"));
  EXPECT_TRUE(InSquad("TOUR_EXTRA"));
  params.OnClose();
  EXPECT_EQ(finished, 11);
  EXPECT_TRUE(fatal_.empty());
}

}  // namespace
}  // namespace zq
