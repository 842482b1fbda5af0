/*
 * Checks the static LoggerUtil from call to output: a message is filtered by the settings of its
 * tag, formatted with time, tag and colour, and handed to a backend that the fixture replaces with
 * one that stores lines. Error events are recorded separately, because they fire even when no line
 * is written. Settings come either from Start or, at first use, from a resource, and several tests
 * count how often that resource is asked for. Backend, settings and events are shared state, so
 * the fixture sets them up and takes them down around each test.
 */
#include "frame/logging/logger_util.h"

#include <gtest/gtest.h>

#include "platform/engine/resources.h"
#include "platform/engine/test_engine.h"

#include <string>
#include <vector>

namespace zq {
namespace {

// One call to the backend's write; the context pointer is not kept.
struct Line {
  ELogUtilType level;
  std::string text;
};

// The switches go in the order error, warning, log, verbose, so a call with false, true, true,
// true turns off errors alone.
LoggerPropertiesEntry Entry(std::string tag, LoggerColor color, bool error, bool warning, bool log,
                            bool verbose) {
  return LoggerPropertiesEntry(std::move(tag), color, error, warning, log, verbose);
}

constexpr LoggerColor kRed{1.f, 0.f, 0.f, 1.f};
constexpr LoggerColor kGreen{0.f, 1.f, 0.f, 1.f};
// The half alpha shows the rounding in the hex form: 0.5 of 255 is 127.5, written as 80 (128),
// hence 0000FF80.
constexpr LoggerColor kBlue{0.f, 0.f, 1.f, 0.5f};

class LoggerUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops settings left by an earlier test before the new backend goes in, so each test begins
    // with none loaded.
    LoggerUtil::ResetForTesting();
    LoggerUtil::Backend backend;
    backend.write = [this](ELogUtilType level, const std::string& text, const void*) {
      lines.push_back({level, text});
    };
    backend.realtimeSinceStartup = [this] { return seconds; };
    LoggerUtil::SetBackend(backend);
    errorHandle = LoggerUtil::OnError.Add([this](LoggerTags tag, const std::string& text) {
      // The tag name is put before the text so that one string comparison checks both.
      errors.push_back(LoggerTagsName(tag) + ":" + text);
    });
    codeHandle =
        LoggerUtil::OnErrorWithCode.Add([this](LoggerTags, const std::string& text, int32_t code) {
          codedErrors.push_back(text + "#" + std::to_string(code));
        });
  }
  void TearDown() override {
    // The handlers capture this fixture, so they must be gone from the static events before it is
    // destroyed.
    LoggerUtil::OnError.Remove(errorHandle);
    LoggerUtil::OnErrorWithCode.Remove(codeHandle);
    // The write and clock functions also capture the fixture; an empty backend replaces them.
    LoggerUtil::SetBackend({});
    LoggerUtil::ResetForTesting();
  }

  // Default: everything; AssetBundles: verbose only; Navigation: no level; Server: all but error.
  void StartWithTypicalSettings() {
    LoggerSettings settings;
    // An entry's position, not its Tag text, decides which tag bit it serves: Default is 0,
    // AssetBundles 1, Navigation 2 and Server 3. Changing the order changes the meaning of the
    // tests below.
    settings.LoggerPropertiesEntries = {
        Entry("Default", kRed, true, true, true, true),
        Entry("AssetBundles", kGreen, false, false, false, true),
        Entry("Navigation", kBlue, false, false, false, false),
        Entry("Server", kBlue, false, true, true, true),
    };
    LoggerUtil::Start(settings);
  }

  float seconds = 0.f;
  std::vector<Line> lines;
  std::vector<std::string> errors;
  std::vector<std::string> codedErrors;
  base::EventHandle errorHandle{};
  base::EventHandle codeHandle{};
};

TEST_F(LoggerUtilTest, LineShowsSecondsTagAndMessageInTheTagColour) {
  StartWithTypicalSettings();
  seconds = 12.5f;
  LoggerUtil::Log(LoggerTags::Server, "Calling {0} with {1}", "GetAllData", 3);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, ELogUtilType::Log);
  // The seconds are written without padding, so 12.5 stays 12.5 and 0 becomes a plain 0 in the
  // other tests. The colour covers the time and tag but not the message.
  EXPECT_EQ(lines[0].text,
            "<color=#0000FF80><b>[12.5][Server]</b></color> Calling GetAllData with 3");
}

