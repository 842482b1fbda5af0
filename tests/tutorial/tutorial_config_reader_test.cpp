// The tutorial's configuration as the bundle ships it and as a broken bundle might: the shipped
// chapters are those the server keeps pending, in its order, each module of a known kind; an
// unknown kind, a wrong type or a tab out of range is refused with the place it is at.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/source_dir.h"
#include "tutorial/tutorial_chapter.h"
#include "tutorial/tutorial_module_kinds.h"

namespace zq {
namespace {

// Puts JSON text through TutorialConfig::FromJson and checks either the parsed chapters or the
// error string. The shipped files are read from the source tree with ReadText, while the refusal
// cases carry short inline texts and need no file. Server data from title.json gives the expected
// chapter order, and the raw bundle JSON gives the kinds in use. A file that cannot be opened
// comes back from ReadText as an empty string, not as an error, so it shows up only as text that
// fails to parse.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TutorialConfigReaderTest, TheShippedChaptersAreTheServersPendingOnes) {
  std::string error;
  std::optional<TutorialConfig> config = TutorialConfig::FromJson(
      ReadText(std::string(ZQ_SOURCE_DIR) + "/content/bundles/tutorial/TutorialConfig.json"),
      &error);
  ASSERT_TRUE(config.has_value()) << error;
  // The last argument turns exceptions off: text that does not parse gives a discarded value
  // instead of a throw.
  const nlohmann::json title = nlohmann::json::parse(
      ReadText(std::string(ZQ_SOURCE_DIR) + "/content/server/title.json"), nullptr, false);
  std::vector<std::string> pending;
  for (const auto& t : title["initialData"]["pendingTutorials"]["tutorials"]) {
    pending.push_back(t["id"].get<std::string>());
  }
  std::vector<std::string> chapters;
  for (const auto& c : config->_tutorialChapters) {
    chapters.push_back(c->Id());
    EXPECT_FALSE(c->_tutorialModule.empty()) << c->Id();
  }
  // Vector equality checks length, order and repeats together, so a chapter added to only one of
  // the two files fails here, and so do two swapped chapters.
  EXPECT_EQ(chapters, pending);
  EXPECT_GT(config->Library().WaitingTimeAfterAllowSkipTime(), 0.f);

  // The settings arrive on their modules.
  config->Setup();
  auto match = config->GetTutorialChapter("tut_first_match");
  ASSERT_NE(match, nullptr);
  // The index is the module's place in the shipped chapter, so a module put in before the third
  // one there moves this lookup too. The cast gives null for another kind, and the assertion below
  // stops the test before the pointer is used.
  auto* plays = dynamic_cast<WaitMatchPlaysModule*>(match->_tutorialModule.at(2).get());
  ASSERT_NE(plays, nullptr);
  EXPECT_EQ(plays->_numberOfPlaysToWaitFromStart, 2);
  // At half time two cards of the field may swap, and nothing else moves meanwhile.
  const SwapSubstitution* swap = nullptr;
  for (const auto& module : match->_tutorialModule) {
    // Found by kind and not by index, so its place in the chapter is free. The loop runs on after
    // a match, so the last SwapSubstitution is the one checked.
    if (auto* found = dynamic_cast<SwapSubstitution*>(module.get())) swap = found;
  }
  ASSERT_NE(swap, nullptr);
  EXPECT_EQ(swap->_allowedSlots, (std::vector<int32_t>{7, 9}));
  auto market = config->GetTutorialChapter("tut_market");
  ASSERT_NE(market, nullptr);
  auto* tab = dynamic_cast<WaitToTabSelected*>(market->_tutorialModule.at(1).get());
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->_navBarTab, NavBarTaps::Market);
  // An id that no chapter has gives null, so a caller must test the result before using it.
  EXPECT_EQ(config->GetTutorialChapter("tut_nothing"), nullptr);
}

// Every module kind the reader knows is played by some shipped chapter, so that each one is met
// by a new player and not only by the module tests.
TEST(TutorialConfigReaderTest, TheShippedChaptersUseEveryModuleKind) {
  // Parsed as plain JSON and not through the reader, so the kind names are compared exactly as the
  // file spells them.
  const nlohmann::json shipped = nlohmann::json::parse(
      ReadText(std::string(ZQ_SOURCE_DIR) + "/content/bundles/tutorial/TutorialConfig.json"),
      nullptr, false);
  ASSERT_TRUE(shipped.is_object());
  // A set, because one kind may appear in several chapters and still counts once.
  std::set<std::string> used;
  for (const auto& chapter : shipped["_tutorialChapters"]) {
    for (const auto& module : chapter["_tutorialModule"]) used.insert(module["kind"]);
  }
  // This list is kept by hand. A new kind in a shipped chapter must be added here as well.
  const std::set<std::string> kinds = {"TutorialTextModule",
                                       "TutorialSetNameModule",
                                       "GoToScreen",
                                       "WaitToTabSelected",
                                       "GoToBoxGachaModule",
                                       "WaitToEndBoxGachaAnimationModule",
                                       "StartMatchModule",
                                       "ResumeMatchPlaysModule",
                                       "WaitMatchPlaysModule",
                                       "WaitToEndHalfTimeStatsAnimation",
                                       "WaitToEndOfMatchTimeModule",
                                       "WaitToMatchEnded",
                                       "WaitToCloseRewardsModule",
                                       "SwapSubstitution",
                                       "SaveChapterCompleteModule",
                                       "WaitToUnitPanelOpened",
                                       "WaitToUnitPanelClosed",
                                       "UpdateCommonButtonInteractableState",
                                       "UpdateEnableStateModule",
                                       "WaitToButtonEventModule",
                                       "WaitToMaskedUiInteraction"};
  // Equality works in both directions: a listed kind that no chapter uses fails, and so does a
  // used kind that is not listed.
  EXPECT_EQ(used, kinds);
}

TEST(TutorialConfigReaderTest, ABrokenConfigurationIsRefusedWithItsPlace) {
  struct Case {
    const char* name;
    const char* text;
    const char* reason;
  };
  // The cases go from the whole document down to a single field. Indexes in the expected places
  // count from zero, so the first module of the first chapter is
  // _tutorialChapters[0]._tutorialModule[0].
  const std::vector<Case> cases = {
      {"not JSON", "{", "not a JSON object"},
      {"no chapters", "{}", "_tutorialChapters is missing"},
      {"a chapter without id", R"({"_tutorialChapters": [{"_tutorialModule": []}]})",
       "_tutorialChapters[0] has no _id"},
      {"an unknown kind",
       R"({"_tutorialChapters": [{"_id": "a", "_tutorialModule": [{"kind": "Teleport"}]}]})",
       "_tutorialChapters[0]._tutorialModule[0]: unknown module kind 'Teleport'"},
      {"a count of the wrong type",
       R"({"_tutorialChapters": [{"_id": "a", "_tutorialModule": [
           {"kind": "WaitMatchPlaysModule", "_numberOfPlaysToWaitFromStart": "three"}]}]})",
       "_numberOfPlaysToWaitFromStart has the wrong type"},
      {"a tab out of range",
       R"({"_tutorialChapters": [{"_id": "a", "_tutorialModule": [
           {"kind": "GoToScreen", "_screen": 9}]}]})",
       "_screen is no tab: 9"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(TutorialConfig::FromJson(c.text, &error).has_value()) << c.name;
    // Only a part of the message has to match, so the reader may put more text, such as a place,
    // around the reason.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
}  // namespace zq
