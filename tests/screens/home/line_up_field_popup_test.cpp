// The line-up field's substitution popup on the shipped templates with a UI manager: the popup a
// slot's tap opens is the one the field prepared (and parked) at its set-up, with its grid ready,
// and no second one is made for the tap or for a later set-up.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "backend/squad/ds_cache_player_formations.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "backend/squad/ds_cache_player_units.h"
#include "economy/claims/claimable.h"
#include "frame/locator/unique_instance_locator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "screens/home/home_bindings.h"
#include "screens/home/p_line_up.h"
#include "screens/home/p_line_up_field.h"
#include "screens/home/p_substitution_popup.h"
#include "tests/match/engine/test_helpers.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/manager/ui_layers_manager.h"
#include "ui/manager/ui_manager.h"
#include "ui/navigation/uc_update_swipe_navigation.h"
#include "ui/presenters/e_layers.h"

namespace zq {
namespace {

using testing::MakeFormation;
using testing::MakeUnit;
using testing::Mask;
using testing::Slots;

// Builds the editor from its shipped prefab over a three-unit squad, with a popup layer for the UI
// manager. Slot 7 is filled and slot 8 is open, so a tap can be tried on both kinds.
class LineUpFieldPopupTest : public testing::ShippedUiFixture {
 protected:
  void SetUp() override {
    RegisterHomeComponents();
    RegisterClaimComponents();
    ShippedUiFixture::SetUp();
    UC_UpdateSwipeNavigation::RegisterBuilder();
    ui_ = UIManager::Create();
    engine_.Step();
    engine::RectTransform* layer = engine::CreateUiObject("PopupLayer");
    layer->GetGameObject().AddComponent<engine::Canvas>()->SetReferenceResolution({1080, 1920});
    popups_ = engine::CreateUiObject("GenericPopups", &layer->GetGameObject());
    // Marks the transform as the generic popup layer; the layers manager is then given this setter
    // as its only layer.
    auto* setter = popups_->GetGameObject().AddComponent<UILayersSetter>();
    setter->layer = ELayers::GENERIC_POPUP;
    UiLayersManager::RegisterBuilder();
    UniqueInstanceLocator::GetRegisteredClass<IUiLayersManager>()->SetUiLayers({setter});
    for (const char* bundle : {"units", "libraries", "ui_shared", "ui", "ui_lineup"}) {
      // The asset name is a dummy, as the request is made to get the bundle open. The wait
      // therefore ends on any outcome, and success is not checked.
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    squad_ = {keeper_, first_, second_};
    // The cache is given the vector's address, so the squad is a member of the fixture and not a
    // local of this method.
    UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>()->Setup(&squad_);
    UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>()->SetFormations({formation_});
    // The keeper takes slot 0 and the first midfielder slot 7. The second midfielder belongs to
    // the squad but not to the line-up, and slot 8 of the formation has no unit.
    UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>()->Setup(
        {std::make_shared<LineUp>(0, formation_, Slots({{0, keeper_}, {7, first_}}), true)}, 0, {});
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_LineUpPrefabInstantiator>(
        "ui_lineup", "LineUpPrefabInstantiator", LoadingAssetType::Synchronous);
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    // This load's value is needed, unlike those of the bundles above. A fatal failure in SetUp
    // makes the test framework skip the test body, so no test runs on a null prefab.
    ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    prefab_ = load.Value();
    editor_ = ObjectPool::Get<P_LineUpPrefabInstantiator>(*prefab_, &layer->GetGameObject());
    ASSERT_NE(editor_, nullptr);
  }

  // Can be called again on the same editor. The ready count is not reset, so it reads 1 after the
  // first set-up and 2 after the second.
  void SetUpEditor() {
    editor_->Setup([this] { ++ready_; }, PowerNumbersConfig(true, true, true, true), false,
                   nullptr);
    engine_.RunFrames(5);
  }
  // Every substitution popup of the scene, parked ones included.
  std::vector<P_SubstitutionPopup*> Popups() const {
    return engine::Engine::Current()->FindObjectsOfType<P_SubstitutionPopup>(true);
  }

  // The mask opens slots 0, 7 and 8 only, the ones the line-up and the taps use.
  std::shared_ptr<Formation> formation_ = MakeFormation("F442", Mask({0, 7, 8}));
  std::shared_ptr<Unit> keeper_ = MakeUnit("K", "k", EUnitType::GOALKEEPER, 10, 10, 10);
  std::shared_ptr<Unit> first_ = MakeUnit("A", "a", EUnitType::MIDFIELDER, 10, 10, 10);
  std::shared_ptr<Unit> second_ = MakeUnit("B", "b", EUnitType::MIDFIELDER, 60, 60, 60);
  std::vector<std::shared_ptr<Unit>> squad_;
  UIManager* ui_ = nullptr;
  engine::RectTransform* popups_ = nullptr;
  std::shared_ptr<P_LineUpPrefabInstantiator> prefab_;
  P_LineUpPrefabInstantiator* editor_ = nullptr;
  int ready_ = 0;
};

TEST_F(LineUpFieldPopupTest, ASlotTapOpensThePopupPreparedAtSetUp) {
  SetUpEditor();
  ASSERT_EQ(ready_, 1) << "the field reports ready once its popup is prepared";
  P_LineUpField* field = editor_->PrefabHelper()->LineUpField();
  ASSERT_NE(field, nullptr);
  std::vector<P_SubstitutionPopup*> prepared = Popups();
  ASSERT_EQ(prepared.size(), 1u);
  P_SubstitutionPopup* popup = prepared.front();
  EXPECT_FALSE(popup->IsShown()) << "prepared, then parked until a tap";

  // Calls the field's handler directly, so no pointer input has to be simulated.
  field->OnSlotClicked(7);
  engine_.RunFrames(3);
  std::vector<P_SubstitutionPopup*> opened = Popups();
  ASSERT_EQ(opened.size(), 1u) << "the tap made a second popup";
  // The count alone would not do: a popup destroyed and replaced by another would also leave one.
  // The address shows it is the prepared one.
  EXPECT_EQ(opened.front(), popup);
  EXPECT_TRUE(popup->IsShown());
  // Fatal, because the next lines read through these parameters.
  ASSERT_NE(popup->Params(), nullptr);
  EXPECT_EQ(popup->Params()->SelectedSlot, 7);
  EXPECT_EQ(popup->Params()->OriginalUnit, first_);
  EXPECT_FALSE(popup->OkEnabled()) << "nothing picked yet";

  // Closed and set up again, the field keeps to the same popup.
  popup->Cancel();
  engine_.RunFrames(3);
  EXPECT_FALSE(popup->IsShown());
  SetUpEditor();
  EXPECT_EQ(ready_, 2);
  // The same popup must now take new parameters: the slot goes from 7 to 8 and the unit from the
  // first midfielder to none, so nothing of the earlier tap may remain.
  field->OnSlotClicked(8);
  engine_.RunFrames(3);
  opened = Popups();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.front(), popup);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(popup->Params()->SelectedSlot, 8);
  EXPECT_EQ(popup->Params()->OriginalUnit, nullptr) << "slot 8 is empty";
}

}  // namespace
}  // namespace zq