TEST_F(LoggerUtilTest, TextWithoutArgumentsIsWrittenUnchanged) {
  StartWithTypicalSettings();
  // The text has an unmatched brace and a placeholder. With no arguments it must skip formatting,
  // or JSON in a message would be altered or rejected.
  LoggerUtil::Log(LoggerTags::Default, "{\"json\": {0}");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "<color=#FF0000FF><b>[0][Default]</b></color> {\"json\": {0}");
}

TEST_F(LoggerUtilTest, LevelsFollowThePerTagSwitches) {
  StartWithTypicalSettings();
  LoggerUtil::Log(LoggerTags::AssetBundles, "plain");     // verbose only: not written
  LoggerUtil::LogVerbose(LoggerTags::AssetBundles, "v");  // written to the plain log
  LoggerUtil::LogWarning(LoggerTags::Server, "w");
  LoggerUtil::Log(LoggerTags::Navigation, "n");  // entry without levels
  LoggerUtil::Log(LoggerTags::Gacha, "g");       // no entry at all
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, ELogUtilType::Log);
  EXPECT_EQ(lines[0].text, "<color=#00FF00FF><b>[0][AssetBundles]</b></color> v");
  EXPECT_EQ(lines[1].level, ELogUtilType::Warning);

  EXPECT_TRUE(LoggerUtil::IsVerboseEnabled(LoggerTags::AssetBundles));
  EXPECT_FALSE(LoggerUtil::IsLogEnabled(LoggerTags::AssetBundles));
  EXPECT_FALSE(LoggerUtil::IsLogErrorEnabled(LoggerTags::Server));
  // With several tags one enabled tag is enough: Server allows warnings although Gacha has no
  // entry.
  EXPECT_TRUE(LoggerUtil::IsLogWarningEnabled(LoggerTags::Server | LoggerTags::Gacha));
}

TEST_F(LoggerUtilTest, ColourOfSeveralBitsComesFromTheLowestColouredOne) {
  StartWithTypicalSettings();
  // AssetBundles is entry 1 and Server entry 3, so green wins even though Server is written first.
  EXPECT_EQ(LoggerUtil::GetColor(LoggerTags::Server | LoggerTags::AssetBundles), "00FF00FF");
  // Navigation has no level and therefore no colour; the next coloured bit decides.
  EXPECT_EQ(LoggerUtil::GetColor(LoggerTags::Navigation | LoggerTags::Server), "0000FF80");
  // A tag without an entry falls back to opaque white.
  EXPECT_EQ(LoggerUtil::GetColor(LoggerTags::Gacha), "FFFFFFFF");
}

TEST_F(LoggerUtilTest, ErrorsRaiseTheirEventsEvenWhenNotWritten) {
  StartWithTypicalSettings();
  LoggerUtil::LogError(LoggerTags::Server, "failed {0}", 7);  // error disabled for Server
  EXPECT_TRUE(lines.empty());
  // The event carries the text before formatting, with {0} still in it and not 7.
  EXPECT_EQ(errors, (std::vector<std::string>{"Server:failed {0}"}));

  // The number before the text selects the form with an error code. Its event, unlike OnError,
  // gets the formatted message, with the code put in front of the text and also passed separately.
  LoggerUtil::LogError(LoggerTags::Default, 42, "bad {0}", "thing");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, ELogUtilType::Error);
  EXPECT_EQ(lines[0].text, "<color=#FF0000FF><b>[0][Default]</b></color> bad thing");
  EXPECT_EQ(codedErrors, (std::vector<std::string>{"ErrorCode :42 ->bad thing#42"}));
  EXPECT_EQ(errors.size(), 1u);  // the call with a code does not raise OnError
}

