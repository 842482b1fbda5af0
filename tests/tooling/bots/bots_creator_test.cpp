// The bot and marker data: the worked examples of bots 1 and 100, the invariants every bot
// keeps, the marker steps, the account names and the title choice.
#include "tooling/bots/bots_creator.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/global/app_settings.h"
#include "frame/utils/mathf_helper.h"
#include "tooling/bots/bot_account_generator.h"
#include "tooling/builders/tooling_test_factory.h"

namespace zq {
namespace {

// Bots are numbered from 1 while the list counts from 0, so bot 100 is bots[99]. The creator is
// used with its own defaults, which ties these figures to them: a changed default or rounding rule
// in BotsCreator shows up here first.
TEST(BotsCreatorTest, BotsOneAndOneHundredAreTheWorkedExamples) {
  std::vector<BotData> bots;
  BotsCreator().CreateBotsData(bots);
  // An assertion rather than an expectation, because bots[99] below would read past the end of a
  // shorter list.
  ASSERT_EQ(bots.size(), 455u);
  const BotData& first = bots[0];
  EXPECT_FLOAT_EQ(first.OpponentLineupPowerBase, 8.08f);
  EXPECT_EQ(first.OpponentLevel, 1);
  EXPECT_EQ(first.WinMatches, 2);
  EXPECT_EQ(first.DrawMatches, 1);
  EXPECT_EQ(first.LoseMatches, 0);
  const BotData& hundredth = bots[99];
  EXPECT_FLOAT_EQ(hundredth.OpponentLineupPowerBase, 21.63f);
  EXPECT_EQ(hundredth.OpponentLevel, 2);
  EXPECT_EQ(hundredth.WinMatches, 4);
  EXPECT_EQ(hundredth.DrawMatches, 2);
  EXPECT_EQ(hundredth.LoseMatches, 2);
}

// Checks relations instead of figures, so it covers the whole list. SCOPED_TRACE adds the bot's
// number, counted from 1, to a failure message.
TEST(BotsCreatorTest, EveryBotKeepsTheInvariants) {
  std::vector<BotData> bots;
  BotsCreator().CreateBotsData(bots);
  for (size_t i = 0; i < bots.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const BotData& bot = bots[i];
    // Powers grow and keep two decimals; levels and records are never below their floors.
    if (i > 0) EXPECT_GE(bot.OpponentLineupPowerBase, bots[i - 1].OpponentLineupPowerBase);
    // A power with two decimals lands on a whole number once multiplied by 100, up to float error:
    // 21.63 gives about 2163, while 21.635 would give 2163.5 and miss the 0.01 tolerance by far.
    const float hundredths = bot.OpponentLineupPowerBase * 100.f;
    EXPECT_NEAR(hundredths, std::round(hundredths), 0.01f);
    EXPECT_GE(bot.OpponentLevel, 1);
    EXPECT_GE(bot.LoseMatches, 0);
    EXPECT_GE(bot.DrawMatches, 0);
    EXPECT_GE(bot.WinMatches, 0);
    // Wins are what remains: the record never has fewer games than the previous bot's, give
    // or take the fraction each of the three roundings carries.
    const int32_t games = bot.WinMatches + bot.DrawMatches + bot.LoseMatches;
    // With the 4, 2 and 2 matches of bot 100, 8 in all, the next bot may show as few as 5. The
    // first bot has no predecessor and is skipped.
    if (i > 0) {
      const BotData& before = bots[i - 1];
      EXPECT_GE(games + 3, before.WinMatches + before.DrawMatches + before.LoseMatches);
    }
  }
  // The last bot has played far more than the first.
  EXPECT_GT(bots.back().WinMatches, 10 * bots.front().WinMatches);
  // A later start takes the same data: bot number 11 is the same whichever list holds it.
  EXPECT_FLOAT_EQ(BotsCreator().CreateBotData(11).OpponentLineupPowerBase,
                  bots[10].OpponentLineupPowerBase);
}

// The two creators agree once their minimum power is made equal, so a default changed in only one
// of them makes this test fail.
TEST(BotsCreatorTest, TheBuilderDiffersFromTheComponentOnlyInMinimumPower) {
  BotsCreator built = ToolingTestFactory::BotsCreator().Build();
  BotsCreator component;
  EXPECT_FLOAT_EQ(built.minPower, 0.08f);
  // The built creator takes over the component's minimum power before either list is made. From
  // then on both run the same arithmetic on the same inputs, which is why the powers below are
  // compared exactly and not within a tolerance.
  built.minPower = component.minPower;
  std::vector<BotData> a;
  std::vector<BotData> b;
  built.CreateBotsData(a);
  component.CreateBotsData(b);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].OpponentLineupPowerBase, b[i].OpponentLineupPowerBase);
    EXPECT_EQ(a[i].WinMatches, b[i].WinMatches);
  }
  // The builder converts to a BotsCreator by itself here, without Build(). The count decides the
  // length of the list, so 3 replaces the default 455.
  BotsCreator small = ToolingTestFactory::BotsCreator().WithTotalFakeOpponents(3).WithMinPower(8);
  std::vector<BotData> three;
  small.CreateBotsData(three);
  EXPECT_EQ(three.size(), 3u);
}

