// The upgrade area's box switching on a fake height animator (input blocked, the open box
// cleared, the next opened, input back, in that order; also when the closing has nothing to
// animate), the rank-up box's merit rows and credits, the promote partners, and the detail's
// level texts and preview deltas.
#include "screens/home/p_unit_upgrade.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/currencies/player_data_currency.h"
#include "frame/locator/containers.h"
#include "match/engine/units/unit.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/home/p_squad.h"
#include "tests/match/engine/balancing_fixture.h"
#include "tests/match/engine/test_helpers.h"
#include "ui/commands/i_uc_home_navigate_to_screen.h"

namespace zq {
namespace {

using zq::testing::MakeUnit;

std::vector<std::string> gEvents;

// A box that records its calls and answers a fixed height.
class FakeBox : public AP_UpgradeUnitBox {
 public:
  float Show(const std::shared_ptr<Unit>&) override {
    gEvents.push_back(name + ".Show");
    return 250.f;
  }
  void UpgradeUnit() override {}
  void Clear() override {
    gEvents.push_back(name + ".Clear");
    AP_UpgradeUnitBox::Clear();
  }
  std::string name;
};

// Holds each animation until Finish; a request for the height it already has completes at once,
// as the real animator does.
class FakeHeightAnimator : public HeightAnimator {
 public:
  void Animate(float height, float, std::function<void()> onComplete) override {
    if (height == height_) {
      if (onComplete) onComplete();
      return;
    }
    height_ = height;
    pending_ = std::move(onComplete);
  }
  void Finish() {
    auto done = std::move(pending_);
    pending_ = nullptr;
    if (done) done();
  }
  bool Pending() const { return pending_ != nullptr; }
  float height_ = 0.f;

 private:
  std::function<void()> pending_;
};

class UnitUpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gEvents.clear();
    engine::GameObject* root = engine_.CreateGameObject("Upgrade");
    root->AddComponent<engine::RectTransform>();
    area_ = root->AddComponent<P_UnitUpgrade>();
    // Plain boxes stand in for the three: the switching does not depend on what they show.
    improve_ = AddBox(root, "improve");
    rankUp_ = AddBox(root, "rankUp");
    promote_ = AddBox(root, "promote");
    animator_ = std::make_shared<FakeHeightAnimator>();
    area_->SetHeightAnimator(animator_);
    area_->SetInputBlocker([](bool blocked) { gEvents.push_back(blocked ? "block" : "input"); });
    area_->OnUpgradeBoxOpen = [](EUnitUpgradeType type, float, bool) {
      gEvents.push_back("open" + std::to_string(static_cast<int>(type)));
    };
    unit_ = MakeUnit("u", "1", EUnitType::FORWARD, 50, 50, 50);
  }
  FakeBox* AddBox(engine::GameObject* root, const std::string& name) {
    engine::GameObject* object = engine_.CreateGameObject(name, root);
    object->AddComponent<engine::RectTransform>();
    FakeBox* box = object->AddComponent<FakeBox>();
    box->name = name;
    return box;
  }
  // The fakes in the area's three box slots.
  void Wire() {
    area_->improveBox = engine::Ref<AP_UpgradeUnitBox>(improve_);
    area_->rankUpBox = engine::Ref<AP_UpgradeUnitBox>(rankUp_);
    area_->promoteBox = engine::Ref<AP_UpgradeUnitBox>(promote_);
    area_->BindBoxes();
    area_->SetCurrentUnit(unit_);
    animator_->Finish();
  }

  engine::TestEngine engine_;
  P_UnitUpgrade* area_ = nullptr;
  FakeBox* improve_ = nullptr;
  FakeBox* rankUp_ = nullptr;
  FakeBox* promote_ = nullptr;
  std::shared_ptr<FakeHeightAnimator> animator_;
  std::shared_ptr<Unit> unit_;
};

TEST_F(UnitUpgradeTest, SwitchingBoxesClearsTheOpenOneOpensTheNextAndGivesInputBack) {
  Wire();
  area_->ShowImprove();
  EXPECT_TRUE(area_->InputBlocked());
  ASSERT_TRUE(animator_->Pending());
  animator_->Finish();
  EXPECT_FALSE(area_->InputBlocked());
  EXPECT_EQ(area_->CurrentUpgradeType(), EUnitUpgradeType::IMPROVE);
  gEvents.clear();

  area_->ShowRankUp();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"block"})) << "the closing animates first";
  animator_->Finish();
  animator_->Finish();
  EXPECT_EQ(gEvents,
            (std::vector<std::string>{"block", "improve.Clear", "rankUp.Show", "open2", "input"}));
  EXPECT_EQ(area_->CurrentUpgradeType(), EUnitUpgradeType::RANKUP);
  // The same tab again does nothing.
  gEvents.clear();
  area_->ShowRankUp();
  EXPECT_TRUE(gEvents.empty());
}

