// The unit post-roll's parameters (a recycled record carries no earlier panel's values), its
// final level text, the crest names it asks the crest bundle for, and its stats counted up once
// and styled by their change.
#include "screens/home/improve_post_roll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "match/engine/units/unit.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/rect_transform.h"
#include "tests/match/engine/balancing_fixture.h"
#include "tests/match/engine/test_helpers.h"

namespace zq {
namespace {

using zq::testing::MakeUnit;

TEST(ImprovePostRollTest, RecycledParametersForgetAGachaPanelsValues) {
  // Starts from an empty pool, so the record given back below is the one lent next.
  ObjectPool::Clear();
  auto gacha = ObjectPool::Get<ImprovePostRollPanelParams>();
  gacha->ShowResultCard = true;
  gacha->ContinueButtonTextKey = "gacha_button_next";
  gacha->EnableHeaderButtonsOnClose = true;
  gacha->AnimateComponents = true;
  gacha->UnitBefore = MakeUnit("u", "1", EUnitType::FORWARD, 1, 1, 1);
  // Kept only to compare addresses once the shared pointer is gone; it is not read through.
  ImprovePostRollPanelParams* raw = gacha.get();
  // The record goes back to the pool first and the test's own reference is dropped after, as the
  // call still needs the pointer.
  gacha->ForceRecycle();
  gacha.reset();

  auto upgrade = ObjectPool::Get<ImprovePostRollPanelParams>();
  // Fatal on purpose: a newly built record would hold the defaults anyway, and the checks below
  // would prove nothing about recycling.
  ASSERT_EQ(upgrade.get(), raw) << "the pool lends the same record again";
  EXPECT_FALSE(upgrade->ShowResultCard);
  EXPECT_EQ(upgrade->ContinueButtonTextKey, "common_button_ok");
  EXPECT_FALSE(upgrade->EnableHeaderButtonsOnClose);
  EXPECT_FALSE(upgrade->AnimateComponents);
  EXPECT_EQ(upgrade->UnitBefore, nullptr);
  ObjectPool::Clear();
}

TEST(ImprovePostRollTest, TheFinalLevelIsMarkedOnlyWhenItRose) {
  auto before = MakeUnit("u", "1", EUnitType::FORWARD, 1, 1, 1);
  before->level = 3;
  // A clone, so that raising its level to 5 leaves the earlier unit at 3 for the comparison.
  auto improved = before->Clone();
  improved->level = 5;
  // Each channel of 1 is written as FF and each 0 as 00, alpha included, which gives the 00FF00FF
  // in the expected tag.
  const engine::Color better{0, 1, 0, 1};
  EXPECT_EQ(P_ImprovePostRollPanel::FinalLevelText(*before, *improved, 60, better),
            "<b><size=60><color=#00FF00FF>5</color></size></b>/10");
  // A rank-up or promotion starts again at level 1: no rise, plain text.
  auto rankedUp = before->Clone();
  rankedUp->level = 1;
  rankedUp->levelMax = 20;
  // The maximum is that of the unit after the change: 20 here, while the unit before still has 10.
  EXPECT_EQ(P_ImprovePostRollPanel::FinalLevelText(*before, *rankedUp, 60, better), "1/20");
}

// The text is read as a whole number and written back, so "007" loses its zeros. Empty text, a
// path, trailing letters or eleven digits, too many for 32 bits, give crest 99, and so no part of
// such text gets into the asset name.
TEST(ImprovePostRollTest, ACrestIsAskedForByItsClubNumberOnly) {
  struct Case {
    std::string club;
    std::string asset;
  };
  const std::vector<Case> cases = {
      {"7", "crest_7"},    {"007", "crest_7"},
      {"", "crest_99"},    {"../ui/Panel", "crest_99"},
      {"12a", "crest_99"}, {"99999999999", "crest_99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.club);
    EXPECT_EQ(ClubCrest::AssetName(c.club), c.asset);
  }
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

// A panel with its three stat texts on counters.
class ImprovePostRollCountersTest : public zq::testing::BalancingTest {
 protected:
  void SetUp() override {
    BalancingTest::SetUp();
    auto* root = engine_.CreateGameObject("ImprovePostRollPanel");
    root->AddComponent<engine::RectTransform>();
    panel_ = root->AddComponent<P_ImprovePostRollPanel>();
    // Takes the panel's fields by reference and fills them, giving each stat a label and a counter
    // on one object, with the counter writing to that label.
    const auto counter = [&](const char* name, engine::Ref<engine::Label>& text,
                             engine::Ref<TextIncrementer>& incrementer) {
      auto* object = engine_.CreateGameObject(name);
      object->SetParent(root);
      text = engine::Ref<engine::Label>(object->AddComponent<engine::Label>());
      incrementer = engine::Ref<TextIncrementer>(object->AddComponent<TextIncrementer>());
      incrementer->_textField = text;
    };
    counter("Attack", panel_->attackText, panel_->attackCounter);
    counter("Pass", panel_->passText, panel_->passCounter);
    counter("Defense", panel_->defenseText, panel_->defenseCounter);
  }
  // Runs while the engine is still alive, since the fixture's members are destroyed only after it.
  void TearDown() override {
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
  }

  engine::TestEngine engine_;
  P_ImprovePostRollPanel* panel_ = nullptr;
};

TEST_F(ImprovePostRollCountersTest, StatsRollToTheirValuesAfterAndTakeTheStyleOfTheirChangeOnce) {
  auto params = ObjectPool::Get<ImprovePostRollPanelParams>();
  // Attack rises, pass stays, defense drops.
  params->UnitBefore = MakeUnit("u", "1", EUnitType::FORWARD, 40, 30, 20);
  // Against the unit before, attack goes from 40 to 60, pass stays at 30 and defense falls from 20
  // to 10, one stat for each of the three colours.
  params->UnitAfter = MakeUnit("u", "1", EUnitType::FORWARD, 60, 30, 10);
  panel_->Show(params);
  // Asked of the unit instead of assuming 60, so the expected text follows whatever the unit makes
  // of its base stats.
  const int attackAfter = params->UnitAfter->GetStatBaseValue(EStatType::ATTACK);
  // Still counting: no style yet.
  engine_.RunFor(0.1);
  EXPECT_NE(panel_->attackText->Text(), std::to_string(attackAfter));
  EXPECT_EQ(panel_->attackText->GetColor(), panel_->normalColor);
  // A second request (a skip) while counting starts nothing again: the counts end when the
  // first ones would.
  panel_->SkipToFinalValues();
  // With the 0.1 seconds already run, this ends 0.05 seconds after the first counts are due.
  // Counts started again by the skip would still have 0.05 seconds to go and fail the checks
  // below.
  engine_.RunFor(panel_->statsIncrementDuration - 0.05);
  EXPECT_EQ(panel_->attackText->Text(), std::to_string(attackAfter));
  EXPECT_EQ(panel_->attackText->GetColor(), panel_->betterColor);
  EXPECT_EQ(panel_->passText->GetColor(), panel_->normalColor);
  EXPECT_EQ(panel_->defenseText->GetColor(), panel_->worseColor);
  EXPECT_EQ(panel_->defenseText->Text(),
            std::to_string(params->UnitAfter->GetStatBaseValue(EStatType::DEFENSE)));
}

}  // namespace
}  // namespace zq
