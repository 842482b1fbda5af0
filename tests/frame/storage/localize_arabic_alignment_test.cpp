// The two text-localisation components on labels made from a template: the key's text in the
// current language, and the alignment mirrored (and the text laid out right to left) in Arabic.
#include "frame/storage/localize_arabic_alignment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/localization/localization_manager.h"
#include "frame/localization/localize_this_text.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/storage/ds_cache_player_preferences.h"
#include "frame/storage/player_pref_local_storage.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/template.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/ui_components.h"

namespace zq {
namespace {

using engine::TextAnchor;

// Checks the alignment rule as a plain function, with no label or engine. The result depends on
// the pair of languages: going from en to ar turns UpperLeft into UpperRight, going from ar to en
// turns UpperRight back into UpperLeft, and ar to ar changes nothing.
TEST(LocalizeArabicAlignmentRuleTest, MirrorsOnlyBetweenArabicAndAnotherLanguage) {
  const EGameLanguages ar = EGameLanguages::ar_AE, en = EGameLanguages::en_GB,
                       fr = EGameLanguages::fr_FR;
  struct Case {
    TextAnchor from;
    EGameLanguages previous, language;
    TextAnchor to;
  };
  // Left and right anchors keep their row when mirrored, but UpperCenter is expected to land on
  // MiddleRight, so the rule is a table of cases and not a simple left-right swap.
  const std::vector<Case> cases = {
      {TextAnchor::UpperLeft, en, ar, TextAnchor::UpperRight},
      {TextAnchor::LowerLeft, en, ar, TextAnchor::LowerRight},
      {TextAnchor::MiddleLeft, en, ar, TextAnchor::MiddleRight},
      {TextAnchor::UpperCenter, en, ar, TextAnchor::MiddleRight},
      {TextAnchor::UpperRight, ar, en, TextAnchor::UpperLeft},
      {TextAnchor::LowerRight, ar, fr, TextAnchor::LowerLeft},
      {TextAnchor::MiddleRight, ar, en, TextAnchor::MiddleLeft},
      // Nothing to mirror: the same language, or two left-to-right ones.
      {TextAnchor::UpperLeft, ar, ar, TextAnchor::UpperLeft},
      {TextAnchor::UpperLeft, en, fr, TextAnchor::UpperLeft},
      {TextAnchor::MiddleCenter, fr, en, TextAnchor::MiddleCenter},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalizeArabicAlignment::Aligned(c.from, c.previous, c.language), c.to)
        << static_cast<int>(c.from) << " " << EGameLanguagesName(c.previous) << "->"
        << EGameLanguagesName(c.language);
  }
}

// A template of two labels: a left-aligned text and a centred title, each with its component.
class TextLocalizationTest : public ::testing::Test {
 protected:
  // Component types are registered before any template is parsed, since the JSON in Make names
  // them by type. The manager and the preferences cache are then placed in the locator, where code
  // outside the fixture can reach the same objects as the test.
  void SetUp() override {
    engine::RegisterUiComponents();
    RegisterTextLocalizationComponents();
    LocalizationTexts texts;
    base::OrderedMap<std::string, base::OrderedMap<std::string, std::string>> dictionary;
    dictionary["en_GB"]["legal_accept"] = "Accept";
    dictionary["ar_AE"]["legal_accept"] = "قبول";
    texts.SetTexts(dictionary, {"legal_accept"});
    manager_ = std::make_shared<LocalizationManager>();
    // The builder returns the fixture's own manager, so a later SetLanguage call on manager_ acts
    // on the instance the locator hands out.
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>([this] { return manager_; });
    manager_->Init(texts, EGameLanguages::en_GB);
    prefs_ = std::make_shared<DS_Cache_PlayerPreferences>(
        std::make_shared<PlayerPrefLocalStorage>(store_.get()));
    UniqueInstanceLocator::RegisterClassBuilder<DS_Cache_PlayerPreferences>(
        [this] { return prefs_; });
    // The result is dropped on purpose: the call only makes the locator hand out the cache once
    // before any label exists.
    UniqueInstanceLocator::GetRegisteredClass<DS_Cache_PlayerPreferences>();
  }
  void TearDown() override { UniqueInstanceLocator::ClearAll(); }

  // Changes the language in both places that hold it, the saved settings and the manager. The
  // settings are read, altered and written back whole so that the music and sound switches keep
  // their values, and they are saved before the manager is told.
  void SetLanguage(EGameLanguages language) {
    SettingsPreferences settings = prefs_->GetSettingsPreferences();
    settings.Language = language;
    prefs_->SetSettingsPreferences(settings);
    manager_->SetLanguage(language);
  }

  // An instance of the template, started.
  std::pair<engine::Label*, engine::Label*> Make() {
    // Alignment 0 is UpperLeft and 4 is MiddleCenter. Each label carries just one of the two
    // components, so a change seen on Text comes from the alignment component and one on Title
    // from the key lookup.
    const std::string json = R"({"name": "Panel", "children": [
      {"name": "Text", "components": [
        {"type": "RectTransform"},
        {"type": "Label", "fields": {"text": "Some text", "alignment": 0}},
        {"type": "LocalizeArabicAlignment"}]},
      {"name": "Title", "components": [
        {"type": "RectTransform"},
        {"type": "Label", "fields": {"text": "Accept", "alignment": 4}},
        {"type": "LocalizeThisText", "fields": {"key": "legal_accept"}}]}]})";
    engine::TemplateParse made = engine::Template::Parse(json, "Panel");
    EXPECT_TRUE(made) << made.error;
    engine::GameObject* panel = engine::Instantiate(*made.value);
    // One frame lets the new components start; the labels are read only after that.
    engine_.Tick(1.0f / 60.0f);
    return {panel->Find("Text")->GetComponent<engine::Label>(),
            panel->Find("Title")->GetComponent<engine::Label>()};
  }

  engine::TestEngine engine_;
  // Declared before prefs_, whose storage was given a raw pointer to this store. Members are
  // destroyed in reverse order, so the store outlives the cache.
  std::unique_ptr<engine::Preferences> store_ = engine::Preferences::InMemory();
  std::shared_ptr<LocalizationManager> manager_;
  std::shared_ptr<DS_Cache_PlayerPreferences> prefs_;
};

TEST_F(TextLocalizationTest, ALeftToRightLanguageKeepsTheTemplatesLayout) {
  auto [text, title] = Make();
  EXPECT_EQ(text->Alignment(), TextAnchor::UpperLeft);
  EXPECT_FALSE(text->RightToLeft());
  EXPECT_EQ(title->Text(), "Accept");
  EXPECT_FALSE(title->RightToLeft());
}

TEST_F(TextLocalizationTest, EveryInstanceInArabicIsMirroredAndRightToLeft) {
  SetLanguage(EGameLanguages::ar_AE);
  // Not only the first: each instance starts from the template's left-to-right layout.
  for (int instance = 0; instance < 3; ++instance) {
    auto [text, title] = Make();
    // The template's alignment 0 (UpperLeft) has been mirrored, for the third instance just as for
    // the first.
    EXPECT_EQ(text->Alignment(), TextAnchor::UpperRight) << instance;
    EXPECT_TRUE(text->RightToLeft()) << instance;
    EXPECT_EQ(title->Text(), "قبول") << instance;
    EXPECT_TRUE(title->RightToLeft()) << instance;
    // Title has no alignment component, so it becomes right to left and takes the Arabic text but
    // stays centred.
    EXPECT_EQ(title->Alignment(), TextAnchor::MiddleCenter) << instance;
  }
}

}  // namespace
}  // namespace zq
