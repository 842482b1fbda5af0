// The substitution popup over a small line-up: OK only once a unit is picked, every pick and
// unpick changing the preview copy alone, an empty slot's pick cleared without a unit to put
// back, and the real line-up changed only by confirming.
#include "screens/home/p_substitution_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/assets/uc_load_asset.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/game_object.h"
#include "platform/engine/test_engine.h"
#include "screens/home/home_bindings.h"
#include "tests/match/engine/test_helpers.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/manager/general_utils.h"
#include "ui/navigation/uc_update_swipe_navigation.h"

namespace zq {
namespace {

using testing::MakeFormation;
using testing::MakeUnit;
using testing::Mask;
using testing::Slots;

// Records what the popup tells its comparer, as "original OUT", "original OUT override",
// "new IN", "new -", "clear".
class RecordingComparer final : public engine::Component, public ISubstitutionUnitComparer {
 public:
  static void DescribeFields(engine::FieldList<RecordingComparer>&) {}
  // The call lists compared as a whole hold no "setup" entry, so they would fail if the popup set
  // its comparer up again before the first message.
  void Setup() override { calls.push_back("setup"); }
  void SetOriginalUnit(const std::shared_ptr<Unit>& unit, const std::shared_ptr<LeagueEntity>&,
                       bool overrideLeagueRequirements) override {
    // A null unit is written as "-", so opening on an empty slot gives "original -". The suffix
    // appears only when the flag is true, and the league passed along is not recorded.
    calls.push_back("original " + (unit ? unit->instanceId : std::string("-")) +
                    (overrideLeagueRequirements ? " override" : ""));
  }
  void SetNewUnit(const std::shared_ptr<Unit>& unit,
                  const std::shared_ptr<LeagueEntity>&) override {
    calls.push_back("new " + (unit ? unit->instanceId : std::string("-")));
    // The pointer is kept beside the text because two copies of one unit share an id. Only the
    // pointer can tell the squad's card from the line-up's copy.
    newUnit = unit;
  }
  void ClearUnits() override { calls.push_back("clear"); }
  std::vector<std::string> calls;
  std::shared_ptr<Unit> newUnit;
};

// A popup built by hand, with no grid and no card template. Picks go straight to OnUnitTapped, and
// the recorder stands where the visible comparer would be.
class SubstitutionPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UC_UpdateSwipeNavigation::RegisterBuilder();
    engine::GameObject* object = engine_.CreateGameObject("SubstitutionPopup");
    object->AddComponent<engine::RectTransform>();
    popup_ = object->AddComponent<P_SubstitutionPopup>();
    comparer_ = object->AddComponent<RecordingComparer>();
    // The comparer is wired by hand, before any Show, so the very first message of an opening is
    // already recorded.
    popup_->_unitComparer = comparer_;
    // The formation has slots 0, 7 and 8 but units only for 0 and 7. Slot 8 is therefore a valid
    // position with nobody on it, which the empty-slot tests open.
    lineUp_ = std::make_shared<LineUp>(1, MakeFormation("F", Mask({0, 7, 8})),
                                       Slots({{0, keeper_}, {7, outgoing_}}), true);
  }
  // The match flag sits in pooled state reached statically, not in the fixture, so a test that
  // raises it could affect the next one. It is lowered before the pool is cleared.
  void TearDown() override {
    ObjectPool::Get<R_GameState>()->SetIsPlayingMatch(false);
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
  }
  // Fills the parameters as for a real opening. The original may be null, which stands for an
  // empty slot, and lineUp_ is handed over as the shared object itself, so a confirmed change
  // would show in it.
  void Open(int slot, const std::shared_ptr<Unit>& original) {
    auto params = std::make_shared<SubstitutionPopupParams>();
    params->PlayerLineup = lineUp_;
    params->SelectedSlot = slot;
    params->OriginalUnit = original;
    params->Squad = {keeper_, outgoing_, incoming_, other_};
    // The outgoing unit is in the squad but not among the units offered. A pick must be found in
    // the squad, as the stranger test shows.
    params->AllUnits = {keeper_, incoming_, other_};
    params->InvalidUnits = {keeper_};
    popup_->Show(params);
  }
  // Gives "-" for an empty position, so an empty slot can be compared as plainly as an id.
  std::string At(const LineUp& lineUp, int slot) const {
    auto unit = lineUp.GetUnitAtPosition(slot);
    return unit ? unit->instanceId : "-";
  }

