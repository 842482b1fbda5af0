/*
 * Checks the text tables of the game and the manager that looks texts up in them. Tables are
 * parsed from JSON into a list of keys and one list of texts per language, matched by position.
 * The manager gets them through Init, keeps a current language and answers GetText from that
 * language, filling in variables and line breaks. Problems in a lookup come back as readable text
 * and not as an exception. The last test runs the same code over the shipped tables.
 */
#include "frame/localization/localization_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "frame/localization/localized_languages_library.h"
#include "frame/locator/unique_instance_locator.h"
#include "tests/frame/utils/log_lines.h"

namespace zq {
namespace {

using namespace std::chrono_literals;

// Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an empty
// string, which the JSON parser then refuses.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

LocalizationTexts Fixture() {
  auto texts =
      LocalizationTexts::FromJson(ReadFile("tests/fixtures/frame/localization/tables.json"));
  EXPECT_TRUE(texts.has_value()) << "run from the repository root";
  // After a failed read the tests go on with empty tables instead of reading an optional that
  // holds nothing.
  return texts.value_or(LocalizationTexts{});
}

// Each test gets its own manager, loaded with the fixture tables and set to British English.
class LocalizationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { manager_.Init(Fixture(), EGameLanguages::en_GB); }
  testing_support::LogLines log_;
  LocalizationManager manager_;
};

TEST_F(LocalizationManagerTest, LooksUpTheCurrentLanguageWithLineBreaks) {
  EXPECT_EQ(manager_.GetText("greeting"), "Hello");
  // The table stores a backslash followed by an n; this form of GetText turns the pair into a real
  // line break.
  EXPECT_EQ(manager_.GetText("two_lines"), "x\ny");
  // A missing key comes back with a marker behind it, so the gap can be seen on screen and traced
  // to its key.
  EXPECT_EQ(manager_.GetText("nope"), "nope NOT FOUND");
  manager_.SetLanguage(EGameLanguages::fr_FR);
  EXPECT_EQ(manager_.currentLanguage(), EGameLanguages::fr_FR);
  EXPECT_EQ(manager_.GetText("greeting"), "Bonjour");
  EXPECT_EQ(manager_.Languages(), (std::vector<std::string>{"en_GB", "fr_FR", "ar_AE"}));
}

TEST_F(LocalizationManagerTest, MissingLanguageIsLoggedAndNamed) {
  // The fixture has no Japanese table. The language is still accepted, and the lookup is what
  // reports the gap.
  manager_.SetLanguage(EGameLanguages::ja_JP);
  EXPECT_EQ(manager_.GetText("greeting"), "ja_JP :: LANGUAGE NOT FOUND");
  EXPECT_EQ(manager_.GetText("timer", {{"time", "5m"}}), "ja_JP :: LANGUAGE NOT FOUND");
  EXPECT_TRUE(log_.ContainsAt(ELogUtilType::Error, "Language not found :: ja_JP"));

  LocalizationManager fresh;
  // Before Init there is no language name, so the message starts with a blank.
  EXPECT_EQ(fresh.GetText("x"), " :: LANGUAGE NOT FOUND");
  EXPECT_TRUE(log_.ContainsAt(ELogUtilType::Error, "Language not found :: "));
}

TEST_F(LocalizationManagerTest, NamedVariables) {
  struct Case {
    std::string key;
    std::vector<TagValuePair> vars;
    std::string expected;
  };
  // Pairs are applied one after another to the text built so far. "chain" is stored as "%{a} and
  // %{b}": a turns it into "%{b} and %{b}", then b gives "B and B". A value is not searched again
  // for its own tag, so the third chain case cannot loop. When a pair repeats a tag, the first
  // wins because the second finds nothing left to replace. Line breaks are converted last, so a
  // backslash and n brought in by a value become a break too.
  const std::vector<Case> cases = {
      {"timer", {{"time", "5m"}}, "Ends in 5m"},
      {"timer", {{"other", "1"}}, "Ends in %{time}"},
      {"two_lines", {}, "x\\ny"},  // an empty list leaves the stored text as it is
      {"two_lines", {{"a", "b"}}, "x\ny"},
      {"chain", {{"a", "%{b}"}, {"b", "B"}}, "B and B"},    // later pairs search earlier values
      {"chain", {{"a", "%{a}%{a}"}}, "%{a}%{a} and %{b}"},  // a value holding its own tag
      {"chain", {{"a", "1"}, {"a", "2"}, {"b", "\\n"}}, "1 and \n"},
      {"missing", {{"a", "1"}}, "missing NOT FOUND"},
  };
  for (const Case& c : cases) EXPECT_EQ(manager_.GetText(c.key, c.vars), c.expected) << c.key;
}

TEST_F(LocalizationManagerTest, TimeStrings) {
  struct Case {
    std::chrono::milliseconds span;
    std::string expected;
  };
  // The two largest units are shown and the rest is cut off, not rounded: 25h 59m 59s gives "1d
  // 1h", and 999 ms gives 0 seconds. Under a minute only the seconds appear, with a blank in front
  // where the larger unit would stand.
  const std::vector<Case> cases = {
      {45s, " 45s"},
      {59s, " 59s"},
      {0s, " 0s"},
      {90s, "1m 30s"},
      {3h + 5min, "3h 5m"},
      {48h + 30min, "2d 0h"},
      {25h + 59min + 59s, "1d 1h"},
      {999ms, " 0s"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(manager_.GetTimeString(c.span), c.expected) << c.span.count();
  manager_.SetLanguage(EGameLanguages::fr_FR);
  // The unit letters come from the current language as well: the French day is "j".
  EXPECT_EQ(manager_.GetTimeString(48h), "2j 0h");
}

TEST_F(LocalizationManagerTest, WebVersionReplacesTablesAndKeepsLanguageClearEmpties) {
  manager_.SetLanguage(EGameLanguages::fr_FR);
  LocalizationTexts web;
  // The new tables hold one key only, to show that they replace the old ones and are not merged:
  // "timer" is gone afterwards.
  web.keys = {"greeting"};
  web.languageLocalization = {{"fr_FR", {"Salut"}}};
  manager_.UpdateWithWebVersion(web);
  EXPECT_EQ(manager_.currentLanguage(), EGameLanguages::fr_FR);
  EXPECT_EQ(manager_.GetText("greeting"), "Salut");
  EXPECT_EQ(manager_.GetText("timer"), "timer NOT FOUND");
  manager_.Clear();
  // Clear drops the tables but not the language, so the message still names fr_FR.
  EXPECT_EQ(manager_.GetText("greeting"), "fr_FR :: LANGUAGE NOT FOUND");
}

TEST_F(LocalizationManagerTest, MalformedTablesKeepFirstEntriesAndAreLogged) {
  LocalizationTexts bad;
  // The key "a" stands at positions 0 and 2 and keeps the first. The repeat still takes up its
  // position, so "c" stays at 3 and finds "C".
  bad.keys = {"a", "b", "a", "c"};
  bad.languageLocalization = {
      {"en_GB", {"A", "B", "A2", "C"}}, {"en_GB", {"X", "Y", "Z", "W"}}, {"de_DE", {"DA"}}};
  manager_.Init(bad, EGameLanguages::en_GB);
  EXPECT_EQ(manager_.GetText("a"), "A");
  EXPECT_EQ(manager_.GetText("c"), "C");
  manager_.SetLanguage(EGameLanguages::de_DE);
  EXPECT_EQ(manager_.GetText("a"), "DA");
  // German has one text for four keys, so position 1 has nothing to return and counts as a missing
  // key.
  EXPECT_EQ(manager_.GetText("b"), "b NOT FOUND");
  EXPECT_TRUE(log_.Contains("key repeated"));
  EXPECT_TRUE(log_.Contains("language repeated"));
  EXPECT_TRUE(log_.Contains("de_DE has 1 texts for 4 keys"));
}

TEST(LocalizationTextsTest, SetTextsFollowsTheDictionaryOrder) {
  base::OrderedMap<std::string, base::OrderedMap<std::string, std::string>> dictionary;
  // Spanish goes in first although it sorts after English, so the check below tells insertion
  // order from alphabetical order.
  dictionary["es_ES"]["k1"] = "uno";
  dictionary["es_ES"]["k2"] = "dos";
  dictionary["en_GB"]["k1"] = "one";
  dictionary["en_GB"]["k2"] = "two";
  LocalizationTexts texts;
  // An entry from before, which SetTexts must throw away: the result holds two languages and not
  // three.
  texts.languageLocalization = {{"old", {}}};
  texts.SetTexts(dictionary, {"k1", "k2"});
  ASSERT_EQ(texts.languageLocalization.size(), 2u);
  EXPECT_EQ(texts.languageLocalization[0].language, "es_ES");
  EXPECT_EQ(texts.languageLocalization[1].texts, (std::vector<std::string>{"one", "two"}));
}

TEST(GameLanguagesTest, CodesAndNames) {
  struct Case {
    EGameLanguages language;
    std::string name, iso, bundle;
  };
  // Chinese is the case that cannot be cut down to its first two letters: it needs the script, and
  // the two code forms write it differently.
  for (const Case& c : {Case{EGameLanguages::en_GB, "en_GB", "en", "en"},
                        Case{EGameLanguages::pt_BR, "pt_BR", "pt", "pt"},
                        Case{EGameLanguages::zh_CN, "zh_CN", "zh-Hans", "zh_hans"},
                        Case{EGameLanguages::ko_KR, "ko_KR", "ko", "ko"},
                        Case{EGameLanguages::ar_AE, "ar_AE", "ar", "ar"}}) {
    EXPECT_EQ(EGameLanguagesName(c.language), c.name);
    EXPECT_EQ(GameLanguageExtensions::ToISO639_1(c.language), c.iso);
    EXPECT_EQ(GameLanguageExtensions::ToBundleISO639_1(c.language), c.bundle);
    EXPECT_EQ(ParseEGameLanguages(c.name), c.language);
  }
  // 11 is one past the last language: printed as digits, but refused when read from a number.
  EXPECT_EQ(EGameLanguagesName(static_cast<EGameLanguages>(11)), "11");
  EXPECT_EQ(GameLanguageFromInt(11), std::nullopt);
}

TEST(LocalizedLanguagesLibraryTest, KeysAndMissingLanguages) {
  // Spanish is listed twice, and the first key is the one that counts.
  const LocalizedLanguagesLibrary library(
      {{EGameLanguages::es_ES, "lang_es"}, {EGameLanguages::es_ES, "second"}});
  EXPECT_EQ(library.GetLanguageKey(EGameLanguages::es_ES), "lang_es");
  // A language without an entry gives its own name as the key.
  EXPECT_EQ(library.GetLanguageKey(EGameLanguages::fr_FR), "fr_FR");
  // One unknown language number makes the whole library fail to load; the entry is not just
  // skipped.
  EXPECT_FALSE(
      LocalizedLanguagesLibrary::FromJson(R"({"_languages":[{"Language":11,"Key":"x"}]})"));
  EXPECT_FALSE(LocalizedLanguagesLibrary::FromJson("[]"));
}

TEST(LocalizationFactoryTest, HandsOutTheLocatorsUniqueManager) {
  // The factory takes its manager from the locator, so a builder has to be registered before
  // Create is called.
  UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
      [] { return std::make_shared<LocalizationManager>(); });
  auto first = LocalizationManager::Factory().Create();
  EXPECT_EQ(first, UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>());
  UniqueInstanceLocator::ClearAll();
  // ClearAll drops the instance but keeps the builder, so a new manager is made. The old one is
  // still held by first, so its address cannot be used again and the comparison is reliable.
  EXPECT_NE(LocalizationManager::Factory().Create(), first);
  // Takes the builder out again, so that later tests in the same process do not pick it up.
  UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
}

// The tables' text format: what is read, and each shape that is refused with its reason. A null
// is never taken as "not given".
TEST(LocalizationTextsTest, ReadsTheTablesAndRefusesOtherShapesWithTheReason) {
  std::string error;
  // Members that are not known, such as "version" and "extra", are passed over. The text "a, null"
  // contains the word inside a string and must not be taken for a null in the list. A language
  // entry may leave out its texts, and its name may be empty.
  auto texts = LocalizationTexts::FromJson(
      R"({"keys": ["a", "b"], "version": 3, "languageLocalization": [
          {"language": "en_GB", "texts": ["Annulla", "x\ny", "a, null"]},
          {"language": "fr_FR", "texts": [], "extra": {"k": [1]}},
          {"language": ""}]})",
      &error);
  ASSERT_TRUE(texts) << error;
  EXPECT_EQ(texts->keys, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(texts->languageLocalization.size(), 3u);
  EXPECT_EQ(texts->languageLocalization[0].language, "en_GB");
  EXPECT_EQ(texts->languageLocalization[0].texts,
            (std::vector<std::string>{"Annulla", "x\ny", "a, null"}));
  EXPECT_EQ(texts->languageLocalization[1].language, "fr_FR");
  EXPECT_TRUE(texts->languageLocalization[1].texts.empty());
  EXPECT_EQ(texts->languageLocalization[2].language, "");

  auto keysOnly = LocalizationTexts::FromJson(R"({"keys": ["a"]})");
  ASSERT_TRUE(keysOnly);
  // Leaving the language list out is allowed and gives an empty one, whereas a null in its place
  // is refused below.
  EXPECT_TRUE(keysOnly->languageLocalization.empty());

  // The cases go from the outside in: the whole text, the keys, the list of languages, one entry
  // and its texts. Anything after the closing brace makes the whole text invalid. The case with a
  // line break and a tab before null shows that white space does not hide it.
  struct Case {
    const char* json;
    const char* reason;
  } cases[] = {
      {R"([])", "not a JSON object"},
      {R"({"keys": [)", "not a JSON object"},
      {R"({"keys": ["a"]} {})", "not a JSON object"},
      {R"({"keys": null})", "keys is not a list of texts"},
      {R"({"keys": ["a", null]})", "keys is not a list of texts"},
      {"{\"keys\": [\"a\",\r\n\tnull]}", "keys is not a list of texts"},
      {R"(null)", "not a JSON object"},
      {R"({"keys": ["a", 1]})", "keys is not a list of texts"},
      {R"({"languageLocalization": null})", "languageLocalization is not a list"},
      {R"({"languageLocalization": {}})", "languageLocalization is not a list"},
      {R"({"languageLocalization": [null]})", "a language entry is not an object"},
      {R"({"languageLocalization": [{"texts": []}]})", "a language entry has no language"},
      {R"({"languageLocalization": [{"language": null}]})", "a language entry has no language"},
      {R"({"languageLocalization": [{"language": 4}]})", "a language entry has no language"},
      {R"({"languageLocalization": [{"language": "en_GB", "texts": null}]})",
       "texts is not a list of texts"},
      {R"({"languageLocalization": [{"language": "en_GB", "texts": ["a", null]}]})",
       "texts is not a list of texts"},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(LocalizationTexts::FromJson(c.json, &reason)) << c.json;
    EXPECT_EQ(reason, c.reason) << c.json;
  }
}

