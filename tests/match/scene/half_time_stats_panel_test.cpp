// The half-time stats panel and its widgets: a stat's text by its branch, the better-side markers
// on the shown integers, the filter cycle with its captions, the intro's signal only when the
// match opened the panel, the back key resuming, and the shipped panel drawn in each filter.
#include "match/scene/p_half_time_stats_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/locator/containers.h"
#include "match/scene/match_signals.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "tests/match/scene/host_scene.h"
#include "tests/platform/engine/render/golden_picture.h"
#include "ui/lineup_stats/p_field_position.h"
#include "ui/lineup_stats/p_line_up_stats.h"
#include "ui/lineup_stats/p_line_ups_comparison.h"
#include "ui/lineup_stats/p_stat_text.h"

namespace zq {
namespace {

using testing::ElevenLineUp;

// A stat text with its label and arrow, styled by a known library.
class StatTextTest : public ::testing::Test {
 protected:
  // The label sits on the stat's own object and the arrow on another, all wired by hand. The two
  // colours and the two sprite names differ from each other and from the white expected without a
  // comparison, so the label and icon alone tell which branch ran.
  void SetUp() override {
    auto style = std::make_shared<UnitStatStyleLibrary>();
    style->betterTextStyle.textColor = engine::Color(0, 1, 0, 1);
    style->worseTextStyle.textColor = engine::Color(1, 0, 0, 1);
    style->betterArrowSprite.name = "up.svg";
    style->worseArrowSprite.name = "down.svg";
    engine::GameObject* root = engine_.CreateGameObject("Stat");
    label_ = root->AddComponent<engine::Label>();
    icon_ = engine_.CreateGameObject("Arrow")->AddComponent<engine::Image>();
    text_ = root->AddComponent<P_StatText>();
    text_->_style = style;
    text_->_text = label_;
    text_->_betterOrWorseIcon = icon_;
  }

  // The second value is the one shown, and the first only decides the direction: Compared(5, 7.5f)
  // shows 7 as an improvement on 5.
  static Stat Compared(float real, float compared) {
    Stat s(real);
    s.SetComparision(compared);
    return s;
  }