  engine::TestEngine engine_;
  P_SubstitutionPopup* popup_ = nullptr;
  RecordingComparer* comparer_ = nullptr;
  std::shared_ptr<Unit> keeper_ = MakeUnit("K", "k", EUnitType::GOALKEEPER, 10, 10, 10);
  std::shared_ptr<Unit> outgoing_ = MakeUnit("OUT", "o", EUnitType::MIDFIELDER, 10, 10, 10);
  std::shared_ptr<Unit> incoming_ = MakeUnit("IN", "i", EUnitType::MIDFIELDER, 30, 30, 30);
  std::shared_ptr<Unit> other_ = MakeUnit("OTHER", "x", EUnitType::MIDFIELDER, 5, 5, 5);
  std::shared_ptr<LineUp> lineUp_;
};

TEST_F(SubstitutionPopupTest, APickChangesOnlyThePreviewAndUnpickingPutsTheOutgoingUnitBack) {
  Open(7, outgoing_);
  EXPECT_FALSE(popup_->OkEnabled());
  popup_->OnUnitTapped(incoming_);
  EXPECT_TRUE(popup_->OkEnabled());
  EXPECT_EQ(At(*popup_->TemporaryLineUp(), 7), "IN");
  EXPECT_EQ(At(*lineUp_, 7), "OUT");  // the real line-up waits for OK
  ASSERT_TRUE(popup_->SelectedUnit());
  EXPECT_EQ(popup_->SelectedUnit()->instanceId, "IN");

  popup_->OnUnitTapped(other_);  // another pick replaces the first
  EXPECT_EQ(At(*popup_->TemporaryLineUp(), 7), "OTHER");

  popup_->OnUnitTapped(other_);  // the same card again clears the pick
  EXPECT_FALSE(popup_->OkEnabled());
  EXPECT_FALSE(popup_->SelectedUnit());
  // Clearing the second pick brings back OUT, not IN: the preview returns to the unit the popup
  // was opened with, not to the previous pick.
  EXPECT_EQ(At(*popup_->TemporaryLineUp(), 7), "OUT");
  EXPECT_EQ(At(*lineUp_, 7), "OUT");
}

TEST_F(SubstitutionPopupTest, AnEmptySlotsPickIsClearedWithoutAUnitToPutBack) {
  Open(8, nullptr);
  popup_->OnUnitTapped(incoming_);
  EXPECT_EQ(At(*popup_->TemporaryLineUp(), 8), "IN");
  popup_->OnUnitTapped(incoming_);
  EXPECT_FALSE(popup_->OkEnabled());
  // There is no original to restore, so the preview's slot must become empty again. A leftover
  // "IN" here would mean that the pick outlived its clearing.
  EXPECT_EQ(At(*popup_->TemporaryLineUp(), 8), "-");
  // Confirming with nothing picked does nothing.
  popup_->DoSubstitution();
  EXPECT_EQ(At(*lineUp_, 8), "-");
}

TEST_F(SubstitutionPopupTest, InAMatchAnEmptySlotTakesNoUnit) {
  // The side keeps its number of units in a match: a pick on an empty slot changes nothing.
  // (No line-up store is set up here: a store attempted would fail to the fatal handler.)
  ObjectPool::Get<R_GameState>()->SetIsPlayingMatch(true);
  int fatal = 0;
  // The handler captures a local counter by reference, so it has to be removed before the test
  // returns. Otherwise a later restart event would write to a dead variable.
  base::EventHandle restarts = GeneralUtils::OnRestart.Add([&] { ++fatal; });
  Open(8, nullptr);
  popup_->OnUnitTapped(incoming_);
  // The pick itself is accepted and enables OK even in a match. The refusal comes from
  // DoSubstitution, which is why the test has to go on and confirm.
  ASSERT_TRUE(popup_->OkEnabled());
  popup_->DoSubstitution();
  // Frames are run before the count is read, so that a failure reported after the call would still
  // be counted.
  engine_.RunFrames(2);
  GeneralUtils::OnRestart.Remove(restarts);
  EXPECT_EQ(fatal, 0) << "no store was attempted";
  EXPECT_EQ(At(*lineUp_, 8), "-");
  EXPECT_EQ(At(*lineUp_, 7), "OUT");
}