TEST_F(UnitUpgradeTest, AClosingWithNothingToAnimateStillOpensTheNextBoxAndGivesInputBack) {
  Wire();
  area_->ShowImprove();
  animator_->Finish();
  // The unit changed: the area went back to the buttons' height with the box still open.
  area_->SetCurrentUnit(unit_);
  animator_->Finish();
  gEvents.clear();

  area_->ShowPromote();
  // The closing had nothing to do and completed at once; the opening animates.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"block", "improve.Clear", "promote.Show", "open3"}));
  animator_->Finish();
  EXPECT_EQ(gEvents.back(), "input");
  EXPECT_FALSE(area_->InputBlocked());
  EXPECT_EQ(area_->CurrentUpgradeType(), EUnitUpgradeType::PROMOTE);
}

TEST_F(UnitUpgradeTest, ASelectionResetClosesTheBoxOpensNoOtherAndGivesInputBack) {
  Wire();
  area_->ShowImprove();
  animator_->Finish();
  area_->ShowRankUp();  // input blocked, the improve box closing
  area_->CloseUpgradeBox();
  EXPECT_FALSE(area_->InputBlocked());
  animator_->Finish();
  animator_->Finish();
  EXPECT_EQ(area_->CurrentUpgradeType(), EUnitUpgradeType::NONE);
  for (const std::string& event : gEvents) EXPECT_NE(event, "rankUp.Show");
}

class UpgradeNavigation final : public IUC_HomeNavigateToScreen {
 public:
  void NavigateTo(Server::NavBarTaps screen, int32_t section, bool closeAllPopups) override {
    gEvents.push_back("go" + std::to_string(static_cast<int32_t>(screen)) + "." +
                      std::to_string(section) + (closeAllPopups ? " closing popups" : ""));
  }
};

// The credits popup's shop button: the box closes (cleared once the area is back at the buttons'
// height) and Home moves to the shop's coin packs, leaving the popups to close themselves.
TEST_F(UnitUpgradeTest, GoingToTheShopClosesTheBoxAndMovesToTheCoinPacks) {
  Containers::Reset();
  Containers::SetProject(std::make_shared<di::Container>());
  Containers::Project()->Bind<IUC_HomeNavigateToScreen>().FromInstance(
      std::make_shared<UpgradeNavigation>());
  Wire();
  area_->ShowImprove();
  animator_->Finish();
  gEvents.clear();

  improve_->CloseAndGoToShop();
  animator_->Finish();
  EXPECT_EQ(gEvents,
            (std::vector<std::string>{
                "go" + std::to_string(static_cast<int32_t>(Server::NavBarTaps::Shop)) + ".2",
                "improve.Clear"}));
  EXPECT_EQ(area_->CurrentUpgradeType(), EUnitUpgradeType::NONE);
  EXPECT_FALSE(area_->InputBlocked());
  Containers::Reset();
}

class UpgradeBoxesTest : public zq::testing::BalancingTest {};

std::shared_ptr<PlayerDataCurrency> CurrencyBalance(const std::string& id, int32_t amount) {
  auto balance = std::make_shared<PlayerDataCurrency>();
  balance->name = id;
  balance->amount = amount;
  return balance;
}

// An improve must leave more than ten units (a promotion gives up one), and the player hears
// the first reason it cannot go ahead: no sacrifice, then too few units left, then the credits.
TEST(UpgradeChecksTest, ImproveAndPromoteLeaveMoreThanTenUnitsAndTheRefusalsComeInOrder) {
  struct Squad {
    const char* name;
    int squad;
    int sacrificed;
    bool leaves;
  };
  const Squad squads[] = {
      {"a squad of 14 giving up 3", 14, 3, true},
      {"a squad of 14 giving up 4", 14, 4, false},
      {"a promotion from a squad of 12", 12, 1, true},
      {"a promotion from a squad of 11", 11, 1, false},
  };
  for (const Squad& c : squads) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(P_ImproveUnitBox::LeavesEnoughUnits(c.squad, c.sacrificed), c.leaves);
  }
  struct Refusal {
    size_t sacrifices;
    bool units;
    bool money;
    const char* key;
  };
  const Refusal refusals[] = {
      {0, false, false, "unit_improve_no_units"},
      {2, false, false, "unit_improve_not_enough_units"},
      {2, true, false, "currency_not_enough_credits"},
      {2, true, true, ""},
  };
  for (const Refusal& r : refusals) {
    EXPECT_EQ(P_ImproveUnitBox::RefusalFor(r.sacrifices, r.units, r.money), r.key);
  }
}

