// The libraries and card templates as shipped: each library reads as its type, and every
// picture a library or card template names is a file of the bundles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/effects/gleam_effect_library.h"
#include "ui/input/touch_input_layers_library.h"
#include "ui/libraries/boxed_gacha_animation_params.h"
#include "ui/libraries/currencies_card_icons_library.h"
#include "ui/libraries/currencies_prefabs_library.h"
#include "ui/libraries/currency_icon_library.h"
#include "ui/libraries/currency_params.h"
#include "ui/libraries/energy_header_currency_colors_library.h"
#include "ui/libraries/energy_popup_colors_library.h"
#include "ui/libraries/frame_library.h"
#include "ui/libraries/gacha_screen_tab_states_library.h"
#include "ui/libraries/reward_entry_libraries.h"
#include "ui/libraries/roulette_library.h"
#include "ui/libraries/shop_pack_library.h"
#include "ui/libraries/stars_library.h"
#include "ui/libraries/stat_comparision_color.h"
#include "ui/libraries/tiered_gacha_entry_library.h"
#include "ui/libraries/tiered_gacha_library.h"
#include "ui/libraries/unit_stat_icon_library.h"
#include "ui/libraries/unit_stat_style_library.h"

namespace zq {
namespace {

// Reads the shipped assets from the source tree, so a content mistake fails here and not on
// screen. One test pairs the JSON files of the libraries folder with reader functions by file name
// and then checks that the frames cover every card. Others check the tiered pictures, and the
// fallbacks for packs, icons and animation timings, partly with inline assets. The last walks the
// raw JSON of libraries and units and looks for the picture files named there.
const std::filesystem::path kBundles = std::filesystem::path(ZQ_SOURCE_DIR) / "content/bundles";

// A file that cannot be opened gives an empty string and no error of its own; the failure then
// shows when the text is parsed as JSON.
std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Gives the unrelated library types one signature so they fit in a single map. The library that
// was read is thrown away: just success and the error text reach the caller.
template <class T>
std::function<bool(const std::string&, std::string*)> Reader() {
  return [](const std::string& text, std::string* error) {
    return T::FromJson(text, error).has_value();
  };
}

TEST(ShippedLibrariesTest, EachLibraryReadsAsItsType) {
  // Keys are file names without the extension, not type names, which is why two files share
  // GleamEffectLibrary and RouletteDefaultLibrary is read as RouletteLibrary. A new file in the
  // folder needs an entry here.
  const std::map<std::string, std::function<bool(const std::string&, std::string*)>> readers = {
      {"FrameLibrary", Reader<FrameLibrary>()},
      {"StarsLibrary", Reader<StarsLibrary>()},
      {"UnitStatIconLibrary", Reader<UnitStatIconLibrary>()},
      {"UnitStatStyleLibrary", Reader<UnitStatStyleLibrary>()},
      {"CurrencyIconLibrary", Reader<CurrencyIconLibrary>()},
      {"GachaScreenTabStatesLibrary", Reader<GachaScreenTabStatesLibrary>()},
      {"StatComparisionColor", Reader<StatComparisionColor>()},
      {"EnergyHeaderCurrencyColorsLibrary", Reader<EnergyHeaderCurrencyColorsLibrary>()},
      {"EnergyPopupColorsLibrary", Reader<EnergyPopupColorsLibrary>()},
      {"ButtonGleamEffectLibrary", Reader<GleamEffectLibrary>()},
      {"CardGleamEffectLibrary", Reader<GleamEffectLibrary>()},
      {"RouletteDefaultLibrary", Reader<RouletteLibrary>()},
      {"TouchInputLayersLibrary", Reader<TouchInputLayersLibrary>()},
      {"CurrencyParams", Reader<CurrencyParams>()},
      {"BoxedGachaAnimationParams", Reader<BoxedGachaAnimationParams>()},
      {"ShopPackLibrary", Reader<ShopPackLibrary>()},
      {"CurrenciesCardIconsLibrary", Reader<CurrenciesCardIconsLibrary>()},
      {"RewardEntryTextValueLibrary", Reader<RewardEntryTextValueLibrary>()},
      {"RewardTypeIconLibrary", Reader<RewardTypeIconLibrary>()},
      {"TieredGachaEntryLibrary", Reader<TieredGachaEntryLibrary>()},
      {"TieredGachaLibrary", Reader<TieredGachaLibrary>()},
      {"CurrenciesPrefabsLibrary", Reader<CurrenciesPrefabsLibrary>()},
  };
  int read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kBundles / "libraries")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    // Libraries of a screen's own are read by that screen's tests.
    if (name == "PromotionsErrorsLibrary") continue;
    // Stops the test on a file nobody reads, and must come before it is dereferenced below.
    auto it = readers.find(name);
    ASSERT_NE(it, readers.end()) << name << " has no reader in this test";
    std::string error;
    EXPECT_TRUE(it->second(Read(entry.path()), &error)) << name << ": " << error;
    ++read;
  }
  // The loop proves that each file has a reader; this proves the reverse. File names in a folder
  // are unique, so equal counts mean no reader is left without its file.
  EXPECT_EQ(read, static_cast<int>(readers.size()));

