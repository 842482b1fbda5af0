// The icon, colour and style libraries: reading their assets, and lookups, with the keys they
// lack answered by a neutral value and a log line, never a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/recorded_log.h"
#include "ui/libraries/album_panel_library.h"
#include "ui/libraries/currencies_card_icons_library.h"
#include "ui/libraries/currencies_prefabs_library.h"
#include "ui/libraries/currency_icon_library.h"
#include "ui/libraries/gacha_screen_tab_states_library.h"
#include "ui/libraries/league_opponent_difficulty_bar_library.h"
#include "ui/libraries/stat_comparision_color.h"
#include "ui/libraries/tiered_gacha_entry_library.h"
#include "ui/libraries/tiered_gacha_library.h"
#include "ui/libraries/unit_rank_up_library.h"

namespace zq {
namespace {

using Server::EMetalType;

// Loads small JSON assets into each library and looks values up by currency code, metal, unit
// type, difficulty, tab state or sign. Where a key is absent, the tests check the neutral answer,
// and in many cases also the error text, through a log capture that must exist before the lookup
// runs. Some libraries build a dictionary and report repeated keys at lookup; another reads its
// list afresh each time. The last test covers the reading step itself, where a bad value is
// refused with the path of its key.
TEST(CurrencyIconLibraryTest, ExactCodesGiveTheirIconAndAnyOtherTextIsLoggedAsMissing) {
  std::string error;
  auto library = CurrencyIconLibrary::FromJson(
      R"({"_soft": "c/soft.svg", "_hard": "c/hard.svg", "_energy": "c/energy.svg"})", &error);
  ASSERT_TRUE(library) << error;
  struct Case {
    std::string type;
    std::string sprite;  // empty: no icon, logged
  };
  for (const Case& c : std::vector<Case>{{"CR", "c/soft.svg"},
                                         {"HC", "c/hard.svg"},
                                         {"EN", "c/energy.svg"},
                                         {"hc", ""},
                                         {"RM", ""},
                                         {"", ""}}) {
    // A capture per case keeps the message of one case from answering for the next.
    testing::RecordedLog log;
    EXPECT_EQ(library->GetByType(c.type).name, c.sprite) << c.type;
    // Checks both directions: a code without an icon must be logged, and a found one must not be.
    // The match is case sensitive, so hc is missing although HC exists.
    EXPECT_EQ(log.Contains(ELogUtilType::Error, "No icon found for type: " + c.type),
              c.sprite.empty())
        << c.type;
  }
}

TEST(CurrenciesCardIconsLibraryTest, FirstEntryOfARepeatedKeyWinsAndAMissingIdIsLogged) {
  std::string error;
  auto library = CurrenciesCardIconsLibrary::FromJson(R"({"_listCurrencies": [
      {"Key": "CR", "Sprite": "c/cr.svg"}, {"Key": "HC", "Sprite": "c/hc.svg"},
      {"Key": "CR", "Sprite": "c/cr2.svg"}]})",
                                                      &error);
  ASSERT_TRUE(library) << error;
  {
    // Opened after the read and before the first lookup: the repeated key is reported when the
    // dictionary is built, which happens on that lookup and not in FromJson.
    testing::RecordedLog log;
    EXPECT_EQ(library->GetCurrencySprite("CR").name, "c/cr.svg");
    EXPECT_TRUE(log.Contains(ELogUtilType::Error, "CR is listed twice"));
  }
  // The dictionary is built once: a later edit of the list is not seen.
  library->_listCurrencies.push_back({"EN", {"c/en.svg", {}, {}}});
  testing::RecordedLog log;
  EXPECT_EQ(library->GetCurrencySprite("HC").name, "c/hc.svg");
  // EN was added to the list after the dictionary was built, so it is answered as missing and
  // logged.
  EXPECT_TRUE(library->GetCurrencySprite("EN").IsEmpty());
  EXPECT_TRUE(log.Contains(ELogUtilType::Error, "Prefab not found for key EN"));
}