// The shipped tables: every language, a text for every key, the same variables everywhere.
TEST(ShippedLocalizationTest, TablesCoverElevenLanguagesConsistently) {
  std::string error;
  auto texts = LocalizationTexts::FromJson(
      ReadFile("content/resources/Localization/LocalizationTexts.json"), &error);
  ASSERT_TRUE(texts) << error;
  // A set drops repeats, so equal sizes mean that no key occurs twice.
  EXPECT_EQ(std::set<std::string>(texts->keys.begin(), texts->keys.end()).size(),
            texts->keys.size());
  ASSERT_EQ(texts->languageLocalization.size(), static_cast<size_t>(kGameLanguagesCount));
  // Matches a variable such as %{time}, up to the first closing brace.
  const std::regex tag(R"(%\{[^}]*\})");
  auto tagsOf = [&](const std::string& text) {
    // A multiset ignores order but keeps the count: a translation may move its variables around,
    // but must use each as often as the first language does.
    std::multiset<std::string> tags;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag);
         it != std::sregex_iterator(); ++it) {
      tags.insert(it->str());
    }
    return tags;
  };
  for (int32_t i = 0; i < kGameLanguagesCount; ++i) {
    const LocalizedLanguageContent& content = texts->languageLocalization[static_cast<size_t>(i)];
    // The order in the file is fixed too: the entry at position i must be the language with the
    // number i.
    EXPECT_EQ(content.language, EGameLanguagesName(static_cast<EGameLanguages>(i)));
    // Stops the test on a different length, because the loop below reads texts by the position of
    // the key.
    ASSERT_EQ(content.texts.size(), texts->keys.size()) << content.language;
    for (size_t k = 0; k < texts->keys.size(); ++k) {
      EXPECT_FALSE(content.texts[k].empty()) << content.language << " " << texts->keys[k];
      EXPECT_EQ(tagsOf(content.texts[k]), tagsOf(texts->languageLocalization[0].texts[k]))
          << content.language << " " << texts->keys[k];
    }
  }
  auto library = LocalizedLanguagesLibrary::FromJson(
      ReadFile("content/resources/Localization/LocalizedLanguagesLibrary.json"));
  ASSERT_TRUE(library);
  LocalizationManager manager;
  manager.Init(*texts, EGameLanguages::ja_JP);
  for (int32_t i = 0; i < kGameLanguagesCount; ++i) {
    // The library gives a key for each language, and that key must have a text in the tables; here
    // it is looked up in Japanese.
    const std::string key = library->GetLanguageKey(static_cast<EGameLanguages>(i));
    EXPECT_EQ(manager.GetText(key).find("NOT FOUND"), std::string::npos) << key;
  }
  // Goes the whole way with shipped text: the Japanese table, a filled variable and a real line
  // break.
  EXPECT_EQ(manager.GetText("error_popup_description", {{"code", "KeyNotFound"}}),
            "エラーが発生しました。\nコード：KeyNotFound");
}

}  // namespace
}  // namespace zq
