// The opponent selection on the embedded server: the re-roll button of a league as the league's
// state says, one re-roll at a time, and each way a re-roll can fail (short of the price: the
// go-to-shop popup, the panel open; the league over: the panel closed; any other: nothing
// changes, the button back); a choice handed to matchmaking with the match's extra data and a
// way back to the same opponents; back by match type; a tour that ended; choices of opponents
// the server did not offer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/match/ds_cache_match.h"
#include "economy/leagues/uc_enroll_league.h"
#include "economy/leagues/uc_line_up_builder.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "match/engine/balancing/formulas_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/home/home_popups.h"
#include "screens/home/league_opponent_selection_model.h"
#include "screens/home/match_panels.h"
#include "tests/economy/economy_fakes.h"
#include "tests/economy/economy_flow_fixture.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {
namespace {

// The fixture's clock in milliseconds, the same in each test here, so that whether the league is
// active does not depend on the day the tests run.
constexpr int64_t kDuringLeagues = 1767300000000;
constexpr const char* kGold = "league_s3_gold";  // enrolled, re-rolls left

// A re-roll that ends when the test says so.
class HeldReRoll final : public ILeagueReRollOpponents {
 public:
  // Returns a promise that is still pending, which keeps the panel in the middle of a re-roll
  // until the test fulfils or fails it. Each promise has its own allocation, so the reference
  // handed out stays valid when the vector grows.
  Promise<>& ReRoll(const std::string& leagueId) override {
    leagues.push_back(leagueId);
    promises.push_back(std::make_unique<Promise<>>());
    return *promises.back();
  }
  // One entry for each request that got through, so its length tells how many re-rolls were
  // started.
  std::vector<std::string> leagues;
  std::vector<std::unique_ptr<Promise<>>> promises;
};

// Records only the two panels that going back could lead to, in the order they were asked for. The
// other popups are accepted and ignored.
class OpponentPopups final : public IHomePopups {
 public:
  void ShowBuyEnergy(const BuyEnergyPopupParams&) override {}
  void ShowSetName(std::function<void()>) override {}
  void ShowSettings() override {}
  void ShowCompetition() override {}
  void ShowRateMyApp() override {}
  void ShowToursPanel() override { asked.push_back("tours"); }
  void ShowLeaguesPanel() override { asked.push_back("leagues"); }
  std::vector<std::string> asked;
};

// Keeps the league id of each line-up request and opens nothing.
class RecordingLineUp final : public IShowLineUpBuilder {
 public:
  void Show(const std::string& leagueId) override { shown.push_back(leagueId); }
  std::vector<std::string> shown;
};

class OpponentSelectionPanelTest : public testing::EconomyFlowFixture {
 protected:
  void SetUp() override {
    // The time is set before the base set-up runs, so whatever that builds already sees it.
    nowMillis_ = kDuringLeagues;
    EconomyFlowFixture::SetUp();
    Containers::Project()->Bind<ILeagueReRollOpponents>().FromInstance(reRoll_);
    // The base fixture has its own window use case bound, so it is taken out before the recorder
    // takes its place. Popups and panels asked for through it are then only recorded, and the
    // tests read their parameters and call their callbacks by hand.
    Containers::Project()->Unbind<IUC_ShowWindow>();
    Containers::Project()->Bind<IUC_ShowWindow>().FromInstance(window_);
    Containers::Project()->Bind<IHomePopups>().FromInstance(popups_);
    Containers::Project()->Bind<IShowLineUpBuilder>().FromInstance(lineUp_);
    // The panel is a bare object with no rows or buttons attached in this fixture. The tests
    // therefore press through the model's commands and OnOpponentSelected, and read the model and
    // the recorders. It is made last, once the fakes are bound.
    engine::GameObject* object = engine_.CreateGameObject("OpponentSelectionPanel");
    object->AddComponent<engine::RectTransform>();
    panel_ = object->AddComponent<P_OpponentSelectionPanel>();
  }
  // Opens the panel on kGold and lets it fetch its opponents from the server. The extra data is
  // the bare league id here, not JSON. A failed ASSERT leaves only this helper, and the calling
  // test runs on.
  void OpenLeague() {
    auto params = std::make_shared<OpponentSelectionPanelParams>();
    params->MatchType = Server::EMatchType::LEAGUE;
    params->MatchExtraData = kGold;
    params->EnergyCost = 1;
    panel_->Show(params);
    Settle();
    ASSERT_TRUE(panel_->IsShown());
    ASSERT_FALSE(panel_->IsLoading()) << "the league's opponents came";
  }
  // Opens the panel on opponents of the test's own, as the last ones the server sent.
  void OpenOn(Server::EMatchType type, const std::string& extra, size_t opponents,
              double tourEnd = 1e9) {
    auto response = std::make_shared<Server::GetMatchOpponentsResponse>();
    response->opponentData.resize(opponents);
    for (size_t i = 0; i < opponents; ++i) {
      response->opponentData[i].opponentStats.name = "Rival " + std::to_string(i);
    }
    ObjectPool::Get<R_MatchInfo>()->SetLastMatchOpponents(response);
    auto params = std::make_shared<OpponentSelectionPanelParams>();
    params->MatchType = type;
    params->MatchExtraData = extra;
    params->RealTimeToEndTour = tourEnd;
    params->UseLastOpponents = true;
    panel_->Show(params);
    Settle();
    ASSERT_TRUE(panel_->IsShown());
    ASSERT_FALSE(panel_->IsLoading());
    ASSERT_EQ(panel_->Opponents(), response);
  }
  // No button data counts as disabled, so a test can ask before the panel has published any.
  bool ReRollEnabled() const {
    const auto& data = panel_->Model()->ReRollButtonData.Value();
    return data && data->ButtonEnabled;
  }

