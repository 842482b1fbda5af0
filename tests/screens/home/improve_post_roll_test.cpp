// The unit post-roll's parameters (a recycled record carries no earlier panel's values), its
// final level text, and the crest names it asks the crest bundle for.
#include "screens/home/improve_post_roll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/pool/object_pool.h"
#include "match/engine/units/unit.h"
#include "tests/match/engine/test_helpers.h"

namespace zq {
namespace {

using zq::testing::MakeUnit;

TEST(ImprovePostRollTest, RecycledParametersForgetAGachaPanelsValues) {
  ObjectPool::Clear();
  auto gacha = ObjectPool::Get<ImprovePostRollPanelParams>();
  gacha->ShowResultCard = true;
  gacha->ContinueButtonTextKey = "gacha_button_next";
  gacha->EnableHeaderButtonsOnClose = true;
  gacha->AnimateComponents = true;
  gacha->UnitBefore = MakeUnit("u", "1", EUnitType::FORWARD, 1, 1, 1);
  ImprovePostRollPanelParams* raw = gacha.get();
  gacha->ForceRecycle();
  gacha.reset();

  auto upgrade = ObjectPool::Get<ImprovePostRollPanelParams>();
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
  auto improved = before->Clone();
  improved->level = 5;
  const engine::Color better{0, 1, 0, 1};
  EXPECT_EQ(P_ImprovePostRollPanel::FinalLevelText(*before, *improved, 60, better),
            "<b><size=60><color=#00FF00FF>5</color></size></b>/10");
  // A rank-up or promotion starts again at level 1: no rise, plain text.
  auto rankedUp = before->Clone();
  rankedUp->level = 1;
  rankedUp->levelMax = 20;
  EXPECT_EQ(P_ImprovePostRollPanel::FinalLevelText(*before, *rankedUp, 60, better), "1/20");
}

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