TEST(CurrenciesPrefabsLibraryTest, AMissingIdGivesAPathWithoutNames) {
  std::string error;
  auto library = CurrenciesPrefabsLibrary::FromJson(
      R"({"_prefabs": {"HC": {"bundle": "currencies", "asset": "CurrencyHC"}}})", &error);
  ASSERT_TRUE(library) << error;
  AssetBundlePath hc = library->GetBundlePathByCurrencyId("HC");
  // Both names can be absent, so they are checked before being dereferenced below.
  ASSERT_TRUE(hc.AssetBundleName() && hc.AssetPrefabName());
  EXPECT_EQ(hc.AssetBundleName()->Path(), "currencies");
  EXPECT_EQ(hc.AssetPrefabName()->Path(), "CurrencyHC");
  testing::RecordedLog log;
  AssetBundlePath missing = library->GetBundlePathByCurrencyId("EN");
  // The missing id still yields a path object; callers tell it apart by its absent names.
  EXPECT_FALSE(missing.AssetBundleName());
  EXPECT_FALSE(missing.AssetPrefabName());
  EXPECT_TRUE(log.Contains(ELogUtilType::Error, "Prefab not found for key EN"));

  EXPECT_FALSE(
      CurrenciesPrefabsLibrary::FromJson(R"({"_prefabs": {"HC": {"bundle": 3}}})", &error));
  // The error gives the full route to the bad value, through the map's key HC down to the bundle
  // field, so the entry can be found in a long asset.
  EXPECT_NE(error.find("_prefabs.HC.bundle"), std::string::npos) << error;
}

TEST(AlbumPanelLibraryTest, CardBackgroundsByMetalAndClubLooks) {
  std::string error;
  auto library = AlbumPanelLibrary::FromJson(R"({"albumPanelResources": {
      "_unknownCard": "a/unknown.svg", "_cardsBackgrounds": ["a/b.svg", "a/s.svg"],
      "_selectedClub": {"Background": "a/sel.svg", "ClubOpacity": 1},
      "_unSelectedClub": {"Background": "a/unsel.svg", "ClubCrestColor": "#808080",
                          "ClubOpacity": 0.5}}})",
                                             &error);
  ASSERT_TRUE(library) << error;
  const AlbumPanelResources& r = library->AlbumPanelResources();
  EXPECT_EQ(r.GetUnknownCard().name, "a/unknown.svg");
  // The flag picks the look: true gives the selected club's, false the unselected one's.
  EXPECT_EQ(r.GetClubComponents(true).Background.name, "a/sel.svg");
  EXPECT_FLOAT_EQ(r.GetClubComponents(false).ClubOpacity, 0.5f);
  // The list is indexed by the metal number minus one: Bronze is 1 and takes entry 0, Silver is 2
  // and takes entry 1.
  EXPECT_EQ(r.GetCardMetal(EMetalType::BRONZE).name, "a/b.svg");
  EXPECT_EQ(r.GetCardMetal(EMetalType::SILVER).name, "a/s.svg");
  // Gold is the third background, which this asset lacks; 0 is no metal at all.
  for (int metal : {3, 0, 4}) {
    testing::RecordedLog log;
    // With two backgrounds, metal 3 would need entry 2, metal 4 entry 3 and metal 0 entry -1.
    // These all fall outside the list and give an empty sprite, with the number in the log.
    EXPECT_TRUE(r.GetCardMetal(static_cast<EMetalType>(metal)).IsEmpty()) << metal;
    EXPECT_TRUE(log.Contains(ELogUtilType::Error, "metal " + std::to_string(metal))) << metal;
  }
  // Unlike the currency card icons, this lookup reads the list on each call, so a background added
  // after loading is found at once as the third metal's.
  library->albumPanelResources._cardsBackgrounds.push_back({"a/g.svg", {}, {}});
  EXPECT_EQ(library->AlbumPanelResources().GetCardMetal(EMetalType::GOLD).name, "a/g.svg");
}