  // The fakes are shared with the container: the panel reaches them through their interfaces, and
  // the tests through these members.
  std::shared_ptr<HeldReRoll> reRoll_ = std::make_shared<HeldReRoll>();
  std::shared_ptr<OpponentPopups> popups_ = std::make_shared<OpponentPopups>();
  std::shared_ptr<RecordingLineUp> lineUp_ = std::make_shared<RecordingLineUp>();
  std::shared_ptr<testing::RecordingShowWindow> window_ =
      std::make_shared<testing::RecordingShowWindow>();
  P_OpponentSelectionPanel* panel_ = nullptr;
};

TEST_F(OpponentSelectionPanelTest, ALeaguesReRollButtonShowsAndRunsOneReRollAtATime) {
  OpenLeague();
  const ReRollButtonCanvasGroupData shown{1.f, true, true};
  EXPECT_EQ(panel_->Model()->ReRollButtonCanvasGroupData.Value(), shown);
  ASSERT_TRUE(panel_->Model()->ReRollButtonData.Value());
  EXPECT_EQ(panel_->Model()->ReRollButtonData.Value()->ReRollText,
            "league_opponents_button_reroll");
  EXPECT_TRUE(ReRollEnabled());

  // A double tap pays once: the second press finds the button off and the re-roll running.
  EXPECT_TRUE(panel_->Model()->ReRollButtonPressed.Execute());
  EXPECT_FALSE(ReRollEnabled());
  // The result of the second press is left unread. What counts is that the list below still has
  // one entry, as the first promise is pending and a second request would add another.
  panel_->Model()->ReRollButtonPressed.Execute();
  EXPECT_EQ(reRoll_->leagues, std::vector<std::string>{kGold});

  // Done: the panel makes way for new opponents.
  reRoll_->promises.back()->Fulfill();
  EXPECT_FALSE(panel_->IsShown());
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(OpponentSelectionPanelTest, AFailedReRollIsToldByItsCodeAndLeavesThePanelAsItWas) {
  struct Case {
    const char* name;
    ZqErrorCode code;
    bool goToShop;
    bool panelStays;
  };
  // Only a lack of currency makes the panel show a two-button popup. The expected outcomes differ
  // in two separate things, the popup and whether the panel stays, so they are listed apart.
  const Case cases[] = {
      {"short of the price", ZqErrorCode::NotEnoughtCurrency, true, true},
      {"any other failure", ZqErrorCode::ExecuteCloudScriptError, false, true},
      // The use case has shown the league-not-active popup: the panel goes.
      {"the league is over", ZqErrorCode::LeagueNotActive, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder keeps what it was shown, so it is emptied for each case. Otherwise the popup of
    // the first case would be counted again in those after it.
    window_->shown.clear();
    OpenLeague();
    // Kept to compare after the failure: the panel must still hold the same response, not an equal
    // one fetched anew.
    const auto opponents = panel_->Opponents();
    panel_->Model()->ReRollButtonPressed.Execute();
    ASSERT_FALSE(reRoll_->promises.empty());
    // Promises pile up over the cases and the last one belongs to this press. The popups are read
    // right after it with no Settle between, so the panel has to react within this call.
    reRoll_->promises.back()->ReportFail(ZqError(c.code));
    const auto popups = window_->Shown<Generic2ButtonsPopupParams>();
    if (c.goToShop) {
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0]->Title, "currency_not_enough_credits_title");
    } else {
      EXPECT_TRUE(popups.empty());
    }
    EXPECT_EQ(panel_->IsShown(), c.panelStays);
    if (c.panelStays) {
      EXPECT_EQ(panel_->Opponents(), opponents) << "the same opponents";
      EXPECT_TRUE(ReRollEnabled()) << "the button is back";
      // A panel that stayed is closed by hand, so that the next case opens it from the closed
      // state, just as after a failure that closed it.
      panel_->Close();
    }
    Settle();
  }
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(OpponentSelectionPanelTest, AChoiceGoesToMatchmakingWhoseBackShowsTheSameOpponents) {
  OpenLeague();
  const auto offered = panel_->Opponents();
  // Places count from zero, so this picks the second opponent, and the same number must reach
  // matchmaking unchanged.
  panel_->OnOpponentSelected(1);
  Settle();
  auto matchmaking = window_->Shown<MatchMakingPanelParams>();
  ASSERT_EQ(matchmaking.size(), 1u);
  EXPECT_FALSE(panel_->IsShown());
  const MatchMakingPanelParams& params = *matchmaking[0];
  EXPECT_EQ(params.MatchType, Server::EMatchType::LEAGUE);
  // Matchmaking gets the league as a JSON object, {"leagueId": ...}, although the panel was opened
  // with the bare id. Parsing both sides keeps the check free of spacing.
  EXPECT_EQ(nlohmann::json::parse(params.MatchExtraData), (nlohmann::json{{"leagueId", kGold}}));
  EXPECT_EQ(params.SelectedOpponent, 1);
  EXPECT_EQ(params.EnergyCost, 1);
  EXPECT_EQ(params.PreMatchData, offered);

  // Back reopens the selection on the same league, asking for the last opponents again.
  ASSERT_TRUE(params.BackCallback);
  // The recorder opens nothing, so the way back is checked by the parameters it was given. The
  // extra data must be the bare id again: the JSON made for matchmaking would not name a league
  // when the panel reads it.
  params.BackCallback();
  auto again = window_->Shown<OpponentSelectionPanelParams>();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_TRUE(again[0]->UseLastOpponents);
  EXPECT_EQ(again[0]->MatchType, Server::EMatchType::LEAGUE);
  EXPECT_EQ(again[0]->MatchExtraData, kGold);
  EXPECT_EQ(again[0]->EnergyCost, 1);
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(OpponentSelectionPanelTest, BackLeadsWhereEachMatchTypeCameFrom) {
  struct Case {
    const char* name;
    Server::EMatchType type;
    const char* extra;
    std::vector<std::string> panels;
    std::vector<std::string> lineUps;
  };
  // An exhibition only closes the panel. A tour leads to the tours panel. A league goes to the
  // line-up builder with its own id, and not to the leagues panel, which would show up in the list
  // of panels asked for.
  const Case cases[] = {
      {"an exhibition", Server::EMatchType::EXIBITION, "", {}, {}},
      {"a tour",
       Server::EMatchType::TOUR,
       R"({"id":"tour_world","difficulty":1,"stage":0})",
       {"tours"},
       {}},
      {"a league: its line-up", Server::EMatchType::LEAGUE, kGold, {}, {kGold}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    popups_->asked.clear();
    lineUp_->shown.clear();
    OpenOn(c.type, c.extra, 3);
    panel_->OnBack();
    EXPECT_FALSE(panel_->IsShown());
    EXPECT_EQ(popups_->asked, c.panels);
    EXPECT_EQ(lineUp_->shown, c.lineUps);
    Settle();
  }
}

TEST_F(OpponentSelectionPanelTest, ATourThatEndedRefusesTheChoiceAndItsPopupLeadsBack) {
  // With -1.0 as the time left the tour is over when the opponent is chosen, though the opponents
  // themselves are still on offer.
  OpenOn(Server::EMatchType::TOUR, R"({"id":"tour_world","difficulty":1,"stage":0})", 3, -1.0);
  panel_->OnOpponentSelected(0);
  Settle();
  EXPECT_TRUE(window_->Shown<MatchMakingPanelParams>().empty());
  auto popups = window_->Shown<Generic1ButtonPopupParams>();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->Message, "tour_popup_not_available");
  EXPECT_TRUE(panel_->IsShown());
  // Closing the popup is what closes the panel and asks for the tours. Until then the panel stays
  // open behind it, which the check above makes sure of.
  popups[0]->ButtonCloseCallback();
  EXPECT_FALSE(panel_->IsShown());
  EXPECT_EQ(popups_->asked, std::vector<std::string>{"tours"});
}

// A squad above the limit of the player's level plays no match: the popup says so and the panel
// stays, its choice given back.
TEST_F(OpponentSelectionPanelTest, ASquadAboveItsLimitIsToldAndStaysOnTheOpponents) {
  OpenOn(Server::EMatchType::EXIBITION, "", 3);
  const std::vector<std::shared_ptr<Unit>>* squad = nullptr;
  ASSERT_TRUE(Squad()->GetSquad(squad).IsSuccess());
  ASSERT_TRUE(squad && !squad->empty());
  // A copy of the pointer is kept, because the squad's list is the manager's own and may change
  // while units are added below.
  const std::shared_ptr<Unit> model = squad->front();
  const int32_t limit = FormulasManager::CalculateSquadLimit(ServerState().userProgression.level);
  ASSERT_GT(limit, 0);
  int size = 0;
  // The size is read before each addition and the loop ends on the first size above the limit, so
  // the squad goes over it by no more than the last clone adds. A size that cannot be read ends
  // the loop too.
  for (int extra = 0; Squad()->GetSquadSize(size).IsSuccess() && size <= limit; ++extra) {
    std::shared_ptr<Unit> more = model->Clone();
    // Each clone gets an id of its own, EXTRA0, EXTRA1 and so on, so it is not taken for the unit
    // it was copied from.
    more->SetInstanceId("EXTRA" + std::to_string(extra));
    ASSERT_TRUE(Squad()->SetUnit(more).IsSuccess());
  }
  panel_->OnOpponentSelected(1);
  Settle();
  EXPECT_TRUE(window_->Shown<MatchMakingPanelParams>().empty());
  auto popups = window_->Shown<Generic1ButtonPopupParams>();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->Title, "cannot_play_squad_limit_title");
  EXPECT_TRUE(panel_->IsShown());
  EXPECT_TRUE(fatal_.empty());
}

// The server offers three opponents; whatever else it sends, only an offered one can be chosen.
TEST_F(OpponentSelectionPanelTest, OnlyAnOfferedOpponentAmongTheFirstThreeCanBeChosen) {
  // A choice goes through when it is not negative, lies below the number offered and lies below
  // three. Place 2 passes with four offered but not with two, and place 3 fails even though a
  // fourth opponent was sent.
  struct Case {
    const char* name;
    size_t offered;
    int chosen;
    bool goes;
  };
  const Case cases[] = {
      {"none offered", 0, 0, false},      {"a place past the offer", 2, 2, false},
      {"a fourth opponent", 4, 3, false}, {"a negative place", 3, -1, false},
      {"the third of four", 4, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_->shown.clear();
    OpenOn(Server::EMatchType::EXIBITION, "", c.offered);
    panel_->OnOpponentSelected(c.chosen);
    Settle();
    auto matchmaking = window_->Shown<MatchMakingPanelParams>();
    EXPECT_EQ(matchmaking.size(), c.goes ? 1u : 0u);
    EXPECT_EQ(panel_->IsShown(), !c.goes);
    if (c.goes) EXPECT_EQ(matchmaking[0]->SelectedOpponent, c.chosen);
    // A refused choice leaves the panel open, so it is closed here and each case starts from a
    // closed one.
    if (panel_->IsShown()) panel_->Close();
    Settle();
  }
  EXPECT_TRUE(fatal_.empty());
}

}  // namespace
}  // namespace zq
