// The squad slot's own marks, built as its template is: the x2/x4 sacrifice badge shows (its
// object active) only against a unit it gives a bonus to, and the new-unit badge follows the
// unit's claim while claims are on, and is no longer managed once they are off or the slot is
// emptied.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/claims/claim_groups.h"
#include "economy/claims/claimable.h"
#include "economy/claims/claims_installer.h"
#include "frame/locator/containers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/home/p_squad_displayer.h"
#include "tests/economy/economy_fixture.h"
#include "tests/match/engine/test_helpers.h"
#include "ui/cards/v_unit_level_up_bonus_displayer.h"

namespace zq {
namespace {

using zq::testing::MakeUnit;

class SquadSlotMarksTest : public testing::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    RegisterClaimComponents();
    engine::GameObject* holder = engine_.CreateGameObject("Templates");
    holder->SetActive(false);
    template_ = engine_.CreateGameObject("ClaimBadge", holder)->AddComponent<ClaimGraphic>();
    ClaimPaths paths;
    paths.insert({"Unit", {"nav_squad"}});
    ClaimsInstaller::Install(*Containers::Project(), paths,
                             [this](const AssetBundlePath&) -> std::shared_ptr<ClaimGraphic> {
                               return std::shared_ptr<ClaimGraphic>(template_,
                                                                    [](ClaimGraphic*) {});
                             });
    manager_ =
        std::dynamic_pointer_cast<ClaimManager>(Containers::Resolve<IClaimCompletedManager>());
    manager_->Setup();

    engine::GameObject* object = engine_.CreateGameObject("Slot0");
    object->SetActive(false);
    object->AddComponent<engine::RectTransform>();
    slot_ = object->AddComponent<P_SquadDisplayerCardContainer>();
    engine::GameObject* bonus = engine_.CreateGameObject("Bonus", object);
    bonus->AddComponent<engine::RectTransform>();
    auto* displayer = bonus->AddComponent<V_UnitLevelUpBonusDisplayer>();
    displayer->_image = engine::Ref<engine::Image>(bonus->AddComponent<engine::Image>());
    bonus->SetActive(false);  // as in the template
    slot_->_levelUpBonusDisplayer = engine::Ref<V_UnitLevelUpBonusDisplayer>(displayer);
    engine::GameObject* claim = engine_.CreateGameObject("Claim", object);
    claim->AddComponent<engine::RectTransform>();
    auto* claimable = claim->AddComponent<DynamicClaimable>();
    claimable->claimGraphicBundle = "ui";
    claimable->claimGraphicAsset = "ClaimBadge";
    slot_->_claimable = engine::Ref<DynamicClaimable>(claimable);
    object->SetActive(true);
  }
  bool BonusObjectActive() const {
    return slot_->_levelUpBonusDisplayer->GetGameObject().ActiveSelf();
  }
  static Server::Claim UnitClaim(const std::string& id) {
    return Server::Claim{id, ClaimGroups::Unit, {}};
  }

  ClaimGraphic* template_ = nullptr;
  std::shared_ptr<ClaimManager> manager_;
  P_SquadDisplayerCardContainer* slot_ = nullptr;
};

TEST_F(SquadSlotMarksTest, TheSacrificeBadgeShowsOnlyAgainstAUnitItGivesABonusTo) {
  auto card = MakeUnit("S1", "100", EUnitType::DEFENDER, 5, 5, 5);
  struct Case {
    const char* name;
    std::shared_ptr<Unit> improved;
    bool shows;
  };
  const Case cases[] = {
      {"a copy of the same player (x4)", MakeUnit("U1", "100", EUnitType::DEFENDER, 9, 9, 9), true},
      {"the same role (x2)", MakeUnit("U2", "200", EUnitType::DEFENDER, 9, 9, 9), true},
      {"another role", MakeUnit("U3", "300", EUnitType::FORWARD, 9, 9, 9), false},
      {"the card itself", card, false},
      {"no unit to improve", nullptr, false},
  };
  // Run twice so that each case also follows one that showed the badge.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      slot_->SetUnitCard(card, nullptr, false, c.improved);
      EXPECT_EQ(slot_->BonusShown(), c.shows);
      EXPECT_EQ(BonusObjectActive(), c.shows);
      // The badge takes the arrow's place.
      if (c.shows) EXPECT_EQ(slot_->ActionIcon(), ELayoutActionIcon::NONE);
    }
  }
}

TEST_F(SquadSlotMarksTest, TheNewUnitBadgeFollowsItsClaimOnlyWhileClaimsAreOn) {
  auto unit = MakeUnit("U7", "100", EUnitType::MIDFIELDER, 5, 5, 5);
  manager_->AddClaims({UnitClaim("U7")});
  slot_->SetClaim(unit, true);
  EXPECT_TRUE(slot_->ClaimShown());

  // Claims off: the badge goes, and the unit's claim no longer reaches it.
  slot_->SetClaim(unit, false);
  EXPECT_FALSE(slot_->ClaimShown());
  manager_->AddClaims({UnitClaim("U7")});
  EXPECT_FALSE(slot_->ClaimShown());

  // Another unit with claims on: off until its own claim comes.
  auto other = MakeUnit("U8", "101", EUnitType::MIDFIELDER, 5, 5, 5);
  slot_->SetClaim(other, true);
  EXPECT_FALSE(slot_->ClaimShown());
  manager_->AddClaims({UnitClaim("U8")});
  EXPECT_TRUE(slot_->ClaimShown());

  // An emptied slot shows no badge and is off the manager's list.
  slot_->RemoveUnit();
  EXPECT_FALSE(slot_->ClaimShown());
  manager_->AddClaims({UnitClaim("U8")});
  EXPECT_FALSE(slot_->ClaimShown());
}

}  // namespace
}  // namespace zq