TEST_F(SubstitutionPopupTest, TheComparerShowsTheLeavingUnitAgainstEachPick) {
  Open(7, outgoing_);
  popup_->OnUnitTapped(incoming_);
  ASSERT_TRUE(comparer_->newUnit);
  // Compares pointers, not ids, so an equal copy of the unit would fail.
  EXPECT_EQ(comparer_->newUnit, incoming_) << "the squad's own card, not the line-up's copy";
  popup_->OnUnitTapped(incoming_);  // unpicked: the leaving unit alone again
  // The whole list is compared, which also rules out extra messages: unpicking sends a null new
  // unit and neither repeats the original nor calls ClearUnits.
  EXPECT_EQ(comparer_->calls, (std::vector<std::string>{"original OUT", "new IN", "new -"}));
}

TEST_F(SubstitutionPopupTest, ClearingAPickOnAnEmptySlotClearsTheComparersNewUnit) {
  Open(8, nullptr);
  popup_->OnUnitTapped(incoming_);
  popup_->OnUnitTapped(incoming_);
  // With no original the sequence has the same shape as for a filled slot. The unpick is reported
  // as "new -", not as "clear".
  EXPECT_EQ(comparer_->calls, (std::vector<std::string>{"original -", "new IN", "new -"}));
  EXPECT_FALSE(comparer_->newUnit);
}

TEST_F(SubstitutionPopupTest, InAMatchTheOutgoingUnitOfTheShownLineUpOverridesTheLeague) {
  // The flag must be up before Open, because the override is passed along with the original unit
  // while the popup is being shown.
  ObjectPool::Get<R_GameState>()->SetIsPlayingMatch(true);
  Open(7, outgoing_);
  ASSERT_FALSE(comparer_->calls.empty());
  EXPECT_EQ(comparer_->calls.front(), "original OUT override");
  // An outgoing unit the line-up does not hold gets no override.
  comparer_->calls.clear();
  // OTHER belongs to the squad but fills neither slot 0 nor slot 7. The match flag is still up, so
  // the missing override comes from the line-up alone.
  Open(8, other_);
  ASSERT_FALSE(comparer_->calls.empty());
  EXPECT_EQ(comparer_->calls.front(), "original OTHER");
}

TEST_F(SubstitutionPopupTest, APickTheSquadLacksGoesToTheFatalHandlerAndChangesNothing) {
  int fatal = 0;
  base::EventHandle restarts = GeneralUtils::OnRestart.Add([&] { ++fatal; });
  Open(7, outgoing_);
  // This unit is in neither the squad nor the offered units, so the popup cannot find a squad card
  // for it.
  auto stranger = MakeUnit("STRANGER", "s", EUnitType::MIDFIELDER, 50, 50, 50);
  popup_->OnUnitTapped(stranger);
  engine_.RunFrames(2);
  GeneralUtils::OnRestart.Remove(restarts);
  EXPECT_EQ(fatal, 1);
  EXPECT_FALSE(popup_->OkEnabled());
  EXPECT_EQ(At(*popup_->TemporaryLineUp(), 7), "OUT");
  // The failed pick stops before the comparer hears of it, so no "new STRANGER" follows the
  // opening message.
  EXPECT_EQ(comparer_->calls, (std::vector<std::string>{"original OUT"}));
}

TEST_F(SubstitutionPopupTest, PreparedWithoutUnitsItStaysInvisibleAndReportsReadyAFrameLater) {
  popup_->Show(std::make_shared<SubstitutionPopupParams>());
  // This fixture assigns no canvas group, so both a missing group and one with zero alpha count as
  // invisible.
  ASSERT_TRUE(popup_->_canvasGroup == nullptr || popup_->_canvasGroup->Alpha() == 0);
  EXPECT_TRUE(popup_->Cards().empty());
  int ready = 0;
  P_SubstitutionPopup* reported = nullptr;
  popup_->Setup([&](P_SubstitutionPopup* popup) {
    ++ready;
    reported = popup;
  });
  EXPECT_EQ(ready, 0) << "the grid reports on the next frame";
  engine_.RunFrames(1);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(reported, popup_);
  engine_.RunFrames(3);
  // Three more frames must not report again: the callback fires once for one Setup, not on each
  // frame.
  EXPECT_EQ(ready, 1);
}