  // The raw pointers below own nothing; they refer to components on objects made through this
  // engine and are of use only while it lives.
  engine::TestEngine engine_;
  engine::Label* label_ = nullptr;
  engine::Image* icon_ = nullptr;
  P_StatText* text_ = nullptr;
};

TEST_F(StatTextTest, EachBranchShowsItsTextStyleAndArrow) {
  struct Case {
    const char* name;
    Stat stat;
    const char* text;
    int shown;
    engine::Color color;
    bool icon;
    const char* arrow;
  };
  const engine::Color white = engine::Color::White();
  // The fraction is dropped, not rounded down: -3.7 shows -3 where a floor would give -4. The
  // direction follows the compared value, so 5 against 7.5 is green with the up arrow and 9
  // against 4.2 is red with the down arrow, while 6 against 6 looks like no comparison at all.
  const Case cases[] = {
      {"not to show", Stat(12.9f).Enable(false), "----", 0, white, false, ""},
      {"not compared, truncated", Stat(12.9f), "12", 12, white, false, ""},
      {"negative truncated toward zero", Stat(-3.7f), "-3", -3, white, false, ""},
      {"compared higher", Compared(5, 7.5f), "7", 7, engine::Color(0, 1, 0, 1), true, "up.svg"},
      {"compared lower", Compared(9, 4.2f), "4", 4, engine::Color(1, 0, 0, 1), true, "down.svg"},
      {"compared equal", Compared(6, 6), "6", 6, white, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a compared look, so that a branch that forgets to reset shows.
    text_->SetStat(Compared(1, 2));
    text_->SetStat(c.stat);
    EXPECT_EQ(label_->Text(), c.text);
    EXPECT_EQ(text_->ShowedValue(), c.shown);
    EXPECT_EQ(label_->GetColor(), c.color);
    EXPECT_EQ(icon_->Enabled(), c.icon);
    // The sprite is checked even where the arrow is off. A branch that only disabled the icon
    // would keep "up.svg" from the Compared(1, 2) set just before and fail here.
    EXPECT_EQ(icon_->GetSprite().name, c.arrow);
  }
}

TEST_F(StatTextTest, TheMarkersGoToTheGreaterShownIntegerAndNeitherOnATie) {
  engine::GameObject* other = engine_.CreateGameObject("Other");
  auto* second = other->AddComponent<P_StatText>();
  auto* firstMarker = engine_.CreateGameObject("M1")->AddComponent<engine::Image>();
  auto* secondMarker = engine_.CreateGameObject("M2")->AddComponent<engine::Image>();
  auto* comparison = engine_.CreateGameObject("Cmp")->AddComponent<P_LineUpsComparison>();
  // An entry pairs each stat text with its own marker: first text, first marker, second text,
  // second marker. The second text gets no label, arrow or style, as this test reads only the
  // markers.
  comparison->_statToCompare.push_back({text_, firstMarker, second, secondMarker});
  struct Case {
    const char* name;
    Stat first;
    Stat second;
    bool firstMarked;
    bool secondMarked;
  };
  // The comparison goes by what is shown, not by the real values: 12.9 and 12.1 both show 12, so
  // neither side is marked. A disabled 50 shows as 0 and loses to 5, and two disabled stats tie at
  // 0.
  const Case cases[] = {
      {"fractions only differ", Stat(12.9f), Stat(12.1f), false, false},
      {"first greater", Stat(20), Stat(12.9f), true, false},
      {"second greater", Stat(3), Stat(4), false, true},
      {"a hidden stat counts as 0", Stat(50).Enable(false), Stat(5), false, true},
      {"both hidden", Stat(50).Enable(false), Stat(5).Enable(false), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both markers start lit, so the comparison has to switch the loser off as well as the winner
    // on; on a tie it must switch off both.
    firstMarker->SetEnabled(true);
    secondMarker->SetEnabled(true);
    text_->SetStat(c.first);
    second->SetStat(c.second);
    // Has to follow both SetStat calls, because it reads the integers the two texts show at that
    // moment.
    comparison->CompareLineups();
    EXPECT_EQ(firstMarker->Enabled(), c.firstMarked);
    EXPECT_EQ(secondMarker->Enabled(), c.secondMarked);
  }
}

// The shipped panel over the host scene's canvas, shown as the match shows it.
class HalfTimeStatsPanelTest : public testing::HostScene {
 protected:
  // The order matters: the base builds the canvas and root_, the scene container with its bus is
  // in place before the panel is loaded, and the first panel is lent last, once template_ is
  // known.
  void SetUp() override {
    HostScene::SetUp();
    root_->SetActive(false);  // the field stays out of the panel's pictures
    auto scene = std::make_shared<di::Container>(Containers::Project());
    bus_ = std::make_shared<di::SignalBus>();
    bus_->DeclareSignalOptional<HalfTimeStatsAnimationCompletedSignal>();
    bus_->Subscribe<HalfTimeStatsAnimationCompletedSignal>(
        [this](const HalfTimeStatsAnimationCompletedSignal&) { ++completed_; });
    scene->Bind<di::SignalBus>().FromInstance(bus_);
    Containers::SetScene(scene);
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_HalfTimeStatsPanel>(
        "ui_half_time", "HalfTimeAreaStats_Panel", LoadingAssetType::Synchronous);
    // Waits for the promise to settle, not to succeed. A rejected load ends the wait at once and
    // prints its error below, and one still pending after 5 seconds fails the same check.
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    template_ = load.Value();
    Lend();
  }
  // The panel as the UI manager takes it from the pool: the parked one again after a close.
  void Lend() {
    // The parent is the canvas, not root_: root_ is inactive here, so a panel under it would never
    // be active in the hierarchy.
    P_HalfTimeStatsPanel* lent = ObjectPool::Get(*template_, root_->Parent());
    // A fatal check leaves only this method. When Lend is called from a test body, the test goes
    // on with the previous panel_.
    ASSERT_NE(lent, nullptr);
    // Skipped on the first call, when there is no earlier panel. Later calls expect the same
    // instance, so the caller must first close the panel and let a frame pass.
    if (panel_ != nullptr) EXPECT_EQ(lent, panel_);
    panel_ = lent;
  }
  // The opener is static and would outlive the test, while the one set below captures a local
  // variable by reference; it is cleared before the next test can reach it.
  void TearDown() override {
    P_HalfTimeStatsPanel::SetSubstitutionsOpener(nullptr);
    HostScene::TearDown();
  }

  // The opponent fills its own slots, one at 0, three at 1 to 3, five at 11 to 15 and two at 21
  // and 22, which makes eleven. The status is 1-0 after 2700 seconds, that is 45:00. The resume
  // callback only counts in resumed_.
  std::shared_ptr<HalfTimeStatsPanelParams> Params(bool fromMatch) {
    auto params = ObjectPool::Get<HalfTimeStatsPanelParams>();
    auto player = ElevenLineUp("p");
    auto opponent = ElevenLineUp("o", {0, 1, 2, 3, 11, 12, 13, 14, 15, 21, 22});
    params->SetUp(
        player, opponent, 3, 3, MatchStatus{"Lions FC", "Harbour Town", 1, 0, 2700},
        [this] { ++resumed_; }, fromMatch, std::nullopt);
    return params;
  }

  engine::Label* Caption() { return panel_->_changeStatsFilterText.Get(); }
  // Whether the offence / defence cells of the player's attack area are shown.
  bool Shown(const char* cell) {
    // Asks for the state in the hierarchy, so a cell also counts as hidden when an object above it
    // is switched off.
    return panel_->GetGameObject()
        .Find(std::string("Panel/Field/Area_ATTACK/") + cell)
        ->ActiveInHierarchy();
  }

  // Hides the base class's member of the same name: StartHalf would give its match manager the
  // base's bus, while the panel's signal is counted on this one.
  std::shared_ptr<di::SignalBus> bus_;
  std::shared_ptr<P_HalfTimeStatsPanel> template_;
  P_HalfTimeStatsPanel* panel_ = nullptr;
  // Both counters run on through a whole test, over every panel shown in it, so expectations are
  // running totals.
  int completed_ = 0;
  int resumed_ = 0;
};

TEST_F(HalfTimeStatsPanelTest, TheFilterCyclesThroughAttackDefenceAndBothWithItsCaptions) {
  panel_->Show(Params(false));
  engine_.Step();
  EXPECT_EQ(Caption()->Text(), "Attack and defence");
  struct Step {
    const char* caption;
    P_HalfTimeStatsPanel::EFilter filter;
    bool offence;
    bool defence;
  };
  // The rows depend on each other, since each tap starts from the filter the row before left. The
  // panel opens in ShowBoth, so the third tap proves that the cycle wraps round.
  const Step steps[] = {
      {"Attack", P_HalfTimeStatsPanel::EFilter::ShowAttack, true, false},
      {"Defence", P_HalfTimeStatsPanel::EFilter::ShowDefence, false, true},
      {"Attack and defence", P_HalfTimeStatsPanel::EFilter::ShowBoth, true, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.caption);
    // Fatal, because without a tap that reached the button the checks below would describe the
    // previous filter.
    ASSERT_TRUE(
        engine::EventSystem::Ensure().Tap(panel_->_changeStatsFilterButton->GetGameObject()));
    EXPECT_EQ(Caption()->Text(), s.caption);
    EXPECT_EQ(panel_->CurrentFilter(), s.filter);
    EXPECT_EQ(Shown("PlayerOffence"), s.offence);
    EXPECT_EQ(Shown("OpponentOffence"), s.offence);
    EXPECT_EQ(Shown("PlayerDefence"), s.defence);
    EXPECT_EQ(Shown("OpponentDefence"), s.defence);
  }
}

TEST_F(HalfTimeStatsPanelTest, TheAreaValuesAreTheLineUpsAndTheMarkerIsOnTheBetterSide) {
  auto params = Params(false);
  // The expected values come from the line-ups through Field, not from the panel, and are compared
  // straight after Show without a frame in between, so Show itself must fill the cells.
  const Field player(*params->PlayerLineUp);
  const Field opponent(*params->OpponentLineUp);
  panel_->Show(params);
  for (const auto& [area, name] :
       {std::pair{EFieldAreas::ATTACK, "ATTACK"}, std::pair{EFieldAreas::MIDFIELD, "MIDFIELD"},
        std::pair{EFieldAreas::DEFENSE, "DEFENSE"}}) {
    for (bool offence : {true, false}) {
      SCOPED_TRACE(std::string(name) + (offence ? " offence" : " defence"));
      const std::string kind = offence ? "Offence" : "Defence";
      // The paths are put together from the names, for example
      // "Panel/Field/Area_ATTACK/PlayerOffence/Value"; three areas by two kinds give six pairs of
      // cells.
      const std::string base = std::string("Panel/Field/Area_") + name + "/";
      auto* mine = panel_->GetGameObject()
                       .Find(base + "Player" + kind + "/Value")
                       ->GetComponent<P_StatText>();
      auto* theirs = panel_->GetGameObject()
                         .Find(base + "Opponent" + kind + "/Value")
                         ->GetComponent<P_StatText>();
      const int a = static_cast<int>(player.GetStat(area, offence).RealValue);
      // Each side is compared with the same area and kind of the other: attack offence against
      // attack offence, not against the defence facing it. The casts truncate as the stat text
      // does, so on equal integers both a > b and b > a are false and no marker is expected.
      const int b = static_cast<int>(opponent.GetStat(area, offence).RealValue);
      EXPECT_EQ(mine->ShowedValue(), a);
      EXPECT_EQ(theirs->ShowedValue(), b);
      EXPECT_EQ(panel_->GetGameObject()
                    .Find(base + "Player" + kind + "/Better")
                    ->GetComponent<engine::Image>()
                    ->Enabled(),
                a > b);
      EXPECT_EQ(panel_->GetGameObject()
                    .Find(base + "Opponent" + kind + "/Better")
                    ->GetComponent<engine::Image>()
                    ->Enabled(),
                b > a);
    }
  }
  // The value texts' style asset opens meanwhile.
  engine_.RunFor(1.0);
}

TEST_F(HalfTimeStatsPanelTest, TheIntroAnnouncesItsEndOnlyWhenTheMatchOpenedThePanel) {
  // From the substitutions panel: no intro, no skip button, no signal.
  panel_->Show(Params(false));
  // Longer than the 2 seconds within which the intro opened by the match announces its end, so a
  // count of 0 means no signal rather than one still to come.
  engine_.RunFor(3.0);
  EXPECT_EQ(completed_, 0);
  EXPECT_FALSE(panel_->_skipAnimation->GetGameObject().ActiveSelf());
  // The close, a frame and the new loan belong together: the panel has to be back in the pool
  // before Lend can take the same one again.
  panel_->Close();
  engine_.Step();
  Lend();

  // From the match: the signal once the intro has played.
  panel_->Show(Params(true));
  // Two checks bracket the signal: not yet after 1 second, exactly once after 2.
  engine_.RunFor(1.0);
  EXPECT_EQ(completed_, 0);
  engine_.RunFor(1.0);
  EXPECT_EQ(completed_, 1);
  panel_->Close();
  engine_.Step();
  Lend();

  // Skipped: the intro ends at once, the signal follows, and the skip listens no more.
  panel_->Show(Params(true));
  // Only one frame passes, so the tap lands while the intro is still playing.
  engine_.Step();
  ASSERT_TRUE(engine::EventSystem::Ensure().Tap(panel_->_skipAnimation->GetGameObject()));
  // Checked before another frame runs: the listener must go with the tap itself, so that a second
  // tap cannot end the intro twice.
  EXPECT_EQ(panel_->_skipAnimation->ListenerCount(), 0u);
  engine_.Step();
  engine_.Step();
  EXPECT_EQ(completed_, 2);
  // Runs past the time at which the unskipped intro would have ended, to show that it does not
  // signal again.
  engine_.RunFor(2.0);
  EXPECT_EQ(completed_, 2);
}

TEST_F(HalfTimeStatsPanelTest, TheBackKeyResumesTheGameAndTheSubstitutionsButtonNeedsItsPanel) {
  panel_->Show(Params(false));
  // No opener is set at this point, as TearDown clears it after each test, so the button has
  // nothing to open and stays hidden.
  EXPECT_FALSE(panel_->_goToSubstitutionsButton->GetGameObject().ActiveSelf());
  panel_->OnDeviceBackButtonPressed();
  EXPECT_EQ(resumed_, 1);
  EXPECT_FALSE(panel_->IsShown());
  engine_.Step();
  Lend();

  int opened = 0;
  // Has to be set before Show for the button to appear. Adding the substitutions instead of 1
  // checks two things at once: 3 means one call with the right parameters, where two calls would
  // give 6.
  P_HalfTimeStatsPanel::SetSubstitutionsOpener(
      [&opened](const HalfTimeStatsPanelParams& p) { opened += p.AvailableSubstitutions; });
  panel_->Show(Params(false));
  engine_.Step();  // the buttons' row lays itself out again
  ASSERT_TRUE(panel_->_goToSubstitutionsButton->GetGameObject().ActiveSelf());
  ASSERT_TRUE(engine::EventSystem::Ensure().Tap(panel_->_goToSubstitutionsButton->GetGameObject()));
  EXPECT_EQ(opened, 3);
  // Still 1 from the back key above: going to the substitutions closes the panel without resuming
  // the match.
  EXPECT_EQ(resumed_, 1);
  EXPECT_FALSE(panel_->IsShown());
}

TEST_F(HalfTimeStatsPanelTest, ThePanelInEachFilterMatchesItsGoldenPicture) {
  const std::string goldens = std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/match/";
  panel_->Show(Params(false));
  engine_.Step();
  // The names must keep the order of the filter cycle, since each pass draws first and then taps
  // on to the next filter; the last tap only returns to the first one.
  for (const char* name :
       {"half_time_stats_both", "half_time_stats_attack", "half_time_stats_defence"}) {
    SCOPED_TRACE(name);
    engine::testing_render::ExpectMatchesGolden(Draw(), goldens + name + ".png");
    ASSERT_TRUE(
        engine::EventSystem::Ensure().Tap(panel_->_changeStatsFilterButton->GetGameObject()));
    engine_.Step();
  }
}

// A strong line-up's area values run to five digits: each is shown whole in its cell (they were
// cut to "1…" at the size that fits three).
TEST_F(HalfTimeStatsPanelTest, FiveDigitValuesAreShownWholeInTheirCells) {
  // Builds a 4-4-2 whose units' types follow from their slots: 0 is the goalkeeper, 4 a defender,
  // 12 a midfielder and 21 a forward. The first stat varies with the slot, so slot 12 has 4912,
  // 4800 and 4700.
  auto strong = [](const std::string& prefix) {
    std::vector<std::pair<int, std::shared_ptr<Unit>>> placed;
    const std::vector<int> slots = {0, 1, 2, 3, 4, 11, 12, 13, 14, 21, 22};
    for (int slot : slots) {
      const EUnitType type = slot == 0    ? EUnitType::GOALKEEPER
                             : slot <= 10 ? EUnitType::DEFENDER
                             : slot <= 20 ? EUnitType::MIDFIELDER
                                          : EUnitType::FORWARD;
      placed.push_back({slot, testing::MakeUnit(prefix + std::to_string(slot), "1001", type,
                                                4900 + slot, 4800, 4700)});
    }
    return std::make_shared<LineUp>(0, testing::MakeFormation("442", testing::Mask(slots)),
                                    testing::Slots(placed));
  };
  auto params = ObjectPool::Get<HalfTimeStatsPanelParams>();
  params->SetUp(
      strong("p"), strong("o"), 3, 3, MatchStatus{"Lions FC", "Harbour Town", 2, 2, 2700},
      [this] { ++resumed_; }, false, std::nullopt);
  panel_->Show(params);
  engine_.Step();
  const std::string value = panel_->GetGameObject()
                                .Find("Panel/Field/Area_MIDFIELD/PlayerOffence/Value")
                                ->GetComponent<engine::Label>()
                                ->Text();
  // Guards the input: with fewer than five characters the picture below would no longer test the
  // long values.
  EXPECT_GE(value.size(), 5u) << value;
  engine::testing_render::ExpectMatchesGolden(
      Draw(), std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/match/half_time_stats_strong.png");
}

}  // namespace
}  // namespace zq
