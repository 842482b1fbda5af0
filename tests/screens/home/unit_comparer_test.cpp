// The unit comparer over the popup's calls: the leaving unit's stats, each pick compared against
// them (better, worse or equal), a leaving unit outside the league shown as the placeholder with
// hidden zero stats unless overridden, and taking the pick away back to the leaving unit alone.
#include "screens/home/p_unit_comparer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "match/engine/league/league_entity.h"
#include "platform/engine/game_object.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/canvas.h"
#include "screens/home/home_bindings.h"
#include "tests/match/engine/test_helpers.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/navigation/uc_update_swipe_navigation.h"

namespace zq {
namespace {

using testing::MakeFormation;
using testing::MakeUnit;
using testing::Mask;
using testing::Slots;

// Shown tells the styles apart by exact colour, so these two must differ from each other and from
// the colour of an unstyled label.
const engine::Color kBetter(0, 1, 0, 1);
const engine::Color kWorse(1, 0, 0, 1);

// A comparer assembled from bare labels and containers, with no shipped template. The tests read
// its texts, colours and placeholder alphas directly.
class UnitComparerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto style = std::make_shared<UnitStatStyleLibrary>();
    style->betterTextStyle.textColor = kBetter;
    style->worseTextStyle.textColor = kWorse;
    // The style is a static default shared by all stat texts, so it is installed before any are
    // made, and TearDown takes it away again to keep the test colours out of later tests.
    P_StatText::SetDefaultStyle(style);
    engine::GameObject* root = engine_.CreateGameObject("Comparer");
    root->AddComponent<engine::RectTransform>();
    comparer_ = root->AddComponent<P_UnitComparer>();
    // Slot returns the card container and hands its placeholder group back through the pointer
    // argument, so the tests can read the alpha later.
    comparer_->_originalContainer = Slot(root, "Original", &originalPlaceholder_);
    comparer_->_newContainer = Slot(root, "New", &newPlaceholder_);
    comparer_->_originalName = NewLabel(root, "OriginalName");
    comparer_->_newName = NewLabel(root, "NewName");
    comparer_->_originalAttack = NewStat(root, "OA");
    comparer_->_originalPass = NewStat(root, "OP");
    comparer_->_originalDefense = NewStat(root, "OD");
    comparer_->_newAttack = NewStat(root, "NA");
    comparer_->_newPass = NewStat(root, "NP");
    comparer_->_newDefense = NewStat(root, "ND");
    // The comparer shows name and surname joined by a space, here "Leo Out". The units need both
    // set for the name checks to mean anything.
    outgoing_->name = "Leo";
    outgoing_->surname = "Out";
    incoming_->name = "Ian";
    incoming_->surname = "In";
  }
  void TearDown() override {
    P_StatText::SetDefaultStyle(nullptr);
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
  }
  // Builds a card container whose placeholder is a child object with its own canvas group. Alpha 1
  // means that the placeholder is showing, and 0 that a card has taken its place.
  P_UnitComparerCardContainer* Slot(engine::GameObject* root, const std::string& name,
                                    engine::CanvasGroup** placeholder) {
    engine::GameObject* object = engine_.CreateGameObject(name, root);
    object->AddComponent<engine::RectTransform>();
    auto* slot = object->AddComponent<P_UnitComparerCardContainer>();
    engine::GameObject* empty = engine_.CreateGameObject(name + "Empty", object);
    *placeholder = empty->AddComponent<engine::CanvasGroup>();
    slot->canvasGroup = *placeholder;
    return slot;
  }
  engine::Label* NewLabel(engine::GameObject* root, const std::string& name) {
    engine::GameObject* object = engine_.CreateGameObject(name, root);
    object->AddComponent<engine::RectTransform>();
    return object->AddComponent<engine::Label>();
  }
  // The stat component sits on the same object as its label, and the reference between them is set
  // by hand.
  P_StatText* NewStat(engine::GameObject* root, const std::string& name) {
    engine::Label* label = NewLabel(root, name);
    auto* stat = label->GetGameObject().AddComponent<P_StatText>();
    stat->_text = label;
    return stat;
  }
  // A stat text as "value" followed by "+" (better), "-" (worse) or nothing.
  static std::string Shown(const engine::Ref<P_StatText>& stat) {
    const engine::Label& label = *stat->_text;
    // A text "50" in the better colour reads "50+", "10" in the worse colour reads "10-", and an
    // equal or uncompared value keeps its bare number. Hidden stats come out as "----".
    const std::string sign =
        label.GetColor() == kBetter ? "+" : (label.GetColor() == kWorse ? "-" : "");
    return label.Text() + sign;
  }
  // Gives the name, then attack, pass and defence, in the order in which MakeUnit takes the three
  // stats. Incoming uses the same order, so the two lists can be read side by side.
  std::vector<std::string> Leaving() const {
    return {comparer_->_originalName->Text(), Shown(comparer_->_originalAttack),
            Shown(comparer_->_originalPass), Shown(comparer_->_originalDefense)};
  }
  std::vector<std::string> Incoming() const {
    return {comparer_->_newName->Text(), Shown(comparer_->_newAttack), Shown(comparer_->_newPass),
            Shown(comparer_->_newDefense)};
  }