// Markers start at 0 and go up by the range while they do not pass the maximum, which itself
// counts when a step lands on it.
TEST(MarkersCreatorTest, MarkersStepByThePowerRangeUpToTheMaximum) {
  struct Case {
    float max;
    float range;
    size_t count;
    float last;
  };
  // 6100 / 50 is 122 steps, and the marker at 0 makes 123. 6100 / 60 is 101.67, so 101 whole steps
  // plus the first marker make 102, ending at 101 * 60 = 6060. A maximum of 0 still gives the
  // marker at 0, while a range of 0 gives an empty list.
  for (const Case& c : {Case{6100, 50, 123, 6100}, Case{6100, 60, 102, 6060}, Case{0, 50, 1, 0},
                        Case{100, 0, 0, 0}}) {
    std::vector<MarkerData> markers;
    MarkersCreator creator =
        ToolingTestFactory::MarkersCreator().WithMaxMarkerPower(c.max).WithPowerRange(c.range);
    creator.CreateMarkersData(markers);
    ASSERT_EQ(markers.size(), c.count) << c.max << "/" << c.range;
    // The case with range 0 has no markers, and front() or back() on an empty vector is undefined.
    if (!markers.empty()) {
      EXPECT_EQ(markers.front().MarkerPower, 0.f);
      EXPECT_EQ(markers.back().MarkerPower, c.last);
    }
  }
}

// E-mail names pad the number to six digits, so 454 becomes 000454; the display name leaves 12 as
// it is.
TEST(BotAccountGeneratorTest, AccountNamesAndTitleChoice) {
  EXPECT_EQ(BotAccountGenerator::BotEmail(0, "@bots.test"), "fakePlayer_000000@bots.test");
  EXPECT_EQ(BotAccountGenerator::BotEmail(454, "@bots.test"), "fakePlayer_000454@bots.test");
  EXPECT_EQ(BotAccountGenerator::MarkerEmail(12, "@bots.test"), "markerPlayer_000012@bots.test");
  EXPECT_EQ(BotAccountGenerator::MarkerDisplayName(12), "MarkerPlayer_12");
  std::string title;
  std::string error;
  // With the flag true the given title is used, so an empty one is refused and the reason is
  // written to error.
  EXPECT_FALSE(BotAccountGenerator::GetTitleId(EServerEnvironment::Dev, true, "", title, &error));
  EXPECT_EQ(error, "Empty or null TitleId");
  EXPECT_TRUE(BotAccountGenerator::GetTitleId(EServerEnvironment::Dev, true, "ABC", title, &error));
  EXPECT_EQ(title, "ABC");
  EXPECT_TRUE(
      BotAccountGenerator::GetTitleId(EServerEnvironment::Dev, false, "ABC", title, &error));
  // The title still held ABC from the call before, so this also shows that the call wrote its
  // output. With the flag false the given title is not the one chosen.
  EXPECT_NE(title, "ABC");
}

TEST(ToolingSettingsTest, ThePasswordComesFromTheDeploymentSettingsAndMustBeSixDigits) {
  // The process id keeps test processes running at the same time from writing each other's file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("zq_tooling_settings_test_" + std::to_string(::getpid()) + ".json");
  struct Case {
    const char* text;
    const char* setting;  // "tooling.password", null for none
    bool ok;
  };
  // The password may come from the setting or from the file. Five digits and six letters are both
  // refused, and a valid password does not rescue a file that fails to parse.
  for (const Case& c : {Case{R"({"MailDomain":"@bots.test"})", "123456", true},
                        Case{R"({"MailDomain":"@bots.test"})", nullptr, false},
                        Case{R"({"MailDomain":"@bots.test"})", "12345", false},
                        Case{R"({"MailDomain":"@bots.test"})", "abcdef", false},
                        Case{R"({"MailDomain":"@bots.test","Password":"123456"})", nullptr, true},
                        Case{"{not json", "123456", false}}) {
    // Settings are shared by the whole process. Without the reset the second case would still find
    // the 123456 of the first and load successfully.
    AppSettings::Reset();
    if (c.setting) AppSettings::Set("tooling.password", c.setting);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load opens the file.
    std::ofstream(file) << c.text;
    std::string error;
    auto settings = ToolingSettings::Load(file, &error);
    EXPECT_EQ(settings.has_value(), c.ok) << c.text;
    if (settings) {
      EXPECT_EQ(settings->Password, "123456");
    }
  }
  AppSettings::Reset();
  std::filesystem::remove(file);
  // A file that does not exist gives no settings, and the error pointer may be left out.
  EXPECT_FALSE(ToolingSettings::Load(file));
}

}  // namespace
}  // namespace zq