TEST(LeagueOpponentDifficultyBarLibraryTest, AMissingDifficultyIsTransparent) {
  std::string error;
  auto library = LeagueOpponentDifficultyBarLibrary::FromJson(R"({"_difficultiesConfig": [
      {"Difficulty": 2, "SlotColors": {"emptySlot": "#102030", "fullSlot": "#FF0000",
                                       "glow": [1, 1, 0, 0.5]}}]})",
                                                              &error);
  ASSERT_TRUE(library) << error;
  // The asset stores the difficulty as a number, and 2 is Medium. Its colours mix two notations,
  // hex text and an array of channels whose fourth value is the alpha.
  auto medium = library->GetBarSlotColorsBasedOnDifficulty(Server::OpponentDifficulty::Medium);
  EXPECT_FLOAT_EQ(medium.fullSlot.r, 1.0f);
  EXPECT_FLOAT_EQ(medium.glow.a, 0.5f);
  auto hard = library->GetBarSlotColorsBasedOnDifficulty(Server::OpponentDifficulty::Hard);
  for (const engine::Color& c : {hard.emptySlot, hard.fullSlot, hard.glow}) {
    // The sum is 0 only if every channel is, given that none is negative: an unlisted difficulty
    // gives transparent black in all three slots.
    EXPECT_EQ(c.r + c.g + c.b + c.a, 0.0f);
  }
}

TEST(StyleLibrariesTest, SignOfTheDifferenceAndTabStates) {
  StatComparisionColor colors;
  colors._normalImageColor = {1, 1, 1, 1};
  colors._betterImageColor = {0, 1, 0, 1};
  colors._worseImageColor = {1, 0, 0, 1};
  // One channel is enough per case: the normal colour has full green where worse has none, and the
  // better colour has no red where the other two have full red.
  EXPECT_EQ(colors.GetComparisionColor(0).g, 1.0f);
  EXPECT_EQ(colors.GetComparisionColor(7).r, 0.0f);
  EXPECT_EQ(colors.GetComparisionColor(-1).g, 0.0f);

  GachaScreenTabStatesLibrary tabs;
  tabs._notSelectedState.BackgroundSprite.name = "not";
  tabs._selectedState.BackgroundSprite.name = "sel";
  tabs._disabledState.BackgroundSprite.name = "dis";
  EXPECT_EQ(tabs.GetTabComponentsByState(ETabStates::Selected).BackgroundSprite.name, "sel");
  EXPECT_EQ(tabs.GetTabComponentsByState(ETabStates::Disabled).BackgroundSprite.name, "dis");
  // A state outside the enum falls back to the look of a tab that is not selected, so the tab
  // still has a background.
  EXPECT_EQ(tabs.GetTabComponentsByState(static_cast<ETabStates>(9)).BackgroundSprite.name, "not");
}

TEST(TieredGachaEntryLibraryTest, AMissingTypeIsLoggedByNameAndGivesNoImages) {
  std::string error;
  auto library = TieredGachaEntryLibrary::FromJson(R"({"_positionConfigurations": [
      {"UnitType": 0, "PositionImages": {"Images": ["g/gk1.svg", "g/gk2.svg"]}}]})",
                                                   &error);
  ASSERT_TRUE(library) << error;
  // UnitType 0 in the asset is the goalkeeper, and both of its images come back as one list.
  EXPECT_EQ(library->GetPositionImagesByUnitType(Server::EUnitType::GOALKEEPER).size(), 2u);
  testing::RecordedLog log;
  EXPECT_TRUE(library->GetPositionImagesByUnitType(Server::EUnitType::FORWARD).empty());
  // The message spells the unit type as FORWARD, not as its number, so the missing configuration
  // can be read straight from the log.
  EXPECT_TRUE(
      log.Contains(ELogUtilType::Error, "Position Images Configuration not found for key FORWARD"));
}

