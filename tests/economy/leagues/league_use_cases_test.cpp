/*
 * Runs the league use cases on a started client and server: sorting the league list, enrolling,
 * re-rolling opponents, collecting rewards, building the line-up and opening the panels. The use
 * cases reach the screens through recording ports, many of them handed over in one
 * LeagueUseCaseServices. Money is held twice, in the client's cache and on the server, and the
 * tests set the two apart to choose which side refuses a payment. The server's clock decides
 * whether a league still runs. Calls that go to the server need Settle before their results are
 * read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/competitions/r_tours.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/currencies/uc_modify_currency.h"
#include "economy/leagues/uc_collect_league_rewards.h"
#include "economy/leagues/uc_enroll_league.h"
#include "economy/leagues/uc_line_up_builder.h"
#include "economy/leagues/uc_show_league_opponent_selection_panel.h"
#include "economy/leagues/uc_show_league_rewards_panel.h"
#include "economy/leagues/uc_show_leagues_panel.h"
#include "economy/match/opponent_selection_panel_params.h"
#include "frame/pool/object_pool.h"
#include "server/player/player_state.h"
#include "tests/economy/economy_fakes.h"
#include "tests/economy/economy_flow_fixture.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {
namespace {

// Within the shipped title's running leagues (they run from 2026-01-01 to 2040-01-01), and
// after them.
constexpr int64_t kDuringLeagues = 1767300000000;
// The first number is 2040-01-01 in Unix milliseconds, the end of the leagues. One second more
// puts the clock clearly past it.
constexpr int64_t kAfterLeagues = 2208988800000 + 1000;
constexpr const char* kSilver = "league_s3_silver";  // not enrolled, fee 50 HC
constexpr const char* kGold = "league_s3_gold";      // enrolled, re-roll 10 HC

std::shared_ptr<LeagueEntity> League(const std::string& id, bool enrolled, int64_t start,
                                     int64_t end) {
  Server::LeagueConfigurationData configuration;
  configuration.id = id;
  configuration.time = {start, end};
  // The id in the state is what marks an enrolment. Left empty, the league counts as one the
  // player has not joined.
  Server::LeagueState state;
  if (enrolled) state.id = id;
  return std::make_shared<LeagueEntity>(configuration, state);
}

TEST(LeaguesPanelListTest, KeepsRunningAndEnrolledLeaguesEnrolledFirstLatestFirst) {
  const int64_t now = 1'000'000'000;
  struct Case {
    const char* id;
    bool enrolled;
    int64_t start, end;
  };
  // The rows stand in mixed order, so the list can't come out right without sorting. A league is
  // kept when it has started and either has not ended or is one the player joined.
  const std::vector<Case> cases = {
      {"enrolled_finished", true, now - 900'000, now - 500'000},     // kept: enrolled
      {"finished", false, now - 900'000, now - 500'000},             // out: finished
      {"not_started", false, now + 100'000, now + 900'000},          // out: not started
      {"enrolled_not_started", true, now + 100'000, now + 900'000},  // out: not started
      {"enrolled_late_end", true, now - 800'000, now + 900'000},
      {"early_start", false, now - 800'000, now + 900'000},
      {"late_start", false, now - 300'000, now + 400'000},
      {"reversed", false, now + 900'000, now - 900'000},  // out: ends before it starts
      {"enrolled_early_end", true, now - 200'000, now + 200'000},
  };
  std::vector<std::shared_ptr<LeagueEntity>> leagues;
  for (const Case& c : cases) leagues.push_back(League(c.id, c.enrolled, c.start, c.end));

  std::vector<std::string> ids;
  // The list is moved into the call, so `leagues` must not be used afterwards.
  for (const auto& league :
       UC_ShowLeaguesPanel::Sorted(std::move(leagues), base::FromUnixMillis(now))) {
    ids.push_back(league->LeagueId());
  }
  // The two groups sort by different times. Joined leagues go by their end, latest first: +900,
  // +200, then -500 s from now. The others go by their start, latest first: -300 before -800 s.
  // The rows are chosen so that sorting either group by the other time would give another order.
  EXPECT_EQ(ids, (std::vector<std::string>{"enrolled_late_end", "enrolled_early_end",
                                           "enrolled_finished", "late_start", "early_start"}));
}

// One object serves as all four ports. The two Show methods differ only in their argument: with a
// league id it is the opponent selection, without one the list of leagues.
class RecordingLeaguePorts final : public IShowLeagueNotActivePopup,
                                   public IShowLeagueOpponentSelectionPanel,
                                   public IShowLeaguesPanel,
                                   public IUserHasEnrolledInLeagueOutput {
 public:
  // Only the second callback is kept. The test runs it later to play the closing of the popup.
  void ShowPopup(std::function<void()>, std::function<void()> close) override {
    ++notActive;
    notActiveClose = std::move(close);
  }
  void Show(const std::string& leagueId) override { opponentsFor.push_back(leagueId); }
  void Show() override { ++panels; }
  void OnUserHasEnrolledInLeague(const Server::LeagueState& state) override {
    enrolled.push_back(state);
  }
  int notActive = 0;
  int panels = 0;
  std::function<void()> notActiveClose;
  std::vector<std::string> opponentsFor;
  std::vector<Server::LeagueState> enrolled;
};

class LeagueUseCasesTest : public testing::EconomyFlowFixture {
 protected:
  // The clock is set before the start-up, so that the client loads its leagues while they run. The
  // repository of leagues can be resolved only after it.
  void SetUp() override {
    nowMillis_ = kDuringLeagues;
    EconomyFlowFixture::SetUp();
    ports_ = std::make_shared<RecordingLeaguePorts>();
    window_ = std::make_shared<testing::RecordingShowWindow>();
    services_.leagues = Containers::Project()->Resolve<IR_Leagues>();
    services_.showWindow = window_;
    // Gives back the key followed by its arguments, which is why the popup titles expected below
    // read like "key currency=HC".
    services_.localization = std::make_shared<testing::KeyLocalization>();
    services_.notActivePopup = ports_;
    services_.opponentSelection = ports_;
    services_.leaguesPanel = ports_;
    // Captures the fixture and reads `ports_` at each call, so the services must not be used after
    // the test has ended.
    services_.enrolledOutputs = [this] {
      return std::vector<std::shared_ptr<IUserHasEnrolledInLeagueOutput>>{ports_};
    };
  }

  // Gives -1 both for a currency that is missing and for a call that has not answered, so neither
  // can pass for an empty purse.
  int32_t ClientBalance(const std::string& id) {
    int32_t amount = -1;
    ObjectPool::Get<UC_GetPlayerCurrency>()->GetCurrency(id).OnSuccess(
        [&](const std::shared_ptr<PlayerDataCurrency>& c) { amount = c ? c->amount : -1; });
    return amount;
  }
  // Changes the client's cache by the difference and leaves the server alone: going from 80 to 49
  // adds -31. The check inside ends only this helper, not the test.
  void SetClientBalance(const std::string& id, int32_t amount) {
    ObjectPool::Get<UC_ModifyCurrency>()->ModifyCurrency(id, amount - ClientBalance(id), false);
    ASSERT_EQ(ClientBalance(id), amount);
  }
  // The result points into `state`. With a temporary such as ServerState() it is valid only to the
  // end of that statement, so it must not be stored. Null means that the server lists no such
  // league.
  static const Server::LeagueData* ServerLeague(const Server::GetInitialDataResponse& state,
                                                const std::string& id) {
    for (const auto& l : state.leagues.leagues) {
      if (l.LeagueConfiguration.id == id) return &l;
    }
    return nullptr;
  }
  // Returned by value because the state it comes from is a local. A bad index throws instead of
  // reading past the list.
  Server::LineUp ActiveLineUp() {
    Server::GetInitialDataResponse state = ServerState();
    return state.playerLineUps.LineUps.at(static_cast<size_t>(state.playerLineUps.ActiveIndex));
  }

  LeagueUseCaseServices services_;
  std::shared_ptr<RecordingLeaguePorts> ports_;
  std::shared_ptr<testing::RecordingShowWindow> window_;
};

TEST_F(LeagueUseCasesTest, EnrolmentNeedsTheWholeFeeAndChargesItOnceOnBothSides) {
  const int32_t fee = services_.leagues->GetLeagueEntity(kSilver)->Price().EntryFee.Amount;
  ASSERT_EQ(services_.leagues->GetLeagueEntity(kSilver)->Price().EntryFee.Id, "HC");
  // A fee of zero would make the test empty: the player could not be one credit short of it.
  ASSERT_GT(fee, 0);
  const int32_t serverBefore = Balance(ServerState(), "HC");
  // The server holds the whole fee from the start, so the first refusal below can only come from
  // the client's own check.
  ASSERT_GE(serverBefore, fee);

  // One credit short: the popup naming the fee's currency, nothing sent.
  SetClientBalance("HC", fee - 1);
  // With a fee of 50 the client believes it has 49.
  std::make_shared<UC_EnrollLeague>(services_)->Enroll(kSilver, ActiveLineUp());
  Settle();
  auto popups = window_->Shown<Generic1ButtonPopupParams>();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->Title, "currency_not_enough_credits_title currency=HC");
  EXPECT_EQ(Balance(ServerState(), "HC"), serverBefore);
  EXPECT_TRUE(ServerLeague(ServerState(), kSilver)->LeagueState.id.empty());
  EXPECT_TRUE(ports_->opponentsFor.empty());

  // Exactly the fee: enrolled, the fee debited once, the opponents offered.
  SetClientBalance("HC", fee);
  std::make_shared<UC_EnrollLeague>(services_)->Enroll(kSilver, ActiveLineUp());
  Settle();
  // Still the one popup of the first attempt, so the second attempt opened none.
  EXPECT_EQ(window_->Shown<Generic1ButtonPopupParams>().size(), 1u);
  EXPECT_EQ(ClientBalance("HC"), 0);
  EXPECT_EQ(Balance(ServerState(), "HC"), serverBefore - fee);
  EXPECT_TRUE(services_.leagues->GetLeagueEntity(kSilver)->IsUserEnrolled());
  // The enrolment is checked on the server too, since the client's entity alone could have been
  // changed without it.
  EXPECT_EQ(ServerLeague(ServerState(), kSilver)->LeagueState.id, kSilver);
  EXPECT_EQ(ports_->opponentsFor, std::vector<std::string>{kSilver});
  ASSERT_EQ(ports_->enrolled.size(), 1u);
  EXPECT_EQ(ports_->enrolled[0].id, kSilver);
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(LeagueUseCasesTest, ReRollChargesThePriceAndTakesTheNewStateOrFailsWhenShort) {
  std::shared_ptr<LeagueEntity> gold = services_.leagues->GetLeagueEntity(kGold);
  // A copy, because the re-roll replaces the league's state and the price is still needed for the
  // checks after it.
  const Server::Currency price = gold->LeagueState().reRollState.reRollPrice;
  ASSERT_GT(price.Amount, 0);
  const int32_t counter = gold->LeagueState().reRollState.reRollCounter;
  const int32_t serverBefore = Balance(ServerState(), price.Id);

  // With a price of 10 the client holds 9, one short, and the call has to fail without charging
  // the server.
  SetClientBalance(price.Id, price.Amount - 1);
  std::optional<ZqError> failed;
  // Success and failure are both recorded, so a call that answered both ways would be noticed.
  bool fulfilled = false;
  std::make_shared<UC_LeagueReRollOpponents>(services_)
      ->ReRoll(kGold)
      .OnSuccess([&] { fulfilled = true; })
      .OnFail([&](const ZqError& e) { failed = e; });
  Settle();
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->errorCode, ZqErrorCode::NotEnoughtCurrency);
  EXPECT_FALSE(fulfilled);
  EXPECT_EQ(Balance(ServerState(), price.Id), serverBefore);

  // With a price of 10 the client holds 15, and the 5 left over show that the price was taken
  // once.
  SetClientBalance(price.Id, price.Amount + 5);
  // Cleared so that the failure of the first attempt is not taken for one of the second.
  failed.reset();
  std::make_shared<UC_LeagueReRollOpponents>(services_)
      ->ReRoll(kGold)
      .OnSuccess([&] { fulfilled = true; })
      .OnFail([&](const ZqError& e) { failed = e; });
  Settle();
  EXPECT_TRUE(fulfilled);
  EXPECT_FALSE(failed.has_value());
  EXPECT_EQ(ClientBalance(price.Id), 5);
  EXPECT_EQ(Balance(ServerState(), price.Id), serverBefore - price.Amount);
  // The entity is fetched by its id again, so the check sees what the repository holds now.
  EXPECT_EQ(services_.leagues->GetLeagueEntity(kGold)->LeagueState().reRollState.reRollCounter,
            counter + 1);
  // The whole state is compared, so the client must have taken over everything the server changed,
  // not only the counter.
  EXPECT_EQ(ServerLeague(ServerState(), kGold)->LeagueState,
            services_.leagues->GetLeagueEntity(kGold)->LeagueState());
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(LeagueUseCasesTest, AReRollOfALeagueThatIsOverReloadsTheLeaguesWhenThePopupCloses) {
  // Moved on only after the start-up, so the client still lists the league as it was while it ran
  // and the server is the one to find it over.
  nowMillis_ = kAfterLeagues;
  // More than the price of 10, so the refusal is about the time and not about money.
  SetClientBalance("HC", 100);
  std::optional<ZqError> failed;
  std::make_shared<UC_LeagueReRollOpponents>(services_)->ReRoll(kGold).OnFail(
      [&](const ZqError& e) { failed = e; });
  Settle();
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->errorCode, ZqErrorCode::LeagueNotActive);
  // The whole 100 are still there: a refused re-roll costs the player nothing.
  EXPECT_EQ(ClientBalance("HC"), 100);
  ASSERT_EQ(ports_->notActive, 1);
  // The leagues are not reloaded yet. That waits until the player closes the popup.
  EXPECT_EQ(ports_->panels, 0);
  // The popup lets go of its callbacks once closed, as the recycled popup parameters do.
  std::function<void()> close = std::move(ports_->notActiveClose);
  ports_->notActiveClose = nullptr;
  close();
  EXPECT_EQ(ports_->panels, 1);
  EXPECT_TRUE(fatal_.empty());
}

// The client's cached balance says the price is there, the server's does not: the server's
// NOT_ENOUGH_CURRENCY is an answer the player hears of (the balances taken from the server),
// never the fatal error popup, and the server keeps what it had.
TEST_F(LeagueUseCasesTest, AStaleBalanceRefusedByTheServerIsSyncedAndToldNotFatal) {
  const Server::Currency price =
      services_.leagues->GetLeagueEntity(kGold)->LeagueState().reRollState.reRollPrice;
  const int32_t fee = services_.leagues->GetLeagueEntity(kSilver)->Price().EntryFee.Amount;
  ASSERT_EQ(price.Id, "HC");
  // As the fee is above the re-roll price, one less than the price is too little for both
  // payments.
  ASSERT_GT(fee, price.Amount);
  // The server holds less than either price; the client still believes in plenty.
  const int32_t serverHolds = price.Amount - 1;
  // The server's stored player is changed directly and not through a use case, so the client
  // doesn't learn of it and its cache goes stale.
  Server::GetInitialDataResponse stored;
  ASSERT_TRUE(PlayerState::Load(*backend_, backend_->CurrentPlayerId(), stored).Ok());
  for (Server::PlayerDataCurrency& currency : stored.currencies) {
    if (currency.Id == "HC") currency.Value = serverHolds;
  }
  ASSERT_TRUE(PlayerState::Save(*backend_, backend_->CurrentPlayerId(), stored).Ok());
  // Taken after the balance was lowered, so that it can be compared with the state after both
  // refusals.
  const Server::GetInitialDataResponse before = ServerState();
  ASSERT_EQ(Balance(before, "HC"), serverHolds);

  // Well above both prices, so the client's own check lets the request through to the server.
  SetClientBalance("HC", fee + 100);
  std::optional<ZqError> failed;
  std::make_shared<UC_LeagueReRollOpponents>(services_)->ReRoll(kGold).OnFail(
      [&](const ZqError& e) { failed = e; });
  Settle();
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->errorCode, ZqErrorCode::NotEnoughtCurrency);
  EXPECT_EQ(ClientBalance("HC"), serverHolds) << "the balances come from the server";

  // Set again because the first refusal brought the cache down to the server's balance. Without
  // this the client's own check would stop the enrolment before it was sent.
  SetClientBalance("HC", fee + 100);
  std::make_shared<UC_EnrollLeague>(services_)->Enroll(kSilver, ActiveLineUp());
  Settle();
  auto popups = window_->Shown<Generic1ButtonPopupParams>();
  // One popup in all, and it is from the enrolment. The re-roll tells its caller of the failure
  // and opens no popup itself.
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->Title, "currency_not_enough_credits_title currency=HC");
  EXPECT_EQ(ClientBalance("HC"), serverHolds);
  EXPECT_FALSE(services_.leagues->GetLeagueEntity(kSilver)->IsUserEnrolled());
  EXPECT_TRUE(ports_->opponentsFor.empty());

  const Server::GetInitialDataResponse after = ServerState();
  EXPECT_EQ(Balance(after, "HC"), serverHolds);
  // The refused re-roll left the league's state as it was, its counter included.
  EXPECT_EQ(ServerLeague(after, kGold)->LeagueState, ServerLeague(before, kGold)->LeagueState);
  EXPECT_TRUE(ServerLeague(after, kSilver)->LeagueState.id.empty());
  EXPECT_TRUE(fatal_.empty());
}

// One object takes the removed line-ups, the rewards popup, the claims and the rewards panel, so a
// test can check them together.
class RecordingCollectPorts final : public IRemoveLineUpForLeague,
                                    public IShowListRewardsPopup,
                                    public IAddClaimManager,
                                    public IShowLeagueRewardsOutput {
 public:
  void RemoveLeagueLineUp(const std::string& leagueId) override { removed.push_back(leagueId); }
  void ShowRewards(const ListRewardsPopupOutputData& data,
                   const std::vector<Server::RewardInfo>& rewards, std::function<void()>) override {
    popups.push_back(data);
    shownRewards = rewards;
  }
  // Counts the calls, not the claims in them, so a call with an empty list counts as well.
  void AddClaims(const std::vector<Server::Claim>& claims) override { ++claimBatches; }
  void Show(const LeagueRewardsOutputData& data) override { panels.push_back(data); }
  std::vector<std::string> removed;
  std::vector<ListRewardsPopupOutputData> popups;
  std::vector<Server::RewardInfo> shownRewards;
  int claimBatches = 0;
  std::vector<LeagueRewardsOutputData> panels;
};

TEST_F(LeagueUseCasesTest, CollectingAFinishedLeagueDropsItAtOnceThenShowsItsRewards) {
  nowMillis_ = kAfterLeagues;  // the gold league has ended
  auto ports = std::make_shared<RecordingCollectPorts>();
  // The same object is passed for three different ports.
  std::make_shared<UC_CollectLeagueRewards>(services_.leagues, ports, ports, ports)->Collect(kGold);
  // Gone from the list before the server answers.
  for (const auto& league : services_.leagues->GetLeagues()) EXPECT_NE(league->LeagueId(), kGold);
  // No popup yet, although the league has gone from the list: the rewards have to wait for the
  // server's answer.
  EXPECT_TRUE(ports->popups.empty());
  Settle();
  EXPECT_EQ(ports->removed, std::vector<std::string>{kGold});
  ASSERT_EQ(ports->popups.size(), 1u);
  EXPECT_EQ(ports->popups[0].RewardsType, RewardsType::LeagueClassification);
  EXPECT_EQ(ports->popups[0].TitleKey, "league_popup_league_rewards_title");
  EXPECT_EQ(ports->claimBatches, 1);
  // The server may either drop the league or keep it without an enrolment. Both count as
  // collected.
  EXPECT_TRUE(ServerLeague(ServerState(), kGold) == nullptr ||
              ServerLeague(ServerState(), kGold)->LeagueState.id.empty());
  EXPECT_TRUE(fatal_.empty());

  // Collecting it again: nothing left to drop, and the server's refusal is fatal.
  std::make_shared<UC_CollectLeagueRewards>(services_.leagues, ports, ports, ports)->Collect(kGold);
  Settle();
  // The first collection left the list of fatal errors empty, so this entry belongs to the second.
  EXPECT_EQ(fatal_.size(), 1u);
  EXPECT_EQ(ports->popups.size(), 1u);
}

TEST_F(LeagueUseCasesTest, TheRewardsPanelGetsTheTabTheEntityAndTheStanding) {
  auto ports = std::make_shared<RecordingCollectPorts>();
  std::make_shared<UC_ShowLeagueRewardsPanel>(services_.leagues, [ports] {
    return std::vector<std::shared_ptr<IShowLeagueRewardsOutput>>{ports};
  })->Show(kGold, LeagueRewardTabs::Leaderboard);
  Settle();
  ASSERT_EQ(ports->panels.size(), 1u);
  EXPECT_EQ(ports->panels[0].LeagueRewardTab, LeagueRewardTabs::Leaderboard);
  // Checked before the entity is used on the next line. The panel gets the league itself and not
  // just its id.
  ASSERT_NE(ports->panels[0].LeagueEntity, nullptr);
  EXPECT_EQ(ports->panels[0].LeagueEntity->LeagueId(), kGold);
  EXPECT_TRUE(fatal_.empty());
}

// Copies the data of each call, so both calls can be compared after the second one.
class RecordingLineUpOutput final : public IShowLineUpBuilderOutput {
 public:
  void ShowLineUp(const ShowLineUpBuilderOutputData& data) override { shown.push_back(data); }
  std::vector<ShowLineUpBuilderOutputData> shown;
};

TEST_F(LeagueUseCasesTest, TheLineUpBuilderCopiesTheActiveLineUpForANewLeagueAndOffersTheTipOnce) {
  auto output = std::make_shared<RecordingLineUpOutput>();
  // Switched on by hand, so the test doesn't depend on what the start-up left there.
  services_.leagues->SetShowFirstTimePopUp(true);
  UC_LineUpBuilder builder(services_.leagues, LineUps(), [output] {
    return std::vector<std::shared_ptr<IShowLineUpBuilderOutput>>{output};
  });
  // The order matters: the first league shown uses up the tip, so the second has to come without
  // it.
  builder.Show(kSilver);
  builder.Show(kGold);
  ASSERT_EQ(output->shown.size(), 2u);

  // Taken after both calls, since another Show could move the elements of the vector and leave the
  // references dangling.
  const ShowLineUpBuilderOutputData& silver = output->shown[0];
  EXPECT_FALSE(silver.IsUserEnrolled);
  EXPECT_TRUE(silver.ShowFirstTimePopUp);
  EXPECT_EQ(silver.EnrollCost.Id, "HC");
  std::shared_ptr<LineUp> active = CachedLineUp(LineUps()->GetActiveLineUpIndex());
  ASSERT_NE(silver.LineUp, nullptr);
  // The copy's id is the active line-up's plus 100, so an active id of 1 gives 101 and the two
  // can't be mixed up.
  EXPECT_EQ(silver.LineUp->id(), active->id() + 100);
  EXPECT_EQ(silver.LineUp->formation()->instanceId, active->formation()->instanceId);
  // The formation has the same instance id but is an object of its own, so a change to the
  // league's line-up does not reach the active one.
  EXPECT_NE(silver.LineUp->formation(), active->formation());
  EXPECT_EQ(silver.LineUp->GetInstanceIds(), active->GetInstanceIds());
  EXPECT_TRUE(silver.LineUp->IsCopyFormationToCreateLeagueLineUp());
  EXPECT_EQ(silver.LineUp->LeagueEntity()->LeagueId(), kSilver);
  // The builder has also filed the copy under its league, where later calls find it.
  EXPECT_EQ(LineUps()->GetLeagueLineUp(kSilver), silver.LineUp);

  const ShowLineUpBuilderOutputData& gold = output->shown[1];
  EXPECT_TRUE(gold.IsUserEnrolled);
  EXPECT_FALSE(gold.ShowFirstTimePopUp);  // handed out once
  // The player is already in this league, so its own line-up is handed out as it is.
  EXPECT_EQ(gold.LineUp, LineUps()->GetLeagueLineUp(kGold));
  ASSERT_NE(gold.LineUp, nullptr);

  // Takes back the copy made for the league the player has not joined.
  builder.RemoveLeagueLineUp(kSilver);
  EXPECT_EQ(LineUps()->GetLeagueLineUp(kSilver), nullptr);
}

TEST_F(LeagueUseCasesTest, ALeagueMatchsOpponentSelectionCarriesTheLeagueAndItsMatchCost) {
  const Server::Currency cost = services_.leagues->GetLeagueEntity(kGold)->GetMatchCost();
  // A cost of zero could not be told from one that was never filled in.
  ASSERT_GT(cost.Amount, 0);
  // The panel is read without Settle, because it is shown within the call.
  UC_ShowLeagueOpponentSelectionPanel(services_.leagues, window_).Show(kGold);
  auto shown = window_->Shown<OpponentSelectionPanelParams>();
  ASSERT_EQ(shown.size(), 1u);
  const OpponentSelectionPanelParams& params = *shown[0];
  EXPECT_EQ(params.MatchType, Server::EMatchType::LEAGUE);
  EXPECT_EQ(params.MatchExtraData, kGold);
  EXPECT_EQ(params.EnergyCost, cost.Amount);
  EXPECT_FALSE(params.UseLastOpponents);
  EXPECT_EQ(params.AssetBundleName(), "ui");
  EXPECT_EQ(params.AssetName(), "OpponentSelectionPanel");
  EXPECT_EQ(params.Container(), ELayers::UPPER_PANEL);
  // The matchmaking panel's back button reopens a copy with the last opponents.
  OpponentSelectionPanelParams again;
  params.Copy(again);
  EXPECT_EQ(again.MatchExtraData, kGold);
  EXPECT_EQ(again.EnergyCost, cost.Amount);

  // A league the repository does not hold shows nothing (and does not throw).
  UC_ShowLeagueOpponentSelectionPanel(services_.leagues, window_).Show("league_gone");
  // The count is still the one from the first league, so the unknown id opened no panel.
  EXPECT_EQ(window_->Shown<OpponentSelectionPanelParams>().size(), 1u);
}

}  // namespace
}  // namespace zq