  engine::TestEngine engine_;
  P_UnitComparer* comparer_ = nullptr;
  engine::CanvasGroup* originalPlaceholder_ = nullptr;
  engine::CanvasGroup* newPlaceholder_ = nullptr;
  // The stats are chosen against the incoming unit's 50, 30, 10 to cover each outcome once: attack
  // 40 is beaten, pass 30 is equalled and defence 20 is not reached.
  std::shared_ptr<Unit> outgoing_ =
      MakeUnit("OUT", "o", EUnitType::MIDFIELDER, 40, 30, 20, Rarity::BRONZE, 1);
  std::shared_ptr<Unit> incoming_ =
      MakeUnit("IN", "i", EUnitType::MIDFIELDER, 50, 30, 10, Rarity::GOLD, 3);
  // A league for one- and two-star cards, bronze to silver: the gold incoming unit is outside.
  std::shared_ptr<LeagueEntity> league_ = std::make_shared<LeagueEntity>(
      LeagueEntity::UnitBound{1, Rarity::BRONZE}, LeagueEntity::UnitBound{2, Rarity::SILVER});
};

TEST_F(UnitComparerTest, EachPickIsComparedAgainstTheLeavingUnit) {
  // A null league sets no bounds, so the unit is shown whatever its metal and stars.
  comparer_->SetOriginalUnit(outgoing_, nullptr, false);
  EXPECT_EQ(Leaving(), (std::vector<std::string>{"Leo Out", "40", "30", "20"}));
  // Until a pick is made the new side has an empty name and hidden stats, not zeros.
  EXPECT_EQ(Incoming(), (std::vector<std::string>{"", "----", "----", "----"}));
  EXPECT_EQ(originalPlaceholder_->Alpha(), 0);

  comparer_->SetNewUnit(incoming_, nullptr);
  // Attack 50 against 40 is better, pass 30 against 30 stays unmarked and defence 10 against 20 is
  // worse.
  EXPECT_EQ(Incoming(), (std::vector<std::string>{"Ian In", "50+", "30", "10-"}));
  // The comparison marks the new side alone; the leaving unit's numbers keep their plain colour.
  EXPECT_EQ(Leaving(), (std::vector<std::string>{"Leo Out", "40", "30", "20"}));
  EXPECT_EQ(newPlaceholder_->Alpha(), 0);
  EXPECT_EQ(comparer_->NewUnit(), incoming_);
}