TEST(TieredGachaLibraryTest, PicturesByMetalAndTypeTheFirstOfARepeatAndNoneForAMissingKey) {
  std::string error;
  auto library = TieredGachaLibrary::FromJson(R"({
      "_contractImages": [{"Metal": 1, "ContractImage": "t/bronze.svg"},
                          {"Metal": 1, "ContractImage": "t/again.svg"},
                          {"Metal": 3, "ContractImage": "t/gold.svg"}],
      "_tieredImages": [{"TieredType": 3, "TieredIcon": "t/fw.svg", "MeritCoin": "t/coin.svg"}]})",
                                              &error);
  ASSERT_TRUE(library) << error;
  testing::RecordedLog log;
  // The first of the two entries for metal 1 wins. The repeat is logged during this lookup, since
  // the capture was opened after the asset had been read.
  ASSERT_TRUE(library->GetContractSprite(Server::EMetalType::BRONZE));
  EXPECT_EQ(library->GetContractSprite(Server::EMetalType::BRONZE)->name, "t/bronze.svg");
  EXPECT_TRUE(log.Contains(ELogUtilType::Error, "the metal 1 is listed twice"));
  EXPECT_EQ(library->GetContractSprite(Server::EMetalType::GOLD)->name, "t/gold.svg");
  // The metals listed are 1 and 3, so Silver, which is 2, has no entry. The result is then absent
  // altogether, not an empty sprite, and callers must test it before dereferencing.
  EXPECT_FALSE(library->GetContractSprite(Server::EMetalType::SILVER));
  EXPECT_TRUE(log.Contains(ELogUtilType::Error, "no contract image for the metal 2"));
  EXPECT_EQ(library->GetTieredSprite(Server::EUnitType::FORWARD)->name, "t/fw.svg");
  EXPECT_EQ(library->GetMeritCoin(Server::EUnitType::FORWARD)->name, "t/coin.svg");
  // The one tiered entry has type 3, the forward; its icon and coin sit in the same entry, so a
  // type without an entry lacks both.
  EXPECT_FALSE(library->GetMeritCoin(Server::EUnitType::GOALKEEPER));
}

TEST(UnitRankUpLibraryTest, MeritsAndEffectsByMetal) {
  std::string error;
  auto library = UnitRankUpLibrary::FromJson(
      R"({"_goldMerits": {"Attack": "m/ga.svg"},
          "_ringEffect": {"Bronze": "FX_RingB", "Silver": "FX_RingS", "Gold": "FX_RingG"}})",
      &error);
  ASSERT_TRUE(library) << error;
  EXPECT_EQ(library->GetMerits(EMetalType::GOLD).Attack.name, "m/ga.svg");
  EXPECT_EQ(library->RingEffect().Get(EMetalType::SILVER), "FX_RingS");
  testing::RecordedLog log;
  // A metal of 0 gives an empty effect name.
  EXPECT_TRUE(library->RingEffect().Get(static_cast<EMetalType>(0)).empty());
  // A metal past the end still returns a merits object, whose sprites are empty, so a caller can
  // read its fields without a check.
  EXPECT_TRUE(library->GetMerits(static_cast<EMetalType>(5)).Attack.IsEmpty());
  EXPECT_TRUE(log.Contains(ELogUtilType::Error, "metal 5"));
}

TEST(LibraryReadingTest, ABadValueIsRefusedWithItsKeyPath) {
  struct Case {
    std::string text;
    std::string inError;
  };
  // Two kinds of failure: a well-formed asset with a number where a sprite path belongs, and text
  // that does not parse. The first names the key, the second says it is not JSON.
  for (const Case& c : std::vector<Case>{
           {R"({"_soft": 3})", "_soft"},
           {"not json", "not JSON"},
       }) {
    std::string error;
    EXPECT_FALSE(CurrencyIconLibrary::FromJson(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.inError), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(TieredGachaEntryLibrary::FromJson(
      R"({"_positionConfigurations": [{"PositionImages": {"Images": [1]}}]})", &error));
  // Array positions are part of the path, counted from zero: the number 1 stands first in Images,
  // in the first configuration.
  EXPECT_NE(error.find("_positionConfigurations[0].PositionImages.Images[0]"), std::string::npos)
      << error;
  // Absent keys keep their defaults.
  EXPECT_TRUE(UnitRankUpLibrary::FromJson("{}", &error));
}

}  // namespace
}  // namespace zq
