// The match result panel: the template by result, the share texts (a zero whole reads 0.0%),
// the league block's arrows and values by result, the close running its callback once, and the
// shipped panels drawn as a player sees them.
#include "match/scene/p_match_result_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/assets/uc_load_asset.h"
#include "frame/pool/object_pool.h"
#include "match/engine/balancing/formulas_manager.h"
#include "platform/engine/ui/event_system.h"
#include "screens/home/home_bindings.h"
#include "tests/match/scene/host_scene.h"
#include "tests/platform/engine/render/golden_picture.h"

namespace zq {
namespace {

using testing::ElevenLineUp;

TEST(MatchResultPanelNameTest, EachResultHasItsTemplateAndShowResultsNone) {
  EXPECT_EQ(MatchResultPanelPrefabNameHelper::GetPanelName(Server::EMatchResult::DEFEAT),
            "MatchResultPanelLose");
  EXPECT_EQ(MatchResultPanelPrefabNameHelper::GetPanelName(Server::EMatchResult::DRAW),
            "MatchResultPanelDraw");
  EXPECT_EQ(MatchResultPanelPrefabNameHelper::GetPanelName(Server::EMatchResult::VICTORY),
            "MatchResultPanelWin");
  EXPECT_EQ(MatchResultPanelPrefabNameHelper::GetPanelName(Server::EMatchResult::SHOW_RESULTS),
            std::nullopt);
  // A value outside the enum's names has to give no name either, so a caller must handle an empty
  // result and not assume a template exists.
  EXPECT_EQ(MatchResultPanelPrefabNameHelper::GetPanelName(static_cast<Server::EMatchResult>(9)),
            std::nullopt);
}

TEST(MatchResultTextsTest, SharesReadWithOneDecimalAndAZeroWholeReadsZero) {
  struct Case {
    int32_t part;
    int32_t whole;
    const char* share;
    const char* passes;
  };
  // The part is divided by the whole and rounded to one decimal: 7 / 9 is 77.78, so it reads
  // 77.8%. The pairs 0/0 and 5/0 guard the division by zero, the second showing that a part above
  // zero changes nothing, while the passes text keeps the raw numbers in its brackets.
  const Case cases[] = {
      {3, 4, "75.0%", "(3/4) 75.0%"}, {1, 4, "25.0%", "(1/4) 25.0%"},
      {7, 9, "77.8%", "(7/9) 77.8%"}, {0, 0, "0.0%", "(0/0) 0.0%"},
      {5, 0, "0.0%", "(5/0) 0.0%"},   {2, 3, "66.7%", "(2/3) 66.7%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.part) + "/" + std::to_string(c.whole));
    EXPECT_EQ(MatchResultTexts::Percentage(c.part, c.whole), c.share);
    EXPECT_EQ(MatchResultTexts::Passes(c.part, c.whole), c.passes);
  }
}

// Lends result panels from the shipped templates and feeds them a made-up match. Lend loads a
// template and takes a panel from the pool, Params builds what Show needs, and Stats gives the
// numbers for SetMatchStats, which the tests call after Show. The balancing tables are static, so
// SetUp fills them and TearDown clears them again for the tests that follow.
class MatchResultPanelTest : public testing::HostScene {
 protected:
  void SetUp() override {
    HostScene::SetUp();
    RegisterHomeComponents();  // the players' small profiles
    root_->SetActive(false);   // the field stays out of the panel's pictures
    Server::ClientBalancing balancing;
    balancing.userProgression.Constants.maxLevel = 40;
    FormulasManager::SetTables(balancing);
  }
  void TearDown() override {
    // Cleared before the scene goes down, since the tables belong to FormulasManager itself and
    // would otherwise outlast this test.
    FormulasManager::ClearTables();
    HostScene::TearDown();
  }

  // Waits up to 5 seconds of engine time for the load and returns null when it fails. The checks
  // are EXPECT because a function that returns a value can't use ASSERT, so each caller has to
  // test the pointer before using it.
  P_MatchResultPanel* Lend(const std::string& asset) {
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_MatchResultPanel>(
        "ui", asset, LoadingAssetType::Synchronous);
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    EXPECT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    if (load.State() != IBasePromise::EPromiseState::Fulfilled) return nullptr;
    // The template is kept in the fixture so that it outlives this call, as the panel returned
    // below is made from it.
    templates_.push_back(load.Value());
    // The panel goes beside root_, not under it, because root_ is switched off and a child of it
    // would not be drawn.
    return ObjectPool::Get(*load.Value(), root_->Parent());
  }

  // The result is made of two halves: the first has its goals set directly and the second is left
  // as constructed. OnClose counts its calls, which lets a test tell one close from two.
  std::shared_ptr<MatchResultPanelParams> Params(Server::EMatchType type, int player,
                                                 int opponent) {
    auto params = ObjectPool::Get<MatchResultPanelParams>();
    params->MatchType = type;
    params->MatchInput.playerStats.smallProfile = {"Lions FC", "ES", 12};
    params->MatchInput.opponentStats.smallProfile = {"Harbour Town", "ES", 9};
    params->MatchInput.opponentLineUp = ElevenLineUp("o");
    auto second = std::make_shared<MatchTimeOutput>();
    auto half = std::make_shared<MatchTimeOutputCheated>();
    half->SetGoals(player, opponent);
    params->MatchResult = std::make_shared<MatchResult>(half, second);
    params->OnClose = [this] { ++closed_; };
    return params;
  }

  // Possession is given as plain amounts, not percentages: 3 and 1 make a whole of 4, hence 75.0%
  // and 25.0%. The opponent's passes are 0 of 0 to take a zero whole through the panel itself.
  static MatchStats Stats() {
    MatchStats stats;
    stats.PlayerGoals = 3;
    stats.OpponentGoals = 1;
    stats.PlayerPossession = 3;
    stats.OpponentPossession = 1;
    stats.PlayerPasses = 7;
    stats.PlayerPassesAttempt = 9;
    stats.OpponentPasses = 0;
    stats.OpponentPassesAttempt = 0;
    stats.PlayerShoots = 12;
    stats.OpponentShoots = 4;
    return stats;
  }

  std::vector<std::shared_ptr<P_MatchResultPanel>> templates_;
  int closed_ = 0;
};

TEST_F(MatchResultPanelTest, TheStatsAreWrittenAndTheButtonClosesOnceWithTheCallback) {
  P_MatchResultPanel* panel = Lend("MatchResultPanelWin");
  ASSERT_NE(panel, nullptr);
  // The goals passed here are the same 3 and 1 that Stats gives, so the score text has one
  // expected value.
  panel->Show(Params(Server::EMatchType::EXIBITION, 3, 1));
  panel->SetMatchStats(Stats());
  EXPECT_EQ(panel->resultScoreText->Text(), "3 - 1");
  EXPECT_EQ(panel->_playerPossessionText->Text(), "75.0%");
  EXPECT_EQ(panel->_opponentPossessionText->Text(), "25.0%");
  EXPECT_EQ(panel->_playerPassesText->Text(), "(7/9) 77.8%");
  EXPECT_EQ(panel->_opponentPassesText->Text(), "(0/0) 0.0%");
  EXPECT_EQ(panel->_playerShotsText->Text(), "12");
  EXPECT_EQ(panel->_opponentShotsText->Text(), "4");
  // Not a league match: the league block is hidden.
  EXPECT_EQ(panel->_leaguePanel->containerCanvasGroup->Alpha(), 0.0f);
  // The device back key does nothing here.
  EXPECT_EQ(panel->defaultBackButton(), nullptr);
  engine_.Step();
  // The tap goes through the event system to the button's object and not straight to a handler.
  // ASSERT stops the test if nothing takes the tap, as the checks after it would then mean
  // nothing.
  ASSERT_TRUE(engine::EventSystem::Ensure().Tap(panel->nextButton->GetGameObject()));
  engine_.RunFor(1.0);
  // The count is read a full second after the tap, so a second call made while the panel closes
  // would be caught too.
  EXPECT_EQ(closed_, 1);
  EXPECT_FALSE(panel->IsShown());
}

TEST_F(MatchResultPanelTest, TheLeagueBlockShowsArrowsByResultAndADrawKeepsTheCurrentValues) {
  P_MatchResultPanel* panel = Lend("MatchResultPanelWin");
  ASSERT_NE(panel, nullptr);
  struct Case {
    Server::EMatchResult result;
    bool green;
    bool red;
    const char* streakAfter;
    const char* multiplierAfter;
  };
  // In all three cases the block is given a streak going from 2 to 3 and a multiplier from 1.5 to
  // 1.6. A defeat writes the new values just as a victory does, so they come from the data and not
  // from the result, while a draw ignores them and stays at 2 and x1.5.
  const Case cases[] = {
      {Server::EMatchResult::VICTORY, true, false, "3", "x1.6"},
      {Server::EMatchResult::DEFEAT, false, true, "3", "x1.6"},
      {Server::EMatchResult::DRAW, false, false, "2", "x1.5"},
  };
  P_LeagueMatchResultPanel* league = panel->_leaguePanel.Get();
  ASSERT_NE(league, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    // The same block is shown again for each case, so Show must also switch off what the case
    // before left on: the green arrows of the victory have to be gone in the defeat.
    league->Show({c.result, 2, 3, 1.5f, 1.6f});
    EXPECT_EQ(league->containerCanvasGroup->Alpha(), 1.0f);
    EXPECT_EQ(league->winStreakGreenArrow->ActiveSelf(), c.green);
    EXPECT_EQ(league->multiplierGreenArrow->ActiveSelf(), c.green);
    EXPECT_EQ(league->winStreakRedArrow->ActiveSelf(), c.red);
    EXPECT_EQ(league->multiplierRedArrow->ActiveSelf(), c.red);
    EXPECT_EQ(league->winStreakText->Text(), "2");
    EXPECT_EQ(league->multiplierText->Text(), "x1.5");
    // The two setters are called by hand in place of the animation's events. Until they run, the
    // texts hold the values from before the match.
    league->SetNewWinStreakValue();
    league->SetNewFansMultiplierValue();
    EXPECT_EQ(league->winStreakText->Text(), c.streakAfter);
    EXPECT_EQ(league->multiplierText->Text(), c.multiplierAfter);
  }
  // Recycled, late animation events write nothing.
  league->Show({Server::EMatchResult::VICTORY, 2, 3, 1.5f, 1.6f});
  league->Recycle();
  league->SetNewWinStreakValue();
  // Show wrote 2, and a victory would turn it to 3 on this call. The text staying at 2 proves that
  // the recycled block ignored it.
  EXPECT_EQ(league->winStreakText->Text(), "2");
  EXPECT_EQ(league->containerCanvasGroup->Alpha(), 0.0f);
}

TEST_F(MatchResultPanelTest, EachResultPanelMatchesItsGoldenPicture) {
  const std::string goldens = std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/match/";
  struct Case {
    const char* asset;
    Server::EMatchType type;
    const char* golden;
  };
  const Case cases[] = {
      {"MatchResultPanelWin", Server::EMatchType::EXIBITION, "match_result_win"},
      {"MatchResultPanelDraw", Server::EMatchType::LEAGUE, "match_result_draw_league"},
      {"MatchResultPanelLose", Server::EMatchType::EXIBITION, "match_result_lose"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    P_MatchResultPanel* panel = Lend(c.asset);
    ASSERT_NE(panel, nullptr);
    // All three pictures use a 1-1 result. The look comes from the asset that is lent, since the
    // test picks the template by name and not through the result.
    auto params = Params(c.type, 1, 1);
    if (c.type == Server::EMatchType::LEAGUE) {
      // Before and after are equal, as suits a draw: the streak stays at 4 and the multiplier at
      // 1.5. The other two cases leave the league data unset.
      params->LeagueMatchData = LeagueMatchData{Server::EMatchResult::DRAW, 4, 4, 1.5f, 1.5f};
    }
    panel->Show(params);
    panel->SetMatchStats(Stats());
    engine_.RunFor(1.0);
    engine::testing_render::ExpectMatchesGolden(Draw(), goldens + c.golden + ".png");
    // Closed and given a second to go away, so that this panel is not in the next case's picture.
    panel->Close();
    engine_.RunFor(1.0);
  }
}

}  // namespace
}  // namespace zq