// The same popup with the shipped card template, so that its grid has cards.
class SubstitutionPopupGridTest : public testing::ShippedUiFixture {
 protected:
  void SetUp() override {
    // The components are registered before the shipped bundles are set up, because the bundles'
    // templates need these types to be known when they are read.
    RegisterHomeComponents();
    ShippedUiFixture::SetUp();
    UC_UpdateSwipeNavigation::RegisterBuilder();
    for (const char* bundle : {"units", "libraries", "ui_shared", "ui"}) {
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      // Waits only until the request is no longer pending. The result is not checked, since asking
      // for "none" serves to get the bundle opened, not to obtain an asset.
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    engine::GameObject* object = engine_.CreateGameObject("SubstitutionPopup");
    object->AddComponent<engine::RectTransform>();
    popup_ = object->AddComponent<P_SubstitutionPopup>();
    engine::GameObject* grid = engine::CreateGameObject("Grid", object);
    popup_->_grid = grid->AddComponent<engine::RectTransform>();
    lineUp_ = std::make_shared<LineUp>(1, MakeFormation("F", Mask({0, 7, 8})),
                                       Slots({{0, keeper_}, {7, outgoing_}}), true);
  }
  void Open(int slot, const std::shared_ptr<Unit>& original) {
    auto params = std::make_shared<SubstitutionPopupParams>();
    params->PlayerLineup = lineUp_;
    params->SelectedSlot = slot;
    params->OriginalUnit = original;
    params->Squad = {keeper_, outgoing_, incoming_, other_};
    // The offered units are in neither power order: by power, K is 90, OTHER 5 and IN 30. The grid
    // can match the expected lists only by sorting.
    params->AllUnits = {keeper_, other_, incoming_};
    params->InvalidUnits = {keeper_};
    popup_->Show(params);
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> ids;
    for (P_SubstitutionCardContainer* card : popup_->Cards()) {
      // A card without a unit gives "?", so it fails the comparison visibly instead of being
      // skipped.
      ids.push_back(card->ShownUnit() ? card->ShownUnit()->instanceId : "?");
    }
    return ids;
  }

  P_SubstitutionPopup* popup_ = nullptr;
  std::shared_ptr<Unit> keeper_ = MakeUnit("K", "k", EUnitType::GOALKEEPER, 90, 90, 90);
  std::shared_ptr<Unit> outgoing_ = MakeUnit("OUT", "o", EUnitType::MIDFIELDER, 10, 10, 10);
  std::shared_ptr<Unit> incoming_ = MakeUnit("IN", "i", EUnitType::MIDFIELDER, 30, 30, 30);
  std::shared_ptr<Unit> other_ = MakeUnit("OTHER", "x", EUnitType::MIDFIELDER, 5, 5, 5);
  std::shared_ptr<LineUp> lineUp_;
};

TEST_F(SubstitutionPopupGridTest, TheOrderButtonSortsTheGridByPowerBothWaysWithTheBarredCardsLast) {
  Open(7, outgoing_);
  // The keeper, the strongest, is barred: last whatever the order.
  EXPECT_EQ(popup_->CurrentOrder(), EOrderType::POWER_DESCENDING);
  // By power alone the order would be K 90, IN 30, OTHER 5. K moves behind both because it is
  // barred, so this is the check that proves the rule; ascending order would put K last anyway.
  EXPECT_EQ(Order(), (std::vector<std::string>{"IN", "OTHER", "K"}));
  popup_->OnUnitTapped(other_);
  popup_->ChangeUnitsOrder();
  EXPECT_EQ(popup_->CurrentOrder(), EOrderType::POWER_ASCENDING);
  EXPECT_EQ(Order(), (std::vector<std::string>{"OTHER", "IN", "K"}));
  // The pick survives the new order and stays the one confirmed.
  EXPECT_TRUE(popup_->OkEnabled());
  ASSERT_TRUE(popup_->SelectedUnit());
  EXPECT_EQ(popup_->SelectedUnit()->instanceId, "OTHER");
  popup_->ChangeUnitsOrder();
  // A second press returns to the descending order, so the button switches between two states.
  EXPECT_EQ(Order(), (std::vector<std::string>{"IN", "OTHER", "K"}));
}

}  // namespace
}  // namespace zq
