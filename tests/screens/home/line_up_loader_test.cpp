// The line-up editor's loader on the shipped templates and the player's cached line-ups: a
// second Setup reuses the widgets it made, the shown line-up follows updates of its own line-up
// only, closing lets go of the line-up events, and the line-up tab makes its editor when it
// first shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "backend/squad/ds_cache_player_formations.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "backend/squad/ds_cache_player_units.h"
#include "economy/claims/claimable.h"
#include "frame/locator/unique_instance_locator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "screens/home/home_bindings.h"
#include "screens/home/p_line_up.h"
#include "screens/home/p_line_up_field.h"
#include "screens/home/p_line_up_widgets.h"
#include "tests/match/engine/test_helpers.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/navigation/uc_update_swipe_navigation.h"

namespace zq {
namespace {

using testing::MakeFormation;
using testing::MakeUnit;
using testing::Mask;
using testing::Slots;

class LineUpEditorLoaderTest : public testing::ShippedUiFixture {
 protected:
  void SetUp() override {
    // The home components first: the bundles read their templates when registered.
    RegisterHomeComponents();
    RegisterClaimComponents();
    ShippedUiFixture::SetUp();
    UC_UpdateSwipeNavigation::RegisterBuilder();
    for (const char* bundle :
         {"units", "libraries", "ui_shared", "ui", "ui_lineup", "home_scene"}) {
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    squad_ = {keeper_, first_, second_, third_};
    UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>()->Setup(&squad_);
    UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>()->SetFormations({formation_});
    lineUps_ = {
        std::make_shared<LineUp>(0, formation_, Slots({{0, keeper_}, {7, first_}}), true),
        std::make_shared<LineUp>(1, formation_, Slots({{0, keeper_}, {7, second_}}), false)};
    UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>()->Setup(lineUps_, 0, {});

    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_LineUpPrefabInstantiator>(
        "ui_lineup", "LineUpPrefabInstantiator", LoadingAssetType::Synchronous);
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    prefab_ = load.Value();
    layer_ = engine::CreateUiObject("Layer");
    layer_->GetGameObject().AddComponent<engine::Canvas>()->SetReferenceResolution({1080, 1920});
    editor_ = ObjectPool::Get<P_LineUpPrefabInstantiator>(*prefab_, &layer_->GetGameObject());
    ASSERT_NE(editor_, nullptr);
  }

  void SetUpEditor() {
    editor_->Setup([this] { ++ready_; }, PowerNumbersConfig(true, true, true, true), false,
                   nullptr);
    engine_.RunFrames(3);
  }
  std::string PowerText() const {
    P_LineUpPowerNumbers* numbers = editor_->PrefabHelper()->LineUpPowerNumbers();
    return numbers && numbers->teamPowerValueText ? numbers->teamPowerValueText->Text() : "";
  }

  std::shared_ptr<Formation> formation_ = MakeFormation("F442", Mask({0, 7, 8}));
  std::shared_ptr<Unit> keeper_ = MakeUnit("K", "k", EUnitType::GOALKEEPER, 10, 10, 10);
  std::shared_ptr<Unit> first_ = MakeUnit("A", "a", EUnitType::MIDFIELDER, 10, 10, 10);
  std::shared_ptr<Unit> second_ = MakeUnit("B", "b", EUnitType::MIDFIELDER, 60, 60, 60);
  std::shared_ptr<Unit> third_ = MakeUnit("C", "c", EUnitType::MIDFIELDER, 90, 90, 90);
  std::vector<std::shared_ptr<Unit>> squad_;
  std::vector<std::shared_ptr<LineUp>> lineUps_;
  std::shared_ptr<P_LineUpPrefabInstantiator> prefab_;
  engine::RectTransform* layer_ = nullptr;
  P_LineUpPrefabInstantiator* editor_ = nullptr;
  int ready_ = 0;
};

TEST_F(LineUpEditorLoaderTest, ASecondSetupReusesTheWidgetsItMade) {
  SetUpEditor();
  ASSERT_EQ(ready_, 1);
  ASSERT_TRUE(editor_->PrefabHelper());
  const int loaded = editor_->PrefabHelper()->LoadedTemplates();
  EXPECT_EQ(loaded, 5);
  P_LineUpField* field = editor_->PrefabHelper()->LineUpField();
  P_LineUpPowerNumbers* numbers = editor_->PrefabHelper()->LineUpPowerNumbers();
  ASSERT_NE(field, nullptr);
  ASSERT_NE(numbers, nullptr);
  EXPECT_TRUE(editor_->Subscribed());

  editor_->OnClose();
  EXPECT_FALSE(editor_->Subscribed()) << "closing lets go of the line-up events";
  SetUpEditor();
  EXPECT_EQ(ready_, 2) << "the host hears once per Setup";
  EXPECT_EQ(editor_->PrefabHelper()->LoadedTemplates(), loaded) << "nothing loaded again";
  EXPECT_EQ(editor_->PrefabHelper()->LineUpField(), field);
  EXPECT_EQ(editor_->PrefabHelper()->LineUpPowerNumbers(), numbers);
  EXPECT_TRUE(editor_->Subscribed());
  ASSERT_TRUE(editor_->CurrentLineUp());
  EXPECT_EQ(editor_->CurrentLineUp()->id(), 0);
}

TEST_F(LineUpEditorLoaderTest, OnlyUpdatesOfTheShownLineUpChangeWhatItShows) {
  SetUpEditor();
  ASSERT_EQ(ready_, 1);
  const std::string shown = PowerText();
  ASSERT_FALSE(shown.empty());
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>();

  // The other line-up gets a strong unit: the shown numbers stay.
  auto other = std::make_shared<LineUp>(1, formation_, Slots({{0, keeper_}, {7, third_}}), false);
  ASSERT_TRUE(cache->UpdateLineUp(other).IsSuccess());
  EXPECT_EQ(PowerText(), shown);
  EXPECT_EQ(editor_->CurrentLineUp()->id(), 0);

  // The shown line-up gets it: the numbers follow.
  auto mine = std::make_shared<LineUp>(0, formation_, Slots({{0, keeper_}, {7, third_}}), true);
  ASSERT_TRUE(cache->UpdateLineUp(mine).IsSuccess());
  EXPECT_NE(PowerText(), shown);
  EXPECT_EQ(editor_->CurrentLineUp(), mine);

  // Closed, the editor no longer follows.
  const std::string after = PowerText();
  editor_->OnClose();
  ASSERT_TRUE(cache->UpdateLineUp(lineUps_[0]).IsSuccess());
  EXPECT_EQ(PowerText(), after);
}

// The line-up tab makes its editor when it first shows, not at Home's start: its set-up reports
// at once and only once, the hidden screen holds no widgets, and the first show opens the editor
// on the active line-up, as a set-up at Home's start did. A later show, and a later visit of
// Home, reuse the widgets.
TEST_F(LineUpEditorLoaderTest, TheLineUpTabMakesItsEditorWhenItFirstShows) {
  auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_LineUp>("home_scene", "LineUp_Screen",
                                                                    LoadingAssetType::Synchronous);
  engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
  ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
  P_LineUp* screen = ObjectPool::Get<P_LineUp>(*load.Value(), &layer_->GetGameObject());
  ASSERT_NE(screen, nullptr);

  int reported = 0;
  // As Home's strip sets up a screen that does not show first.
  screen->Setup([&] { ++reported; });
  screen->OnBeginHide();
  screen->OnEndHide();
  screen->OnDataLoaded();
  engine_.RunFrames(3);
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(screen->Editor(), nullptr) << "nothing made while the tab stays hidden";

  screen->OnBeginShow(0);
  engine_.RunFrames(3);
  screen->OnEndShow();
  P_LineUpPrefabInstantiator* editor = screen->Editor();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->PrefabHelper());
  EXPECT_EQ(editor->PrefabHelper()->LoadedTemplates(), 5);
  ASSERT_NE(editor->PrefabHelper()->LineUpField(), nullptr);
  EXPECT_TRUE(editor->Subscribed());
  ASSERT_TRUE(editor->CurrentLineUp());
  EXPECT_EQ(editor->CurrentLineUp()->id(), 0);
  EXPECT_EQ(reported, 1) << "the editor's own set-up is not a second report of the screen";

  // Hidden and shown again: the same editor, nothing loaded again.
  screen->OnBeginHide();
  screen->OnBeginShow(0);
  EXPECT_EQ(screen->Editor(), editor);
  EXPECT_EQ(editor->PrefabHelper()->LoadedTemplates(), 5);

  // Leaving Home and coming back: the editor is set up again at the next show.
  screen->OnSceneExit();
  EXPECT_FALSE(editor->Subscribed());
  screen->Setup([&] { ++reported; });
  screen->OnBeginHide();
  screen->OnEndHide();
  screen->OnDataLoaded();
  engine_.RunFrames(3);
  EXPECT_EQ(reported, 2);
  EXPECT_FALSE(editor->Subscribed());
  screen->OnBeginShow(0);
  engine_.RunFrames(3);
  EXPECT_EQ(screen->Editor(), editor);
  EXPECT_TRUE(editor->Subscribed());
  EXPECT_EQ(editor->PrefabHelper()->LoadedTemplates(), 5);
  ASSERT_TRUE(editor->CurrentLineUp());
  EXPECT_EQ(editor->CurrentLineUp()->id(), 0);
  EXPECT_EQ(reported, 2);
}

}  // namespace
}  // namespace zq