TEST_F(UnitComparerTest, ALeavingUnitOutsideTheLeagueShowsAsThePlaceholderUnlessOverridden) {
  struct Case {
    const char* name;
    bool overrideLeague;
    std::vector<std::string> leaving;
    float placeholder;
    std::vector<std::string> incoming;
  };
  // A leaving unit outside the league counts as zero in each stat, so 50, 30 and 10 are all
  // better, even the defence of 10. With the override its real 40, 30, 20 are compared and the
  // defence becomes worse.
  const std::vector<Case> cases = {
      {"outside the league",
       false,
       {"", "----", "----", "----"},
       1,
       {"Ian In", "50+", "30+", "10+"}},
      {"overridden in a match",
       true,
       {"Leo Out", "40", "30", "20"},
       0,
       {"Ian In", "50+", "30", "10-"}},
  };
  // The leaving card is a silver three-star: over the league's two stars.
  outgoing_->metal = Rarity::SILVER;
  // Silver is still within the league's metals, so the third star alone puts the unit outside.
  outgoing_->star = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases use the same comparer, so the second starts with the first one's pick still in
    // place. The new original must replace the placeholder and the hidden stats left from before.
    comparer_->SetOriginalUnit(outgoing_, league_, c.overrideLeague);
    EXPECT_EQ(Leaving(), c.leaving);
    EXPECT_EQ(originalPlaceholder_->Alpha(), c.placeholder);
    // The pick is a gold three-star, also outside this league, yet it is shown with its numbers:
    // the placeholder rule applies to the leaving unit, not to the pick.
    comparer_->SetNewUnit(incoming_, league_);
    EXPECT_EQ(Incoming(), c.incoming);
  }
}

TEST_F(UnitComparerTest, TakingThePickAwayGoesBackToTheLeavingUnitWithoutTheOverride) {
  outgoing_->metal = Rarity::SILVER;
  outgoing_->star = 3;
  comparer_->SetOriginalUnit(outgoing_, league_, true);
  comparer_->SetNewUnit(incoming_, league_);
  // SetNewUnit has no override argument, and the one given with the original is not carried over
  // when the pick is taken away.
  comparer_->SetNewUnit(nullptr, league_);
  EXPECT_FALSE(comparer_->NewUnit());
  EXPECT_EQ(newPlaceholder_->Alpha(), 1);
  EXPECT_EQ(Incoming(), (std::vector<std::string>{"", "----", "----", "----"}));
  // The league's test applies again: the leaving unit no longer fits.
  EXPECT_EQ(Leaving(), (std::vector<std::string>{"", "----", "----", "----"}));
  // The same unit was shown as a card under the override, so the placeholder's return proves that
  // the leaving side is drawn afresh, not just left alone.
  EXPECT_EQ(originalPlaceholder_->Alpha(), 1);
}

TEST_F(UnitComparerTest, AnEmptySlotComparesThePickAgainstNothingAndClearingEmptiesBothSlots) {
  // A popup opened on a unit, then cleared and opened on an empty slot.
  comparer_->SetOriginalUnit(outgoing_, nullptr, false);
  // The earlier unit has to be gone before the empty slot is shown. Its 40, 30, 20 would otherwise
  // stay beside the slot and be compared with the next pick.
  comparer_->ClearUnits();
  comparer_->SetOriginalUnit(nullptr, nullptr, false);
  EXPECT_EQ(Leaving(), (std::vector<std::string>{"", "----", "----", "----"}))
      << "no numbers of the earlier unit beside the empty slot";
  EXPECT_EQ(originalPlaceholder_->Alpha(), 1);
  comparer_->SetNewUnit(incoming_, nullptr);
  // Nothing leaves: each stat of the pick is better than none, and no stat is hidden.
  EXPECT_EQ(Incoming(), (std::vector<std::string>{"Ian In", "50+", "30+", "10+"}));

  comparer_->ClearUnits();
  EXPECT_EQ(originalPlaceholder_->Alpha(), 1);
  EXPECT_EQ(newPlaceholder_->Alpha(), 1);
  // The containers must let go of their units as well as show the placeholders; a visible
  // placeholder alone would not prove that.
  EXPECT_FALSE(comparer_->_originalContainer->GetUnit());
  EXPECT_FALSE(comparer_->_newContainer->GetUnit());
}