TEST_F(LoggerUtilTest, SettingsLongerThanThirtyTwoEntriesWrap) {
  LoggerSettings settings;
  // Entries 0 to 31 keep their default values. Entry 32 falls on bit 32 mod 32 = 0, which is
  // Default, so the checks below see its Log switch and its green.
  settings.LoggerPropertiesEntries.resize(33);
  settings.LoggerPropertiesEntries[32] = Entry("wraps", kGreen, false, false, true, false);
  LoggerUtil::Start(settings);
  EXPECT_TRUE(LoggerUtil::IsLogEnabled(LoggerTags::Default));
  EXPECT_EQ(LoggerUtil::GetColor(LoggerTags::Default), "00FF00FF");
}

TEST_F(LoggerUtilTest, WithoutSettingsNothingIsWrittenButErrorsStillFire) {
  LoggerUtil::Backend backend;
  backend.write = [this](ELogUtilType level, const std::string& text, const void*) {
    lines.push_back({level, text});
  };
  // An empty optional means the resource was not found, unlike a present but unreadable text.
  backend.loadResource = [](std::string_view) { return std::optional<std::string>(); };
  LoggerUtil::SetBackend(backend);
  LoggerUtil::Log(LoggerTags::Default, "hello");
  LoggerUtil::LogError(LoggerTags::Default, "oops");
  // The warning about missing settings is the one line; neither the message nor the error is
  // written, but the error still reaches OnError.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, ELogUtilType::Warning);
  EXPECT_EQ(lines[0].text,
            "Could not find <b>Resources/Settings/LoggerSettings</b>, no log will be displayed!");
  EXPECT_EQ(errors, (std::vector<std::string>{"Default:oops"}));
}

TEST_F(LoggerUtilTest, SettingsAreReadFromTheResourceAtFirstUse) {
  LoggerUtil::Backend backend;
  backend.write = [this](ELogUtilType level, const std::string& text, const void*) {
    lines.push_back({level, text});
  };
  std::vector<std::string> asked;
  backend.loadResource = [&asked](std::string_view path) {
    asked.emplace_back(path);
    return std::optional<std::string>(
        R"({"LoggerPropertiesEntries": [
              {"Tag": "Default", "Color": [0, 0, 0, 1], "Log": true},
              {"Tag": "AssetBundles", "Color": {"r": 1, "g": 1, "b": 0, "a": 1}, "Error": true}]})");
  };
  LoggerUtil::SetBackend(backend);
  LoggerUtil::Log(LoggerTags::Default, "a");
  LoggerUtil::Log(LoggerTags::AssetBundles, "b");
  LoggerUtil::LogError(LoggerTags::AssetBundles, "c");
  // Three calls asked once: settings that were read are kept.
  EXPECT_EQ(asked, (std::vector<std::string>{"Settings/LoggerSettings"}));
  ASSERT_EQ(lines.size(), 2u);
  // This backend sets no clock, and the time is then shown as 0.
  EXPECT_EQ(lines[0].text, "<color=#000000FF><b>[0][Default]</b></color> a");
  // Colours are accepted both as an array and as an object with r, g, b and a. Message b is
  // missing because its entry turns on Error alone.
  EXPECT_EQ(lines[1].text, "<color=#FFFF00FF><b>[0][AssetBundles]</b></color> c");
}

// The resource as the built-in resources hold it: every level of Default.
constexpr const char* kDefaultOnly =
    R"({"LoggerPropertiesEntries": [{"Tag": "Default", "Color": [1, 0, 0, 1], "Error": true,
         "Warning": true, "Log": true, "Verbose": true}]})";

TEST_F(LoggerUtilTest, ALineLoggedBeforeTheResourcesAreRegisteredDoesNotSilenceLaterOnes) {
  // The fixture's backend has no loadResource, so the settings are looked up in the engine's
  // resources, where nothing is registered yet.
  engine::TestEngine engine;
  LoggerUtil::Log(LoggerTags::Default, "too early");
  LoggerUtil::LogWarning(LoggerTags::Default, "still too early");
  // Two calls failed to find settings but gave one warning, so early logging does not flood the
  // output.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text,
            "Could not find <b>Resources/Settings/LoggerSettings</b>, no log will be displayed!");

  engine::Resources::RegisterText(std::string(LoggerSettings::kResourcePath), kDefaultOnly);
  LoggerUtil::Log(LoggerTags::Default, "in time");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].text, "<color=#FF0000FF><b>[0][Default]</b></color> in time");
}

