// A countdown's text made in kept buffers gives what a lookup with the value filled in gives, and
// follows the language and the tables when they change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/localization/localization_manager.h"
#include "frame/locator/unique_instance_locator.h"
#include "screens/shop/shop_ui.h"

namespace zq {
namespace {

// Renders countdown lines through shop::KeptText and compares them with shop::Text or with literal
// strings. The fixture registers a LocalizationManager with the locator and fills it from small
// English and French tables, which the tests then switch, reload or replace while one KeptText
// lives on. Each language's list runs parallel to the keys, so index 0 is the text for left, the
// only one the parameter changes.
LocalizationTexts Tables(const std::string& english) {
  LocalizationTexts texts;
  texts.keys = {"left", "twice", "plain", "lines"};
  texts.languageLocalization = {
      {"en_GB", {english, "%{time} / %{time}", "No time", "Ends\\nin %{time}"}},
      {"fr_FR", {"Reste %{time}", "%{time}", "Sans", "Fin\\n%{time}"}},
  };
  return texts;
}

class KeptTextTest : public ::testing::Test {
 protected:
  KeptTextTest() {
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
        [] { return std::make_shared<LocalizationManager>(); });
    manager_ = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
    manager_->Init(Tables("Left %{time}"), EGameLanguages::en_GB);
  }
  ~KeptTextTest() override {
    UniqueInstanceLocator::ClearAll();
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
  }
  std::shared_ptr<ILocalizationManager> manager_;
};

TEST_F(KeptTextTest, GivesTheLookupsTextWithTheValueFilledIn) {
  // The key missing is in no table, so the fallback must agree as well. The values run 7, 5, then
  // 16 characters, so a reused buffer has to shrink and then grow without leaving old characters
  // behind.
  for (const char* key : {"left", "twice", "plain", "lines", "missing"}) {
    shop::KeptText kept(key, "time");
    for (const char* value : {"1:02:03", "59:59", "1:02:03:04:05:06"}) {
      EXPECT_EQ(kept.With(value), shop::Text(key, {{"time", value}})) << key << " " << value;
    }
  }
}

TEST_F(KeptTextTest, LooksTheTextUpAgainWhenTheLanguageOrTheTablesChange) {
  shop::KeptText kept("left", "time");
  EXPECT_EQ(kept.With("0:10"), "Left 0:10");
  manager_->SetLanguage(EGameLanguages::fr_FR);
  EXPECT_EQ(kept.With("0:09"), "Reste 0:09");
  manager_->SetLanguage(EGameLanguages::en_GB);
  manager_->UpdateWithWebVersion(Tables("Time left: %{time}"));
  EXPECT_EQ(kept.With("0:08"), "Time left: 0:08");
  // A manager made anew (a restart) is asked again too.
  UniqueInstanceLocator::ClearAll();
  // The fixture's builder is still registered after ClearAll, so this lookup builds a second
  // manager, while manager_ keeps the first one alive.
  UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->Init(Tables("Only %{time}"),
                                                                          EGameLanguages::en_GB);
  EXPECT_EQ(kept.With("0:07"), "Only 0:07");
}

TEST(KeptText, WithoutTablesGivesTheKey) {
  shop::KeptText kept("store_banner_pack_time_left", "time");
  EXPECT_EQ(kept.With("0:01"), "store_banner_pack_time_left");
}

}  // namespace
}  // namespace zq