  // Every card has its frame, stat background and sizes: a metal below its frame too (drawn as
  // the frame's own pair), never a blank card.
  auto frames = FrameLibrary::FromJson(Read(kBundles / "libraries/FrameLibrary.json"), nullptr);
  ASSERT_TRUE(frames);
  const Rarity all[] = {Rarity::BRONZE, Rarity::SILVER, Rarity::GOLD};
  // Goes through all nine pairs, including the three whose metal is below the frame, such as Gold
  // with Bronze, which are answered by the frame's own pair.
  for (Rarity frame : all) {
    for (Rarity metal : all) {
      EXPECT_FALSE(frames->GetFrame(frame, metal).IsEmpty());
      EXPECT_FALSE(frames->GetStatBackground(frame, metal).IsEmpty());
    }
    EXPECT_GT(frames->GetFrameSize(frame, ELayoutViewSize::NANO).x, 0.0f);
    EXPECT_GT(frames->GetGlowFrameSize(frame, ELayoutViewSize::BIG).y, 0.0f);
    // White is what GetColor gives for a rarity it does not know, so any other colour shows that
    // the asset supplied one.
    EXPECT_NE(frames->GetColor(frame), engine::Color::White());
  }
}

// The tiered entries have their pictures for every position and contract tier: two position
// images (the entry's two slots), an icon and a coin per position, a picture per metal.
TEST(ShippedLibrariesTest, TheTieredLibrariesCoverEveryPositionAndTier) {
  auto entries = TieredGachaEntryLibrary::FromJson(
      Read(kBundles / "libraries/TieredGachaEntryLibrary.json"), nullptr);
  auto tiers =
      TieredGachaLibrary::FromJson(Read(kBundles / "libraries/TieredGachaLibrary.json"), nullptr);
  // Both reads passed a null error pointer, so a failure here comes without a reason; the reading
  // test above prints it.
  ASSERT_TRUE(entries && tiers);
  for (Server::EUnitType type : {Server::EUnitType::GOALKEEPER, Server::EUnitType::DEFENDER,
                                 Server::EUnitType::MIDFIELDER, Server::EUnitType::FORWARD}) {
    // The checks in this loop do not say which position they are about; the trace adds its number
    // to any failure.
    SCOPED_TRACE(static_cast<int>(type));
    EXPECT_EQ(entries->GetPositionImagesByUnitType(type).size(), 2u);
    ASSERT_TRUE(tiers->GetTieredSprite(type));
    // Checked before the next line dereferences it: a missing entry gives no picture at all, while
    // a present entry may still hold an empty one.
    ASSERT_TRUE(tiers->GetMeritCoin(type));
    EXPECT_FALSE(tiers->GetMeritCoin(type)->IsEmpty());
  }
  for (Server::EMetalType metal :
       {Server::EMetalType::BRONZE, Server::EMetalType::SILVER, Server::EMetalType::GOLD}) {
    auto picture = tiers->GetContractSprite(metal);
    ASSERT_TRUE(picture) << static_cast<int>(metal);
    EXPECT_FALSE(picture->IsEmpty());
  }
}