TEST_F(LoggerUtilTest, TheResourceIsLookedForUntilFoundThenNeverAgain) {
  int asked = 0;
  bool registered = false;
  LoggerUtil::Backend backend;
  backend.write = [this](ELogUtilType level, const std::string& text, const void*) {
    lines.push_back({level, text});
  };
  backend.loadResource = [&](std::string_view) {
    ++asked;
    return registered ? std::optional<std::string>(kDefaultOnly) : std::nullopt;
  };
  LoggerUtil::SetBackend(backend);

  LoggerUtil::Log(LoggerTags::Default, "a");
  LoggerUtil::Log(LoggerTags::Default, "b");
  EXPECT_FALSE(LoggerUtil::IsLogEnabled(LoggerTags::Default));
  const int askedWhileMissing = asked;
  // Each of the three calls above has to ask again while the resource is missing. The check is a
  // lower bound, so a call may ask more than once.
  EXPECT_GE(askedWhileMissing, 3);
  registered = true;
  LoggerUtil::Log(LoggerTags::Default, "c");
  LoggerUtil::Log(LoggerTags::Default, "d");
  // Message c finds the resource with one request, and d uses what c loaded.
  EXPECT_EQ(asked, askedWhileMissing + 1);
  ASSERT_EQ(lines.size(), 3u);  // one warning, then c and d
  EXPECT_EQ(lines[0].level, ELogUtilType::Warning);
  EXPECT_EQ(lines[2].text, "<color=#FF0000FF><b>[0][Default]</b></color> d");
}

TEST_F(LoggerUtilTest, AnUnreadableResourceSilencesTheLoggerWithAWarningAndIsNotReadAgain) {
  int asked = 0;
  LoggerUtil::Backend backend;
  backend.write = [this](ELogUtilType level, const std::string& text, const void*) {
    lines.push_back({level, text});
  };
  backend.loadResource = [&](std::string_view) {
    ++asked;
    // Text was found here, so the search ends even though parsing fails; a missing resource would
    // be asked for again.
    return std::optional<std::string>("{broken");
  };
  LoggerUtil::SetBackend(backend);
  LoggerUtil::Log(LoggerTags::Default, "a");
  LoggerUtil::LogError(LoggerTags::Default, "b");
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, ELogUtilType::Warning);
  EXPECT_EQ(lines[0].text,
            "Could not read <b>Resources/Settings/LoggerSettings</b> (not a JSON object), no log "
            "will be displayed!");
  // A silenced logger still raises error events.
  EXPECT_EQ(errors, (std::vector<std::string>{"Default:b"}));
}

TEST(LoggerSettingsTest, RejectsTextThatIsNotTheSettingsForm) {
  std::string error;
  EXPECT_FALSE(LoggerSettings::FromJson("not json", &error));
  // This is valid JSON, but the list is a number, so the whole text is refused; a bad single entry
  // is tolerated further down.
  EXPECT_FALSE(LoggerSettings::FromJson(R"({"LoggerPropertiesEntries": 3})", &error));
  // A missing list is accepted and means no entries. The error argument may be left out.
  auto empty = LoggerSettings::FromJson("{}");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->LoggerPropertiesEntries.empty());
  // An entry of the wrong shape keeps its place so later entries keep their tag bit.
  auto odd = LoggerSettings::FromJson(R"({"LoggerPropertiesEntries": [3, {"Log": true}]})");
  ASSERT_TRUE(odd);
  ASSERT_EQ(odd->LoggerPropertiesEntries.size(), 2u);
  // The number 3 in the list became an entry with its Log switch off.
  EXPECT_FALSE(odd->LoggerPropertiesEntries[0].Log);
  EXPECT_TRUE(odd->LoggerPropertiesEntries[1].Log);
}

TEST(LoggerTagsTest, Names) {
  EXPECT_EQ(LoggerTagsName(LoggerTags::Notifications), "Notifications");
  // Names follow bit order, not the order in which the tags were combined.
  EXPECT_EQ(LoggerTagsName(LoggerTags::Server | LoggerTags::Default), "Default, Server");
  // A bit without a name is written as its number: 1 shifted by 20 is 1048576.
  EXPECT_EQ(LoggerTagsName(static_cast<LoggerTags>(1u << 20)), "1048576");
}

}  // namespace
}  // namespace zq