// The shipped popup template: its comparer is found and shows both cards with their names.
class ShippedSubstitutionPopupTest : public testing::ShippedUiFixture {
 protected:
  void SetUp() override {
    // Registered ahead of the fixture's own set-up, since the shipped popup template is built from
    // these component types.
    RegisterHomeComponents();
    ShippedUiFixture::SetUp();
    UC_UpdateSwipeNavigation::RegisterBuilder();
    for (const char* bundle : {"units", "libraries", "ui_shared", "ui_lineup", "ui"}) {
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      // Each bundle is waited for in turn, and a failed request passes too, because the asset
      // asked for is of no interest. The popup's own load below is the one that must succeed.
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_SubstitutionPopup>(
        "ui", "SubstitutionPopup", LoadingAssetType::Synchronous);
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    engine::RectTransform* layer = engine::CreateUiObject("Layer");
    // The popup is created under a canvas with a 1080 by 1920 reference resolution, so the
    // template has a layer to be laid out in.
    layer->GetGameObject().AddComponent<engine::Canvas>()->SetReferenceResolution({1080, 1920});
    popup_ = engine::Instantiate(*load.Value(), &layer->GetGameObject());
    ASSERT_NE(popup_, nullptr);
    // The comparer is looked up inside the instantiated template, not wired by hand, so this fails
    // if the shipped popup no longer carries one.
    comparer_ = popup_->GetGameObject().GetComponentInChildren<P_UnitComparer>(true);
    ASSERT_NE(comparer_, nullptr);
    outgoing_->name = "Leo";
    outgoing_->surname = "Out";
    incoming_->name = "Ian";
    incoming_->surname = "In";
  }

  P_SubstitutionPopup* popup_ = nullptr;
  P_UnitComparer* comparer_ = nullptr;
  std::shared_ptr<Unit> keeper_ = MakeUnit("K", "k", EUnitType::GOALKEEPER, 10, 10, 10);
  std::shared_ptr<Unit> outgoing_ = MakeUnit("OUT", "o", EUnitType::MIDFIELDER, 10, 10, 10);
  std::shared_ptr<Unit> incoming_ = MakeUnit("IN", "i", EUnitType::MIDFIELDER, 30, 30, 30);
};

TEST_F(ShippedSubstitutionPopupTest, ThePopupShowsTheLeavingUnitAgainstThePick) {
  // Both slots of this formation are filled, so the pick for slot 7 is a plain exchange of OUT for
  // IN.
  auto lineUp = std::make_shared<LineUp>(1, MakeFormation("F", Mask({0, 7})),
                                         Slots({{0, keeper_}, {7, outgoing_}}), true);
  auto params = std::make_shared<SubstitutionPopupParams>();
  params->PlayerLineup = lineUp;
  params->SelectedSlot = 7;
  params->OriginalUnit = outgoing_;
  params->Squad = {keeper_, outgoing_, incoming_};
  params->AllUnits = {keeper_, incoming_};
  popup_->Show(params);
  EXPECT_EQ(comparer_->_originalName->Text(), "Leo Out");
  // A card layout exists only if the container made a card from the shipped template, which the
  // label's text alone would not show.
  EXPECT_NE(comparer_->_originalContainer->GetUnitCardLayout(), nullptr);
  EXPECT_EQ(comparer_->_newName->Text(), "");

  popup_->OnUnitTapped(incoming_);
  EXPECT_EQ(comparer_->_newName->Text(), "Ian In");
  // Only the number is checked here. The better and worse colours depend on the shipped style and
  // are tested above with known ones.
  EXPECT_EQ(comparer_->_newAttack->_text->Text(), "30");
  EXPECT_NE(comparer_->_newContainer->GetUnitCardLayout(), nullptr);

  popup_->Close();
  // The containers are read two frames after Close, which leaves time for any clean-up that does
  // not finish within the call.
  engine_.RunFrames(2);
  EXPECT_FALSE(comparer_->_originalContainer->GetUnit()) << "a closed popup keeps no cards";
  EXPECT_FALSE(comparer_->_newContainer->GetUnit());
}

}  // namespace
}  // namespace zq