// A name that is not a file would draw as nothing, silently.
// The store packs' pictures: a pack the library lists gets its own entry, any other the default;
// the icons by id name the id they lack.
TEST(ShippedLibrariesTest, PackPicturesFallBackToTheDefaultAndIconsNameAMissingId) {
  auto library =
      ShopPackLibrary::FromJson(Read(kBundles / "libraries/ShopPackLibrary.json"), nullptr);
  ASSERT_TRUE(library);
  EXPECT_EQ(library->Get("weekly_pack").spriteTextKey, "CR");
  // Comparing addresses proves that the default entry itself is returned, not another entry with
  // equal contents.
  EXPECT_EQ(&library->Get("no_such_pack"), &library->defaultShopPack);
  ShopPackLibrary empty;
  // A library with no packs takes the same route, so Get needs no loaded asset to be called.
  EXPECT_EQ(&empty.Get("weekly_pack"), &empty.defaultShopPack);

  auto icons = StorePackItems::FromJson(
      R"({"_items": [{"id": "starter_pack", "packIcon": "libraries/currency_hard.svg"}]})",
      nullptr);
  ASSERT_TRUE(icons);
  ASSERT_NE(icons->GetById("starter_pack"), nullptr);
  EXPECT_EQ(icons->GetById("starter_pack")->packIcon.name, "libraries/currency_hard.svg");
  ZqError error;
  // A missing id gives null and fills the error with the id asked for. The error argument is
  // optional, as the calls above leave it out.
  EXPECT_EQ(icons->GetById("weekly_pack", &error), nullptr);
  EXPECT_EQ(error.errorDetails, "Not found icon for id weekly_pack");

  // The boxed gacha's timings: the file's values over the defaults; an ease must be a name.
  std::string reason;
  auto timings = BoxedGachaAnimationParams::FromJson(
      R"({"popInTime": 2, "flipEaseFirst": "InOutSine"})", &reason);
  ASSERT_TRUE(timings) << reason;
  EXPECT_FLOAT_EQ(timings->popInTime, 2.f);
  EXPECT_EQ(timings->flipEaseFirst, tween::Ease::InOutSine);
  // The asset sets popInTime and flipEaseFirst and nothing else, so this ease and the two numbers
  // below must come from the defaults in the type.
  EXPECT_EQ(timings->moveInEase, tween::Ease::OutBack);
  EXPECT_FLOAT_EQ(timings->moveBackDelay, 0.085f);
  EXPECT_FLOAT_EQ(timings->minRotationAngle, -200.f);
  // An unknown ease name fails the whole read and is not replaced by the default; the reason
  // starts with the key at fault.
  EXPECT_FALSE(BoxedGachaAnimationParams::FromJson(R"({"popInEase": "Wobbly"})", &reason));
  EXPECT_EQ(reason, "popInEase: expected the name of an ease");
}

TEST(ShippedLibrariesTest, EveryPictureNamedIsABundleFile) {
  int names = 0;
  // Held in a std::function because the lambda calls itself, which it can do only through a name
  // declared with a full type. It captures that name by reference, since the function is still
  // empty when the lambda is made.
  std::function<void(const nlohmann::json&, const std::string&)> walk =
      [&](const nlohmann::json& j, const std::string& where) {
        if (j.is_string()) {
          const std::string text = j.get<std::string>();
          // The length test comes first: for a text shorter than four characters the subtraction
          // would wrap around and substr would throw. A bare extension is not counted as a name.
          if (text.size() > 4 && text.substr(text.size() - 4) == ".svg") {
            ++names;
            // Names are relative to the bundles folder, so they begin with their bundle, as in
            // libraries/currency_hard.svg. EXPECT lets the walk go on and report every missing
            // file in one run.
            EXPECT_TRUE(std::filesystem::exists(kBundles / text)) << where << ": " << text;
          }
        } else if (j.is_object() || j.is_array()) {
          // Iterating over an object gives its values without their keys, so a picture name used
          // as a key is not checked. The file name is passed down unchanged, for the failure
          // message.
          for (const auto& item : j) walk(item, where);
        }
      };
  for (const char* bundle : {"libraries", "units"}) {
    for (const auto& entry : std::filesystem::directory_iterator(kBundles / bundle)) {
      const std::string ext = entry.path().extension().string();
      // Prefabs are JSON text too and go through the same walk. The pictures themselves lie in
      // these folders and are skipped here.
      if (ext != ".json" && ext != ".prefab") continue;
      walk(nlohmann::json::parse(Read(entry.path())), entry.path().filename().string());
    }
  }
  // Guards against an empty pass: if the folders held no assets or the names changed their
  // extension, the walk would find nothing to fail on.
  EXPECT_GT(names, 100);
}

}  // namespace
}  // namespace zq
