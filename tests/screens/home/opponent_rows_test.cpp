// The opponent selection's rows on the shipped template: a league match shows the league's
// figures in place of the record, an opponent's difficulty bar lights one slot more than its
// step (the hardest with particles), and figures the server's lists lack are left empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "backend/competitions/r_tours.h"
#include "frame/locator/containers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "platform/engine/ui/canvas.h"
#include "records/record.h"
#include "screens/home/home_bindings.h"
#include "screens/home/league_opponent_selection_model.h"
#include "screens/home/match_panels.h"
#include "tests/ui/shipped_ui_fixture.h"

namespace zq {
namespace {

using Server::OpponentDifficulty;

// The one league the repository ever holds. SetLeague and LeagueExtra both write this id, so a row
// can match the server's extra data to it, while another id finds no league.
constexpr const char* kLeague = "league_gold";

class OpponentRowsTest : public testing::ShippedUiFixture {
 protected:
  void SetUp() override {
    // The home components are registered before any template is loaded, since the panel below is
    // asked for by its component type.
    RegisterHomeComponents();
    ShippedUiFixture::SetUp();
    // The loop only waits until each bundle's request leaves Pending, with a limit of 5.0, and
    // does not look at its outcome. The panel's own load, further down, is the one that is
    // asserted.
    for (const char* bundle : {"ui_shared", "ui"}) {
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_OpponentSelectionPanel>(
        "ui", "OpponentSelectionPanel", LoadingAssetType::Synchronous);
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    // A failed load ends the set-up here, because the template is dereferenced a few lines below.
    ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    engine::RectTransform* layer = engine::CreateUiObject("Layer");
    layer->GetGameObject().AddComponent<engine::Canvas>()->SetReferenceResolution({1080, 1920});
    panel_ = engine::Instantiate(*load.Value(), &layer->GetGameObject());
    ASSERT_NE(panel_, nullptr);
    // The tests index the three opponent rows and dereference the player's row without looking, so
    // a template that lacks one has to stop here.
    ASSERT_EQ(panel_->opponentsData.size(), 3u);
    ASSERT_TRUE(panel_->playerData);

    // The test and the container share this repository: what SetLeague stores later is what the
    // rows find through IR_Leagues, without binding again.
    leagues_ = std::make_shared<R_Leagues>(std::make_shared<DS_Cache_Leagues>());
    Containers::Project()->Bind<IR_Leagues>().FromInstance(leagues_);
  }

  // The player's league: milestones at 1000 and 2000 fans.
  void SetLeague(int32_t fans) {
    Server::LeagueData league;
    league.LeagueConfiguration.id = kLeague;
    league.LeagueConfiguration.milestones.resize(2);
    league.LeagueConfiguration.milestones[0].accumulatedFansNeeded = 1000;
    league.LeagueConfiguration.milestones[1].accumulatedFansNeeded = 2000;
    league.LeagueState.id = kLeague;
    league.LeagueState.fans = fans;
    league.LeagueState.winStreak = 3;
    league.LeagueState.fansMultiplier = 1.5f;
    leagues_->SetLeaguesData({league}, false);
  }
  // The extra data as the JSON text a row receives. Both lists are indexed by opponent, so the
  // first difficulty and the first fans belong to row 0. Of the league's state only the id is
  // written: the fans and the streak that the player's row shows come from the repository.
  static std::string LeagueExtra(std::vector<OpponentDifficulty> difficulties,
                                 std::vector<int32_t> fans) {
    Server::LeagueOpponentsExtraData extra;
    extra.difficulties = std::move(difficulties);
    extra.fansToWin = std::move(fans);
    extra.leagueState.id = kLeague;
    return Server::ToJsonText(extra);
  }
  // One record serves for each row. Wins and defeats differ, 10 and 8, so labels that were swapped
  // would fail the test.
  static Server::OpponentData Opponent() {
    Server::OpponentData data;
    data.opponentStats.name = "Rival";
    data.opponentStats.victories = 10;
    data.opponentStats.draws = 3;
    data.opponentStats.defeats = 8;
    return data;
  }
  // Counts the slots in the full colour and checks on the way that an outline is enabled exactly
  // where its slot is lit, while its glow colour is set on lit and unlit slots alike. Hard, for
  // one, gives four lit slots, four enabled outlines and a return of 4. The outlines are indexed
  // by the slots' count, so both lists must be of equal length, which the caller asserts first.
  static int FullSlots(const OpponentSelectionRow& row, OpponentDifficulty difficulty) {
    const auto colours = OpponentSelectionRow::ColoursOf(difficulty);
    int full = 0;
    for (size_t i = 0; i < row.difficultySlots.size(); ++i) {
      // The colours depend on the difficulty, so a slot still painted for an earlier step counts
      // as unlit unless both steps share the colour.
      const bool lit = row.difficultySlots[i]->GetColor() == colours.fullSlot;
      EXPECT_EQ(row.difficultyOutlines[i]->Enabled(), lit) << "slot " << i;
      EXPECT_EQ(row.difficultyOutlines[i]->GetColor(), colours.glow) << "slot " << i;
      full += lit ? 1 : 0;
    }
    return full;
  }
  static std::string TextOf(const engine::Ref<engine::Label>& label) {
    return label ? label->Text() : "<none>";
  }

  P_OpponentSelectionPanel* panel_ = nullptr;
  std::shared_ptr<R_Leagues> leagues_;
};

TEST_F(OpponentRowsTest, TheDifficultyBarLightsOneSlotMoreThanTheStep) {
  OpponentSelectionRow& row = *panel_->opponentsData[0];
  ASSERT_EQ(row.difficultySlots.size(), 5u);
  ASSERT_EQ(row.difficultyOutlines.size(), 5u);
  ASSERT_TRUE(row.difficultyParticles);
  // The last two cases lie outside the named steps. 9 is held to the five slots there are, and -3
  // still lights one. The particles belong to VeryHard itself and not to a full bar: 9 lights all
  // five slots without them.
  struct Case {
    OpponentDifficulty difficulty;
    int lit;
    bool particles;
  };
  // From the hardest down: the particles stop again below it.
  const Case cases[] = {{OpponentDifficulty::VeryHard, 5, true},
                        {OpponentDifficulty::Hard, 4, false},
                        {OpponentDifficulty::Medium, 3, false},
                        {OpponentDifficulty::Easy, 2, false},
                        {OpponentDifficulty::VeryEasy, 1, false},
                        {static_cast<OpponentDifficulty>(9), 5, false},
                        {static_cast<OpponentDifficulty>(-3), 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.difficulty));
    row.ShowDifficulty(c.difficulty);
    EXPECT_EQ(FullSlots(row, c.difficulty), c.lit);
    EXPECT_EQ(row.difficultyParticles->IsEmitting(), c.particles);
  }
}

TEST_F(OpponentRowsTest, ALeagueMatchShowsTheLeaguesFiguresInPlaceOfTheRecord) {
  SetLeague(1200);
  // Row 0 gets Hard and 150, row 1 VeryEasy and 90. The pairs differ, so a row that read its
  // neighbour's entry would be caught.
  const std::string extra =
      LeagueExtra({OpponentDifficulty::Hard, OpponentDifficulty::VeryEasy}, {150, 90});
  struct Case {
    const char* name;
    Server::EMatchType type;
    int index;
    const char* difficulty;
    const char* fans;
  };
  const Case cases[] = {
      {"an exhibition", Server::EMatchType::EXIBITION, 0, "", ""},
      {"a tour", Server::EMatchType::TOUR, 0, "", ""},
      {"a league's first opponent", Server::EMatchType::LEAGUE, 0,
       "league_opponents_text_difficulty_Hard", "150"},
      {"a league's second opponent", Server::EMatchType::LEAGUE, 1,
       "league_opponents_text_difficulty_VeryEasy", "90"},
      // The server's lists hold two entries: the third opponent's figures stay empty.
      {"an opponent the lists lack", Server::EMatchType::LEAGUE, 2, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same index picks the row and is passed to it, as the row finds its own entry in the
    // server's lists by that number.
    OpponentSelectionRow& row = *panel_->opponentsData[static_cast<size_t>(c.index)];
    row.SetPlayerData(Opponent(), false, c.type, extra, c.index);
    const bool league = c.type == Server::EMatchType::LEAGUE;
    // Both blocks stay in the scene and are told apart by their alpha. A hidden league block must
    // also stop taking raycasts, or it could catch touches while invisible.
    EXPECT_EQ(row.defaultBlock->Alpha(), league ? 0.f : 1.f);
    EXPECT_EQ(row.leagueBlock->Alpha(), league ? 1.f : 0.f);
    EXPECT_EQ(row.leagueBlock->BlocksRaycasts(), league);
    if (!league) {
      EXPECT_EQ(TextOf(row.winsText), "10");
      EXPECT_EQ(TextOf(row.losesText), "8");
      continue;
    }
    // The difficulty's text is a key that ends in the step's name. For index 2 the row must write
    // empty texts, and the block itself is still shown.
    EXPECT_EQ(TextOf(row.difficultyText), c.difficulty);
    EXPECT_EQ(TextOf(row.fansToWinText), c.fans);
  }
}

TEST_F(OpponentRowsTest, UnreadableLeagueDataHidesTheLeagueBlock) {
  SetLeague(1200);
  OpponentSelectionRow& row = *panel_->opponentsData[0];
  // The text does not parse, so there are no league figures. The match is still a league match,
  // and the row does not fall back to the win and loss record: both blocks end hidden.
  row.SetPlayerData(Opponent(), false, Server::EMatchType::LEAGUE, "{not json", 0);
  EXPECT_EQ(row.leagueBlock->Alpha(), 0.f);
  EXPECT_EQ(row.defaultBlock->Alpha(), 0.f);
  // The player's row of a league the client does not know.
  OpponentSelectionRow& own = *panel_->playerData;
  // This text parses, but its id is not the one SetLeague stored. Reading the data is not enough,
  // the league must also be found in the repository.
  own.SetPlayerData(Opponent(), true, Server::EMatchType::LEAGUE,
                    R"({"leagueState":{"id":"league_unknown"}})");
  EXPECT_EQ(own.leagueBlock->Alpha(), 0.f);
}

TEST_F(OpponentRowsTest, ThePlayersRowShowsTheStreakAndTheFansTowardsTheNextMilestone) {
  // The bar measures the fans from zero, not from the milestone before: 1200 of 2000 gives 0.6,
  // where counting from 1000 would give 0.2. With 2500 fans no milestone is left, so the bar stops
  // at 1 and a text takes the number's place.
  struct Case {
    const char* name;
    int32_t fans;
    const char* milestone;
    float progress;
  };
  const Case cases[] = {
      {"between the milestones", 1200, "2000", 0.6f},
      {"every milestone reached", 2500, "common_max_level_small", 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLeague(c.fans);
    OpponentSelectionRow& own = *panel_->playerData;
    // The player's row needs no entry in the lists, so both are empty and the row must still show
    // its block.
    own.SetPlayerData(Opponent(), true, Server::EMatchType::LEAGUE, LeagueExtra({}, {}));
    EXPECT_EQ(own.leagueBlock->Alpha(), 1.f);
    EXPECT_EQ(TextOf(own.winStreakText), "3");
    EXPECT_EQ(TextOf(own.currentFansText), std::to_string(c.fans));
    EXPECT_EQ(TextOf(own.milestoneFansText), c.milestone);
    EXPECT_FLOAT_EQ(own.milestoneBar->FillAmount(), c.progress);
    EXPECT_FALSE(own.button) << "the player's row chooses nothing";
  }
}

// The rows write into the scene's model and draw from it: a press goes back through the model
// to the chooser, a row built again shows what the model holds at once, and the button's state
// of an earlier opening is not carried into a new one.
TEST_F(OpponentRowsTest, ARowDrawsTheModelAndItsPressTravelsBackThroughIt) {
  auto model = std::make_shared<LeagueOpponentSelectionModel>();
  OpponentSelectionRow& row = *panel_->opponentsData[1];
  ASSERT_TRUE(row.button);
  // Ties the row to entry 1 of the model. From here SetPlayerData writes to that entry and the
  // labels are drawn from it.
  row.Initialize(false, model, 1);
  auto interactable = [&] { return row.button->Effects()->IsInteractable(); };
  // A whole tap is the press followed by the click, sent straight to the button, so the button
  // itself has to refuse it when it is not interactable.
  auto tap = [&] {
    row.button->OnPointerDown();
    row.button->OnPointerClick();
  };

  struct Name {
    const char* server;
    const char* shown;
  };
  // Nine letters fit; a tenth cuts the name to eight and "...".
  for (const Name& n : {Name{"Ninechars", "Ninechars"}, Name{"Tencharsxy", "Tenchars..."}}) {
    SCOPED_TRACE(n.server);
    Server::OpponentData data = Opponent();
    data.opponentStats.name = n.server;
    // The row's callback holds this list by reference and the list lives for one pass of the loop,
    // so taps are made only inside the loop.
    std::vector<int> chosen;
    row.SetPlayerData(data, false, Server::EMatchType::EXIBITION, "", 1,
                      [&](int index) { chosen.push_back(index); });
    ASSERT_TRUE(model->OpponentsData[1].Value());
    // The model already holds the shortened name: the cut is made before storing, not when the
    // label is drawn.
    EXPECT_EQ(model->OpponentsData[1].Value()->CommonData->Name, n.shown);
    EXPECT_EQ(TextOf(row.profile->playerName), n.shown);
    EXPECT_EQ(TextOf(row.winsText), "10");
    // On the second pass this also shows that new data turns the button on again, after the tap of
    // the first pass had turned it off.
    EXPECT_TRUE(interactable());
    tap();
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_FALSE(interactable()) << "a chosen row cannot be chosen twice";
    tap();
    EXPECT_EQ(chosen, std::vector<int>{1});
  }

  // The panel opens again: the new view shows the stored row at once, its button as the row's
  // data says, not as the last opening left it.
  row.Recycle();
  // The label is emptied so that the name seen after Initialize can only have come from the model,
  // not from what the label still held.
  row.profile->playerName->SetText("");
  row.Initialize(false, model, 1);
  EXPECT_EQ(TextOf(row.profile->playerName), "Tenchars...");
  EXPECT_TRUE(interactable());
  row.EnableButton(false);
  EXPECT_FALSE(interactable());
  row.EnableButton(true);
  EXPECT_TRUE(interactable());
  // Other rows' entries are their own.
  EXPECT_FALSE(model->OpponentsData[0].Value());
  EXPECT_FALSE(model->LocalUserData.Value());
}

// Without a localization manager a text is its key.
TEST_F(OpponentRowsTest, TheReRollButtonCanBePressedWhileReRollsAreLeft) {
  // The button is on only while the counter is below the maximum: 2 of 3 leaves one re-roll, 3 of
  // 3 none. A counter past the maximum, 4 of 3, and a league with no re-rolls at all, 0 of 0, both
  // count as used up.
  struct Case {
    int32_t counter;
    int32_t max;
    const char* text;
    bool enabled;
  };
  const Case cases[] = {{0, 3, "league_opponents_button_reroll", true},
                        {2, 3, "league_opponents_button_reroll", true},
                        {3, 3, "league_opponents_button_reroll_max", false},
                        {4, 3, "league_opponents_button_reroll_max", false},
                        {0, 0, "league_opponents_button_reroll_max", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.counter) + "/" + std::to_string(c.max));
    Server::LeagueRerollState state;
    state.reRollCounter = c.counter;
    state.reRollPrice = {"HC", 10};
    const auto caption = P_OpponentSelectionPanel::ReRollCaptionFor(state, c.max);
    EXPECT_EQ(caption.text, c.text);
    EXPECT_EQ(caption.enabled, c.enabled);
  }
}

}  // namespace
}  // namespace zq