TEST_F(UpgradeBoxesTest, RankUpRowsByStatInTheirOrderAndTheirChecks) {
  const P_RankUpUnitBox::Balances balances = {CurrencyBalance("CR", 100), CurrencyBalance("BDM", 5),
                                              CurrencyBalance("BAM", 1), CurrencyBalance("BPM", 9)};
  struct Case {
    const char* name;
    std::vector<Server::Currency> merits;
    std::vector<EStatType> rows;
    std::vector<bool> complete;
  };
  const std::vector<Case> cases = {
      {"defense only: one row, at the first anchor", {{"BDM", 3}}, {EStatType::DEFENSE}, {true}},
      {"all three: attack, pass, defense",
       {{"BDM", 3}, {"BPM", 2}, {"BAM", 1}},
       {EStatType::ATTACK, EStatType::PASS, EStatType::DEFENSE},
       {true, true, true}},
      {"a merit the player holds none of counts as 0",
       {{"SAM", 1}, {"BAM", 1}},
       {EStatType::ATTACK},
       {false}},
      {"an id outside the nine merits is ignored",
       {{"XYZ", 4}, {"BPM", 10}},
       {EStatType::PASS},
       {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = P_RankUpUnitBox::Rows(c.merits, balances);
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].stat, c.rows[i]);
      EXPECT_EQ(rows[i].complete, c.complete[i]);
    }
  }
  EXPECT_TRUE(P_RankUpUnitBox::HasEnoughCredits(balances, 100));
  EXPECT_FALSE(P_RankUpUnitBox::HasEnoughCredits(balances, 101));
  EXPECT_FALSE(P_RankUpUnitBox::HasEnoughCredits({CurrencyBalance("BDM", 5)}, 0))
      << "without a CR balance the credits are not enough";
}

TEST_F(UpgradeBoxesTest, PromotePartnersAreReadyUnitsOfTheSameMetalAndTheTextWithoutOne) {
  auto ready = [](const std::string& id, Rarity metal) {
    auto u = MakeUnit(id, "1", EUnitType::FORWARD, 50, 50, 50, metal, 5);
    u->level = u->levelMax;
    return u;
  };
  auto main = ready("main", Rarity::BRONZE);
  auto partner = ready("partner", Rarity::BRONZE);
  auto silver = ready("silver", Rarity::SILVER);
  auto young = MakeUnit("young", "1", EUnitType::FORWARD, 50, 50, 50, Rarity::BRONZE);
  const auto found =
      P_PromoteUnitBox::SelectValidUnitsToPromote(*main, {main, partner, silver, young});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->instanceId, "partner");
  EXPECT_EQ(P_PromoteUnitBox::NoCandidateKey(*main), "unit_promote_no_cards_common");
  EXPECT_EQ(P_PromoteUnitBox::NoCandidateKey(*young), "promote_description3_need_common_unit");
  EXPECT_EQ(P_PromoteUnitBox::NoCandidateKey(*silver), "unit_promote_no_cards_silver");
  silver->level = 1;
  EXPECT_EQ(P_PromoteUnitBox::NoCandidateKey(*silver), "promote_description3_need_silver_unit");
}

TEST_F(UpgradeBoxesTest, TheDetailMarksTheRisesOfAPreview) {
  engine::TestEngine engine;
  engine::GameObject* root = engine.CreateGameObject("Detail");
  root->AddComponent<engine::RectTransform>();
  P_UnitDetail* detail = root->AddComponent<P_UnitDetail>();
  const auto addLabel = [&](const std::string& name) {
    engine::GameObject* object = engine.CreateGameObject(name, root);
    object->AddComponent<engine::RectTransform>();
    return engine::Ref<engine::Label>(object->AddComponent<engine::Label>());
  };
  detail->levelTextField = addLabel("Level");
  detail->attackTextField = addLabel("Attack");
  detail->extraAttackTextField = addLabel("ExtraAttack");
  detail->passTextField = addLabel("Pass");
  detail->extraPassTextField = addLabel("ExtraPass");
  detail->normalColor = engine::Color{1, 1, 1, 1};
  detail->betterColor = engine::Color{0, 1, 0, 1};
  detail->currentLevelFontSize = 40;

  auto unit = MakeUnit("u", "1", EUnitType::FORWARD, 50, 50, 50);
  unit->level = 3;
  detail->Show(unit);
  EXPECT_EQ(detail->levelTextField->Text(),
            "common_level <size=40><color=#FFFFFFFF>3</color></size>/<color=#FFFFFFFF>10</color>");

  // An improve from 3 to 5: the level bold in the better colour, the maximum plain.
  auto improved = unit->Clone();
  improved->level = 5;
  improved->SetNewUnitStats(60, 50, 50);
  detail->ShowImprovements(improved);
  EXPECT_EQ(detail->levelTextField->Text(),
            "common_level <size=40><color=#00FF00FF><b>5</b></color></size>/"
            "<color=#FFFFFFFF>10</color>");
  EXPECT_EQ(detail->extraAttackTextField->Text(), "+10");
  EXPECT_EQ(detail->extraPassTextField->Text(), "") << "an unchanged stat shows no extra";

  // A rank-up: back to level 1 (not marked), a higher maximum (marked).
  auto rankedUp = unit->Clone();
  rankedUp->level = 1;
  rankedUp->levelMax = 20;
  detail->ShowImprovements(rankedUp);
  EXPECT_EQ(detail->levelTextField->Text(),
            "common_level <size=40><color=#FFFFFFFF>1</color></size>/"
            "<color=#00FF00FF><b>20</b></color>");
  detail->HideImprovements();
  EXPECT_EQ(detail->extraAttackTextField->Text(), "");
}

}  // namespace
}  // namespace zq
