// The squad grid on its shipped row template: a list fills ceil(n / 4) rows, the last one's
// spare slots hidden and untappable; the squad counter reads "size/limit" in the normal colour
// up to the limit and in the worse colour above it, following the squad as it changes; the squad
// tab makes its grid when it first shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "backend/progression/ds_cache_user_progression.h"
#include "backend/squad/ds_cache_player_units.h"
#include "frame/locator/unique_instance_locator.h"
#include "match/engine/balancing/formulas_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/home/home_bindings.h"
#include "screens/home/p_squad.h"
#include "screens/home/p_squad_displayer.h"
#include "tests/match/engine/balancing_fixture.h"
#include "tests/match/engine/test_helpers.h"
#include "tests/ui/shipped_ui_fixture.h"

namespace zq {
namespace {

using zq::testing::MakeUnit;

// Builds a squad grid by hand around the shipped row template and feeds it in two ways: straight
// through DisplayUnits, or by raising OnSquadUpdated on the player-units cache, which drives the
// counter too. Set-up fills the balancing tables, the player's level and a squad of three before
// the grid is made, because the squad limit and the first contents come from them. The grid gets
// ready over several frames, so the tests wait for IsInitialized before they look at rows. The
// last test loads the real squad screen instead and follows its own grid from hidden to shown.
class SquadDisplayerTest : public zq::testing::ShippedUiFixture {
 protected:
  void SetUp() override {
    // Registered before the base set-up and before any bundle is loaded, so that the home
    // component types are known when a shipped template is built.
    RegisterHomeComponents();
    ShippedUiFixture::SetUp();
    // The tables must be in place before CalculateSquadLimit is called below.
    FormulasManager::SetTables(zq::testing::LoadBalancingFixture());
    for (const char* bundle : {"units", "libraries"}) {
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      // Waits only until the load is no longer pending. Whether it was fulfilled is not checked,
      // as the asset itself is not used.
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    Server::UserProgression progression;
    // The same level is passed to CalculateSquadLimit below; if the two differ, the counter's
    // expected limit is wrong.
    progression.level = 12;
    UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>()->UpdateProgression(progression);
    const std::vector<std::shared_ptr<Unit>> squad = Units(3);
    UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>()->Setup(&squad);
    limit_ = FormulasManager::CalculateSquadLimit(12);
    // A limit of at least 5 keeps limit_ - 1, the smallest squad but the empty one in the counter
    // test, at a full row of four or more.
    ASSERT_GT(limit_, 4);

    engine::GameObject* object = engine_.CreateGameObject("Squad");
    // Kept inactive until content and squadNumbers are assigned, so that the displayer first
    // becomes active with both references set.
    object->SetActive(false);
    object->AddComponent<engine::RectTransform>();
    displayer_ = object->AddComponent<P_SquadDisplayer>();
    engine::GameObject* content = engine_.CreateGameObject("Content", object);
    displayer_->content =
        engine::Ref<engine::RectTransform>(content->AddComponent<engine::RectTransform>());
    engine::GameObject* counter = engine_.CreateGameObject("Counter", object);
    counter->AddComponent<engine::RectTransform>();
    displayer_->squadNumbers = engine::Ref<engine::Label>(counter->AddComponent<engine::Label>());
    object->SetActive(true);

    SquadDisplayerSetupData data;
    data.SelectionMode = ESelectionTypeMode::SINGLE_SELECTION;
    displayer_->Setup(std::move(data));
    engine_.RunUntil([&] { return displayer_->IsInitialized(); }, 5.0);
    // RunUntil also returns when its five seconds are up, so the result has to be checked before a
    // test uses the grid.
    ASSERT_TRUE(displayer_->IsInitialized());
  }
  void TearDown() override {
    ShippedUiFixture::TearDown();
    // Cleared last, so that the tables outlast the UI that the base fixture takes down.
    FormulasManager::ClearTables();
  }
  // Gives units that differ in instance id, catalog id and stats: Units(3) makes U0, U1 and U2
  // with catalog ids 100 to 102 and stats of 10, 11 and 12. A count of 0 gives an empty squad.
  static std::vector<std::shared_ptr<Unit>> Units(int count) {
    std::vector<std::shared_ptr<Unit>> units;
    for (int i = 0; i < count; ++i) {
      units.push_back(MakeUnit("U" + std::to_string(i), std::to_string(100 + i),
                               EUnitType::MIDFIELDER, 10 + i, 10 + i, 10 + i));
    }
    return units;
  }

  P_SquadDisplayer* displayer_ = nullptr;
  int limit_ = 0;
};

TEST_F(SquadDisplayerTest, NineUnitsFillThreeRowsTheLastWithOneCardAndThreeHiddenSlots) {
  displayer_->DisplayUnits(Units(9), nullptr, false, false, nullptr);
  // ItemCount counts rows, not units: 9 is 4 + 4 + 1, so the row at index 2 holds one card.
  EXPECT_EQ(displayer_->ItemCount(), 3);
  P_SquadDisplayerRow* last = displayer_->RowAt(2);
  ASSERT_NE(last, nullptr);
  ASSERT_EQ(last->GetItemsPerRow(), 4);
  EXPECT_TRUE(last->GetContainerAt(0)->IsVisible());
  EXPECT_TRUE(last->GetContainerAt(0)->SlotUnit());
  for (int j = 1; j < 4; ++j) {
    SCOPED_TRACE(j);
    ASquadDisplayerCardContainer* slot = last->GetContainerAt(j);
    EXPECT_FALSE(slot->IsVisible());
    EXPECT_FALSE(slot->SlotUnit());
    ASSERT_TRUE(slot->canvasGroup);
    // Being invisible is not enough; the slot's canvas group must also refuse input, or an empty
    // place could still take a tap.
    EXPECT_FALSE(slot->canvasGroup->Interactable());
    EXPECT_FALSE(slot->canvasGroup->BlocksRaycasts());
  }
  // Eight fill two whole rows; none shows a third.
  displayer_->DisplayUnits(Units(8), nullptr, false, false, nullptr);
  // The same grid shrinks from three rows to two, so this also checks that the spare row is
  // dropped.
  EXPECT_EQ(displayer_->ItemCount(), 2);
  EXPECT_EQ(displayer_->RowAt(2), nullptr);
}

TEST_F(SquadDisplayerTest, TheCounterTurnsToTheWorseColourOnlyAboveTheLimit) {
  auto& squad = UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>()->OnSquadUpdated;
  struct Case {
    int size;
    bool worse;
  };
  // A squad exactly at the limit keeps the normal colour. The empty squad follows the one above
  // the limit, so it also checks that the colour goes back.
  const Case cases[] = {{limit_ - 1, false}, {limit_, false}, {limit_ + 1, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    squad.Raise(Units(c.size));
    EXPECT_EQ(displayer_->squadNumbers->Text(),
              std::to_string(c.size) + "/" + std::to_string(limit_));
    const engine::Color expected = c.worse ? displayer_->worseColor : displayer_->normalColor;
    const engine::Color shown = displayer_->squadNumbers->GetColor();
    // Only red, green and blue are compared; alpha is left out.
    EXPECT_EQ(shown.r, expected.r);
    EXPECT_EQ(shown.g, expected.g);
    EXPECT_EQ(shown.b, expected.b);
  }
}

// The squad tab makes its grid when it first shows, not at Home's start: its set-up reports at
// once, the hidden screen holds no rows, and the first show fills the grid with the squad.
TEST_F(SquadDisplayerTest, TheSquadTabMakesItsGridWhenItFirstShows) {
  for (const char* bundle : {"ui_shared", "ui", "home_scene"}) {
    auto& open = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
        bundle, "none", LoadingAssetType::Synchronous);
    engine_.RunUntil([&] { return open.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
  }
  auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_Squad>("home_scene", "Squad_Screen",
                                                                   LoadingAssetType::Synchronous);
  engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
  // The value is dereferenced below, so a failed load stops the test here with its error.
  ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
  engine::GameObject* layer = engine_.CreateGameObject("Layer");
  layer->AddComponent<engine::RectTransform>();
  P_Squad* screen = ObjectPool::Get<P_Squad>(*load.Value(), layer);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->squadDisplayer);
  P_SquadDisplayer* grid = screen->squadDisplayer.Get();

  int reported = 0;
  screen->Setup([&] { ++reported; });
  // Plays the start of a tab that is not in front: it is hidden without having been shown, and its
  // data arrives while it is hidden.
  screen->OnBeginHide();
  screen->OnEndHide();
  screen->OnDataLoaded();
  // Gives the grid a few frames in which it would start if the data alone could trigger it.
  engine_.RunFrames(3);
  EXPECT_EQ(reported, 1);
  EXPECT_FALSE(grid->IsInitialized()) << "nothing made while the tab stays hidden";
  EXPECT_EQ(grid->RowAt(0), nullptr);

  screen->OnBeginShow(0);
  engine_.RunUntil([&] { return grid->IsInitialized(); }, 5.0);
  screen->OnEndShow();
  ASSERT_TRUE(grid->IsInitialized());
  // The three units come from the cache filled in SetUp; they take slots 0 to 2 and leave slot 3
  // empty.
  EXPECT_EQ(grid->ItemCount(), 1) << "three units fill one row";
  ASSERT_NE(grid->RowAt(0), nullptr);
  EXPECT_TRUE(grid->RowAt(0)->GetContainerAt(2)->SlotUnit());
  EXPECT_FALSE(grid->RowAt(0)->GetContainerAt(3)->SlotUnit());
  EXPECT_EQ(reported, 1) << "the grid's own set-up is not a second report of the screen";

  // The squad changes while shown: the grid follows.
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>()->OnSquadUpdated.Raise(Units(5));
  // Five units need a second row: 4 + 1.
  EXPECT_EQ(grid->ItemCount(), 2);
}

}  // namespace
}  // namespace zq
