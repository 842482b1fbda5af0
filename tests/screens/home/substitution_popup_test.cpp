// The substitution popup over a small line-up: OK only once a unit is picked, every pick and
// unpick changing the preview copy alone, an empty slot's pick cleared without a unit to put
// back, and the real line-up changed only by confirming.
#include "screens/home/p_substitution_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/game_object.h"
#include "platform/engine/test_engine.h"
#include "tests/match/engine/test_helpers.h"
#include "ui/navigation/uc_update_swipe_navigation.h"

namespace zq {
namespace {

using testing::MakeFormation;
using testing::MakeUnit;
using testing::Mask;
using testing::Slots;

class SubstitutionPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UC_UpdateSwipeNavigation::RegisterBuilder();
    engine::GameObject* object = engine_.CreateGameObject("SubstitutionPopup");
    object->AddComponent<engine::RectTransform>();
    popup_ = object->AddComponent<P_SubstitutionPopup>();
    lineUp_ = std::make_shared<LineUp>(1, MakeFormation("F", Mask({0, 7, 8})),
                                       Slots({{0, keeper_}, {7, outgoing_}}), true);
  }
  void TearDown() override {
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
  }
  void Open(int slot, const std::shared_ptr<Unit>& original) {
    auto params = std::make_shared<SubstitutionPopupParams>();
    params->PlayerLineup = lineUp_;
    params->SelectedSlot = slot;
    params->OriginalUnit = original;
    params->Squad = {keeper_, outgoing_, incoming_, other_};
    params->AllUnits = {keeper_, incoming_, other_};
    params->InvalidUnits = {keeper_};
    popup_->Show(params);
  }
  std::string At(const LineUp& lineUp, int slot) const {
    auto unit = lineUp.GetUnitAtPosition(slot);
    return unit ? unit->instanceId : "-";
  }

  engine::TestEngine engine_;
  P_SubstitutionPopup* popup_ = nullptr;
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
  EXPECT_EQ(At(*popup_->TemporaryLineUp(), 7), "OUT");
  EXPECT_EQ(At(*lineUp_, 7), "OUT");
}

TEST_F(SubstitutionPopupTest, AnEmptySlotsPickIsClearedWithoutAUnitToPutBack) {
  Open(8, nullptr);
  popup_->OnUnitTapped(incoming_);
  EXPECT_EQ(At(*popup_->TemporaryLineUp(), 8), "IN");
  popup_->OnUnitTapped(incoming_);
  EXPECT_FALSE(popup_->OkEnabled());
  EXPECT_EQ(At(*popup_->TemporaryLineUp(), 8), "-");
  // Confirming with nothing picked does nothing.
  popup_->DoSubstitution();
  EXPECT_EQ(At(*lineUp_, 8), "-");
}

}  // namespace
}  // namespace zq
