// The card, squad, formation-list, formation, line-up, deep-link and UI-configuration builders:
// each family with its defaults and with an override, read back through the game's own types.
#include <gtest/gtest.h>

#include <set>

#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"
#include "records/record.h"
#include "tooling/builders/common_button_stub.h"
#include "tooling/builders/gameplay_test_factory.h"
#include "tooling/builders/navigation_factory.h"
#include "tooling/builders/ui_utils_factory.h"
#include "tooling/builders/units_creator.h"

namespace zq {
namespace {

// Counts the usable positions of a mask, so "0110" gives 2. The tests derive their expected number
// of cards from it and need no hand-counted figure when a mask changes.
int Used(const std::string& positions) {
  int count = 0;
  for (char c : positions) count += c == '1' ? 1 : 0;
  return count;
}

// Covers a card with no arguments, a card with all of them, and the random form, whose results can
// be checked only by their range.
TEST(GameplayBuildersTest, UnitsWithTheirDefaultsOverridesAndRandomRanges) {
  Unit plain = GameplayTestFactory::Unit();
  EXPECT_EQ(plain.instanceId, "");
  EXPECT_EQ(plain.id, "");
  EXPECT_EQ(plain.itemType, Item::EItemType::Unit);
  EXPECT_EQ(plain.level, 1);
  EXPECT_EQ(plain.star, 1);
  EXPECT_EQ(plain.xp, 0);
  EXPECT_EQ(plain.frame, Rarity::BRONZE);
  EXPECT_EQ(plain.metal, Rarity::BRONZE);
  EXPECT_EQ(plain.BATK, 0.f);

  // The frame comes before the metal in the arguments. The two differ here, silver and gold, so a
  // swap would be noticed.
  Unit silver = GameplayTestFactory::Unit("7", Server::EMetalType::SILVER, Server::EMetalType::GOLD,
                                          12, 2, Server::EUnitType::FORWARD)
                    .WithXp(5);
  EXPECT_EQ(silver.id, "7");
  EXPECT_EQ(silver.frame, Rarity::SILVER);
  EXPECT_EQ(silver.metal, Rarity::GOLD);
  EXPECT_EQ(silver.level, 12);
  EXPECT_EQ(silver.star, 2);
  EXPECT_EQ(silver.xp, 5);
  EXPECT_EQ(silver.unitType, Server::EUnitType::FORWARD);

  // One draw could fall inside the limits by luck, so fifty are made.
  for (int i = 0; i < 50; ++i) {
    Unit random = GameplayTestFactory::Unit().WithId("r").Random();
    EXPECT_GE(random.star, 1);
    EXPECT_LE(random.star, 4);
    EXPECT_GE(random.level, 1);
    // The highest level depends on the stars drawn: 1 star allows levels 1 to 9, 4 stars allow 1
    // to 39.
    EXPECT_LE(random.level, random.star * 10 - 1);
    // The random form draws only from bronze and silver, although gold exists.
    EXPECT_TRUE(random.metal == Rarity::BRONZE || random.metal == Rarity::SILVER);
    EXPECT_TRUE(random.frame == Rarity::BRONZE || random.frame == Rarity::SILVER);
    EXPECT_GE(random.GPASS, 0.f);
    EXPECT_LT(random.GPASS, 2.f);
  }
}

// The builder makes its ids at the first Build() and keeps them, so the order of setter and build
// calls matters.
TEST(GameplayBuildersTest, SquadsMakeTheirIdsOnceAndTakeGivenOnes) {
  SquadBuilder squad = GameplayTestFactory::Squad();
  // No size was given, so the default of 200 applies and the ids run from "0" to "199".
  LineUp::Units all = squad.Build();
  ASSERT_EQ(all.size(), 200u);
  EXPECT_EQ(all.front()->id, "0");
  EXPECT_EQ(all.back()->id, "199");
  // Built again: the same ids, new cards.
  LineUp::Units again = squad.WithSize(3).Build();
  // Asking for 3 cards after the first build has no effect, because the ids already exist and
  // decide the number of cards.
  ASSERT_EQ(again.size(), 200u);
  // Both lists are still alive, so two different cards cannot share an address and the comparison
  // is sound.
  EXPECT_NE(again.front().get(), all.front().get());

  // A size of 0 set before the first build is respected and does not fall back to 200.
  EXPECT_TRUE(GameplayTestFactory::Squad().WithSize(0).Build().empty());
  // Given ids also set the size: two ids, two cards.
  LineUp::Units named = GameplayTestFactory::Squad().WithIds({"a", "b"});
  ASSERT_EQ(named.size(), 2u);
  EXPECT_EQ(named[1]->id, "b");
}

TEST(GameplayBuildersTest, AFormationListHasOneEntryPerPositionAndFillsWithDefaults) {
  // The mask has 24 positions, 11 of them marked 1. The list keeps all 24 entries and puts null in
  // the unused ones, so an index in the list is also a position on the pitch.
  const std::string mask = "101110001001010101010010";
  LineUp::Units list = GameplayTestFactory::UnitFormationList();
  ASSERT_EQ(list.size(), mask.size());
  int used = 0;
  for (size_t i = 0; i < mask.size(); ++i) {
    EXPECT_EQ(list[i] != nullptr, mask[i] == '1') << i;
    if (list[i]) {
      // Ids count the used positions only. Position 0 holds card "0", position 1 is empty, and
      // position 2 holds card "1".
      EXPECT_EQ(list[i]->id, std::to_string(used++));
    }
  }
  EXPECT_EQ(used, Used(mask));

  // Fewer given cards than used positions: the given ones first, under the next ids.
  LineUp::Units given = {GameplayTestFactory::Unit().WithLevel(9).BuildShared()};
  // Position 1 gets the given card, recognisable by its level 9, under the id "x". The given cards
  // are then used up, so position 2 gets a default card of level 1 under "y".
  LineUp::Units mixed = GameplayTestFactory::UnitFormationList()
                            .WithFormation("0110")
                            .WithIds({"x", "y"})
                            .FromUnits(given);
  ASSERT_EQ(mixed.size(), 4u);
  EXPECT_EQ(mixed[0], nullptr);
  EXPECT_EQ(mixed[1]->id, "x");
  EXPECT_EQ(mixed[1]->level, 9);
  EXPECT_EQ(mixed[2]->id, "y");
  EXPECT_EQ(mixed[2]->level, 1);
  EXPECT_EQ(mixed[3], nullptr);
  EXPECT_EQ(given[0]->id, "");  // the given card is not changed
}

// Follows the data from the catalog record through the formation to the line-up, first with
// defaults and then with a formation of its own.
TEST(GameplayBuildersTest, FormationsAndLineUpsReadTheirCatalogRecord) {
  FormationBuilder builder = GameplayTestFactory::Formation();
  // The catalog record survives the game's reader.
  Server::Result<Server::CatalogFormationCustomData> read =
      Server::ParseJsonText<Server::CatalogFormationCustomData>(
          Server::ToJsonText(builder.CustomData()));
  // The parse result must hold a value before its synergies are read; the message shows the
  // parser's error otherwise.
  ASSERT_TRUE(read) << read.Error().ToString();
  ASSERT_EQ(read->synergies.size(), 1u);
  // The balancing data is itself JSON kept as a string, so its quotes have to survive being
  // escaped on writing and restored on reading.
  EXPECT_EQ(read->synergies[0].condition.balancingData, R"({"position":18,"metal":2,"stars":1})");

  std::shared_ptr<Formation> formation = builder.Build();
  EXPECT_EQ(formation->id, "id");
  EXPECT_EQ(formation->positions, "111011001001000100100101");
  EXPECT_EQ(formation->validPositionIndexes().size(),
            static_cast<size_t>(Used("111011001001000100100101")));
  // Checks the size first, since the next line reads the first synergy.
  ASSERT_EQ(formation->synergies().size(), 1u);
  EXPECT_TRUE(formation->synergies()[0].IsValid());
  EXPECT_TRUE(formation->slotsOffset.empty());

  std::shared_ptr<Formation> other =
      GameplayTestFactory::Formation().WithId("f2").WithPositions("110000000000000000000001");
  // The valid indexes are the places of the ones in the mask, in ascending order: 0, 1 and 23.
  EXPECT_EQ(other->validPositionIndexes(), (std::vector<int>{0, 1, 23}));

  // A line-up built without a formation or cards fills in both itself, and the result passes the
  // game's own validity check.
  std::shared_ptr<LineUp> lineUp = GameplayTestFactory::LineUp();
  EXPECT_EQ(lineUp->id(), 0);
  EXPECT_FALSE(lineUp->ValidityError().has_value());
  EXPECT_FALSE(lineUp->IsCopyFormationToCreateLeagueLineUp());
  // Every usable slot of the default formation holds a card.
  int held = 0;
  for (const auto& unit : lineUp->GetUnits()) held += unit ? 1 : 0;
  // The default formation has 11 usable positions, so 11 cards are expected.
  EXPECT_EQ(held, Used("111011001001000100100101"));

  // The cards are laid out with the same mask as the formation, which puts each card at a position
  // that the formation uses.
  LineUp::Units units =
      GameplayTestFactory::UnitFormationList().WithFormation(other->positions).Build();
  std::shared_ptr<LineUp> three =
      GameplayTestFactory::LineUp().WithId(4).WithFormation(other).WithUnits(units);
  EXPECT_EQ(three->id(), 4);
  // The line-up holds the very formation it was given, not a copy of it.
  EXPECT_EQ(three->formation().get(), other.get());
  // Position 23 is marked in the mask and position 2 is not, so only the first of them has a card.
  EXPECT_NE(three->GetUnitAtPosition(23), nullptr);
  EXPECT_EQ(three->GetUnitAtPosition(2), nullptr);
}

// Each key spells out its card as id, frame, metal, level, stars and position joined by
// underscores. The test rebuilds that text from the card and compares it with the key, so a card
// and its key cannot drift apart.
TEST(GameplayBuildersTest, TheSixteenSampleUnitsMatchTheirKeys) {
  UnitsCreator creator;
  ASSERT_EQ(UnitsCreator::Keys().size(), 16u);
  // A set drops repeated keys, so its size falls below 16 if two are equal.
  std::set<std::string> distinct(UnitsCreator::Keys().begin(), UnitsCreator::Keys().end());
  EXPECT_EQ(distinct.size(), 16u);
  EXPECT_EQ(creator.GetAllUnits().size(), 16u);
  for (const std::string& key : UnitsCreator::Keys()) {
    SCOPED_TRACE(key);
    std::shared_ptr<Unit> unit = creator.GetUnit(key);
    // The keys write bronze one way for the metal and another way for the frame. Both spellings
    // are needed here, or the rebuilt text will not match.
    const std::string metal = unit->metal == Rarity::BRONZE ? "BRONCE" : "SILVER";
    const std::string frame = unit->frame == Rarity::BRONZE ? "BRONZE" : "SILVER";
    const char* position = unit->unitType == Server::EUnitType::GOALKEEPER ? "GOALKEEPER"
                           : unit->unitType == Server::EUnitType::DEFENDER ? "DEFENDER"
                                                                           : "FORWARD";
    EXPECT_EQ(unit->id + "_" + frame + "_" + metal + "_" + std::to_string(unit->level) + "_" +
                  std::to_string(unit->star) + "_" + position,
              key);
  }
  // An unknown key throws; it does not return an empty pointer.
  EXPECT_THROW(creator.GetUnit("9_GOLD_GOLD_1_1_FORWARD"), std::out_of_range);
}

// The smallest parameter type that can be put into a deep link. The test looks only at which
// object comes back, not at what is in it.
struct SampleParams : AUiPresenterParams {
  SampleParams() : AUiPresenterParams("sample", "P_Sample", ELayers::GENERIC_POPUP) {}
};

// Reads each configuration through its getters, once with the defaults and then with a single
// override.
TEST(UiBuildersTest, DeepLinksAndConfigurationsWithTheirDefaults) {
  DeepLinkInfo empty = NavigationFactory::DeepLinkInfo();
  EXPECT_EQ(empty.uiParams, nullptr);
  EXPECT_EQ(empty.paramType, "");
  auto params = std::make_shared<SampleParams>();
  DeepLinkInfo link =
      NavigationFactory::DeepLinkInfo().WithParamType("Sample").WithUiParams(params);
  // Compares pointers: the link carries the same object that was passed in.
  EXPECT_EQ(link.uiParams, params);
  EXPECT_EQ(link.paramType, "Sample");

  ButtonClickEffectConfiguration click = UiUtilsFactory::ButtonClickEffectConfiguration();
  EXPECT_EQ(click.EffectType(), EEffectType::ScaleAndColor);
  EXPECT_EQ(click.PressedColor(), (engine::Color{0, 0, 0, 1}));
  EXPECT_EQ(click.DisabledColor(), (engine::Color{0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(click.Duration(), 0.2f);
  EXPECT_FLOAT_EQ(click.EndScale(), 1.5f);
  // The builder is converted to the configuration first, because the getter belongs to the
  // configuration.
  EXPECT_EQ(ButtonClickEffectConfiguration(
                UiUtilsFactory::ButtonClickEffectConfiguration().WithEffects(EEffectType::Color))
                .EffectType(),
            EEffectType::Color);

  GleamEffectConfiguration gleam = UiUtilsFactory::GleamEffectConfiguration();
  EXPECT_FALSE(gleam.IsSharedEffect());
  EXPECT_FLOAT_EQ(gleam.Duration(), 1.f);
  EXPECT_FLOAT_EQ(gleam.MinDelayToFirstLoop(), 0.3f);
  EXPECT_FLOAT_EQ(gleam.MaxDelayBetweenLoops(), 0.3f);
  EXPECT_EQ(gleam.InitialScale(), (engine::Vector3{0.2f, 0.2f, 1.f}));
  EXPECT_EQ(gleam.FinalScale(), (engine::Vector3{2.8f, 2.8f, 1.f}));
  EXPECT_EQ(gleam.EaseCurve(), tween::Ease::InQuart);
  EXPECT_EQ(gleam.InitialColor(), (engine::Color{1, 1, 1, 0.7f}));
  EXPECT_EQ(gleam.MiddleColor(), (engine::Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(gleam.Loops(), -1);
  EXPECT_EQ(
      GleamEffectConfiguration(UiUtilsFactory::GleamEffectConfiguration().WithLoops(2)).Loops(), 2);
}

// These builders need live scene objects, so the test runs an engine and steps it by hand.
TEST(UiBuildersTest, ButtonEffectsCallToActionAndTheButtonStubOnSceneObjects) {
  // Declared first and therefore destroyed last, after the effects that work on its scene objects.
  engine::TestEngine engine;
  engine::RectTransform* rect = engine::CreateUiObject("Button");
  auto* image = rect->GetGameObject().AddComponent<engine::Image>();
  image->SetColor({1, 1, 1, 1});

  int clicks = 0;
  // The callback refers to the local counter, which is declared before the effects and so outlives
  // them.
  std::shared_ptr<ButtonEffects> effects =
      UiUtilsFactory::ButtonEffects().WithRectTransform(rect).WithImage(image).WithCallback(
          [&] { ++clicks; });
  EXPECT_TRUE(effects->IsInteractable());
  EXPECT_TRUE(effects->IsEnabled());
  // A press followed by a click on an interactable button runs the callback once.
  effects->OnPointerDown();
  effects->OnPointerClick();
  EXPECT_EQ(clicks, 1);
  // Half a second is longer than the default effect duration of 0.2, so the press effect has time
  // to finish.
  engine.RunFor(0.5);
  // Pressed black with the builder's configuration.
  std::shared_ptr<ButtonEffects> locked =
      UiUtilsFactory::ButtonEffects().WithIsInteractable(false).WithCallback([&] { ++clicks; });
  EXPECT_FALSE(locked->IsInteractable());
  locked->OnPointerDown();
  locked->OnPointerClick();
  EXPECT_EQ(clicks, 1);

  engine::RectTransform* gleamObject = engine::CreateUiObject("Gleam");
  auto* gleamImage = gleamObject->GetGameObject().AddComponent<engine::Image>();
  std::shared_ptr<CallToAction> callToAction =
      UiUtilsFactory::CallToAction().WithImage(gleamImage).WithTarget(rect);
  // The pointer is used right below, so a failed build ends the test here.
  ASSERT_NE(callToAction, nullptr);
  EXPECT_NE(callToAction->Gleam(), nullptr);
  callToAction->ForceRecycle();

  auto* stub = rect->GetGameObject().AddComponent<CommonButtonStub>();
  // Gives the new component a frame to run in before its effects are looked at.
  engine.Step();
  EXPECT_EQ(stub->Effects(), nullptr);  // its wake-up made no effects
  stub->SetIsInteractable(false);       // and this does nothing, not even fail
  // The pool is shared by the whole process. Emptying it while the engine is still alive leaves no
  // objects of this scene for a later test.
  ObjectPool::Clear();
}

}  // namespace
}  // namespace zq
