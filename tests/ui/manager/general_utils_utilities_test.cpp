// The general utilities: text forms for logs and popups, version numbers, random picks from the
// engine's generator, field areas, name clamping, time, colours, the store link, the tablet test
// and the backend SDK's error line.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "platform/engine/device/application.h"
#include "platform/engine/random/random.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/sdk/backend/error.h"
#include "tests/ui/recorded_log.h"
#include "ui/manager/general_utils.h"

namespace zq {
namespace {

// Calls GeneralUtils' static functions with fixed inputs and compares the results with exact
// expected values. Larger groups sit in tables whose loops stream the input into the failure
// message, so a broken row names itself. The text, version, area and time tests depend on their
// arguments alone. The device tests first set the engine's static platform and screen, which their
// fixture resets afterwards, and the first random test seeds the engine's generator. Tests that
// look at log lines create a RecordedLog before the call, because it catches lines only while it
// is alive.
TEST(GeneralUtilsText, BytesToReadableString) {
  struct Case {
    int64_t bytes;
    const char* text;
  };
  // The next unit starts strictly above its size: 1024 still prints in bytes, while 1025 / 1024 =
  // 1.001 prints as "1.00KB". One byte more than 1024 GB stays in GB, but twice that amount falls
  // back to the plain byte count, grouped and without decimals. Negative counts stay in bytes.
  const Case cases[] = {
      {0, "0.00B"},
      {500, "500.00B"},
      {1024, "1,024.00B"},
      {1025, "1.00KB"},
      {2048, "2.00KB"},
      {1048576, "1,024.00KB"},
      {1048577, "1.00MB"},
      {1610612736, "1.50GB"},
      {1099511627777, "1,024.00GB"},
      {2199023255552, "2,199,023,255,552B"},
      {-5, "-5.00B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GeneralUtils::BytesToReadableString(c.bytes), c.text) << c.bytes;
  }
  // Float and 32-bit arguments have to give the same text form as 64-bit ones. 2048.9 / 1024 is
  // 2.0009, so two decimals hide the fraction.
  EXPECT_EQ(GeneralUtils::BytesToReadableString(2048.9f), "2.00KB");
  EXPECT_EQ(GeneralUtils::BytesToReadableString(int32_t{500}), "500.00B");
}

TEST(GeneralUtilsText, ListsForLogs) {
  const std::vector<int32_t> empty;
  const std::vector<int32_t> ints = {3, -1, 7};
  const std::vector<std::string> names = {"a", "b"};
  // A missing list has its own marker, so a log line can tell it from an empty list, which prints
  // as a count of 0 and empty brackets.
  EXPECT_EQ(GeneralUtils::LogIntArray(nullptr), "NULL!");
  EXPECT_EQ(GeneralUtils::LogIntArray(&empty), "0 []");
  EXPECT_EQ(GeneralUtils::LogIntArray(&ints), "3 [3,-1,7]");
  EXPECT_EQ(GeneralUtils::LogStringArray(nullptr), "NULL!");
  EXPECT_EQ(GeneralUtils::LogStringArray(&names), "2 [a,b]");

  std::vector<Server::Unit> units(2);
  units[0].instanceId = "I1";
  units[0].unitId = "10";
  units[1].instanceId = "I2";
  units[1].unitId = "11";
  // The count comes first, then each unit as instanceId, a bar and unitId, with commas between
  // units.
  EXPECT_EQ(GeneralUtils::UnitInstancePlayfabArrayToString(&units), "2 [I1|10,I2|11]");
  EXPECT_EQ(GeneralUtils::UnitInstancePlayfabArrayToString(nullptr), "NULL!");
}

TEST(GeneralUtilsText, EscapeUrlWritesBlanksAsPercent20) {
  // A literal plus becomes %2B, so it can't be confused with an escaped blank. The slash is
  // escaped too, which means the function suits one piece of an address and would break a whole
  // one.
  EXPECT_EQ(GeneralUtils::EscapeURL("a b+c/d"), "a%20b%2Bc%2Fd");
  EXPECT_EQ(GeneralUtils::EscapeURL("Az09-_.~"), "Az09-_.~");
}

TEST(GeneralUtilsText, ClampUserName) {
  struct Case {
    const char* name;
    int32_t max;
    const char* expected;
  };
  // A name longer than max keeps its first max - 1 characters and gains three dots: 12 letters
  // against 10 leave 9, so the result is 12 long again. The limit decides when to cut, not how
  // long the result is. In the accented rows each character takes two bytes: three of them are 6
  // bytes, yet they fit a max of 3.
  const Case cases[] = {
      {"ABCDEFGHIJKL", 10, "ABCDEFGHI..."},
      {"ABCDEFGHIJ", 10, "ABCDEFGHIJ"},
      {"", 3, ""},
      // Counted in characters, and never cut inside one.
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 3, "\xC3\xA9\xC3\xA9..."},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 3, "\xC3\xA9\xC3\xA9\xC3\xA9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GeneralUtils::ClampUserName(c.name, c.max), c.expected) << c.name;
  }
}

TEST(GeneralUtilsText, HexadecimalColour) {
  // 0.5 * 255 = 127.5 is rounded to 128, hexadecimal 80; cutting off the fraction would give 7F.
  EXPECT_EQ(GeneralUtils::GetHexadecimalColor({1.0f, 0.0f, 0.5f}), "#FF0080");
  // Channels are clamped to 0..1 before scaling, so 2 becomes FF and -1 becomes 00. 0.0627451 *
  // 255 is 16, written with two digits as 10. The fourth component, alpha, is left out of the
  // text.
  EXPECT_EQ(GeneralUtils::GetHexadecimalColor({2.0f, -1.0f, 0.0627451f, 0.2f}), "#FF0010");
}

TEST(GeneralUtilsText, SdkErrorLine) {
  sdk::backend::Error error;
  error.HttpCode = 400;
  error.ErrorName = "InvalidParams";
  error.ErrorMessage = "Invalid input parameters";
  EXPECT_EQ(GeneralUtils::PlayFabErrorToString(error),
            "http(HTTP:400) message(ERROR:InvalidParams -- Invalid input parameters) details()");
  // Each entry prints its key and then its messages, joined by commas. The blank and line break
  // follow the last entry as well, so the text spans several lines.
  error.ErrorDetails = {{"Email", {"Email address is not valid."}}, {"Name", {"a", "b"}}};
  EXPECT_EQ(GeneralUtils::PlayFabErrorToString(error),
            "http(HTTP:400) message(ERROR:InvalidParams -- Invalid input parameters) "
            "details([Email, Email address is not valid.] \n[Name, a, b] \n)");

  testing::RecordedLog capture;
  GeneralUtils::DefaultErrorLoggerPlayerFab(error);
  EXPECT_TRUE(capture.Contains(ELogUtilType::Error, "ERROR:InvalidParams"));
}

TEST(GeneralUtilsVersion, ThreeNumericFields) {
  // The fields are weighted by 100000000, 100000 and 100: 1.2.3 gives 100000000 + 200000 + 300.
  EXPECT_EQ(GeneralUtils::GameVersionStringToInt("1.2.3"), 100200300);
  EXPECT_EQ(GeneralUtils::GameVersionStringToInt("2.10.5"), 201000500);
  EXPECT_EQ(GeneralUtils::GameVersionStringToInt("0.1.0"), 100000);
  // Past the range of a 32-bit number, still exact.
  EXPECT_EQ(GeneralUtils::GameVersionStringToInt("30.0.0"), int64_t{3000000000});
  // Compared as text, "1.10.0" would sort before "1.2.3"; as numbers it is 100200300 against
  // 101000000.
  EXPECT_TRUE(GeneralUtils::GameVersionStringToInt("1.2.3") <
              GeneralUtils::GameVersionStringToInt("1.10.0"));
}

TEST(GeneralUtilsVersion, MalformedTextGivesNothingAndALogLine) {
  // In turn: empty, too few fields, too many, a letter, a sign, an empty field, and a first field
  // that would reach about 1e19 once weighted, beyond a signed 64-bit number.
  for (const char* text : {"", "1.2", "1.2.3.4", "1.x.3", "1.-2.3", "1..3", "99999999999.0.0"}) {
    // A new capture for each text, so a line logged for an earlier one can't satisfy the check.
    testing::RecordedLog capture;
    EXPECT_FALSE(GeneralUtils::GameVersionStringToInt(text).has_value()) << text;
    EXPECT_FALSE(capture.Empty()) << text;
  }
}

TEST(GeneralUtilsFieldAreas, InverseAndAdvance) {
  using A = GlobalValues::Formation::EFieldAreas;
  struct Case {
    A area, inverse, advance;
  };
  // Inverse swaps the two ends and leaves the middle alone. Advance moves one area forward and
  // stops at ATTACK instead of wrapping round.
  const Case cases[] = {{A::DEFENSE, A::ATTACK, A::MIDFIELD},
                        {A::MIDFIELD, A::MIDFIELD, A::ATTACK},
                        {A::ATTACK, A::DEFENSE, A::ATTACK}};
  for (const Case& c : cases) {
    EXPECT_EQ(GeneralUtils::GetInverseFieldArea(c.area), c.inverse);
    EXPECT_EQ(GeneralUtils::GetAdvanceFieldArea(c.area), c.advance);
  }
}

TEST(GeneralUtilsTime, Conversions) {
  using namespace std::chrono;
  EXPECT_EQ(GeneralUtils::Get1970DateTime().time_since_epoch().count(), 0);
  // One day plus 123 ms: the milliseconds must survive the conversion.
  EXPECT_EQ(GeneralUtils::ParseMillisecondsToDateTime(86400123) - GeneralUtils::Get1970DateTime(),
            milliseconds(86400123));
  // Both functions take the total seconds and drop fractions: 125.9 is 2 minutes with 5.9 left
  // over, shown as 5. Likewise 59.99 is not rounded up to a minute.
  EXPECT_EQ(GeneralUtils::GetMinutes(125.9f), 2);
  EXPECT_EQ(GeneralUtils::GetSeconds(125.9f), 5);
  EXPECT_EQ(GeneralUtils::GetMinutes(59.99f), 0);
  EXPECT_EQ(GeneralUtils::GetSeconds(60.0f), 0);
  // Out of range or not a number: no undefined conversion.
  EXPECT_EQ(GeneralUtils::GetMinutes(1e30f), 2147483647);
  // A huge value can stop at the largest 32-bit number, but NaN has no nearest number, so it gives
  // 0.
  EXPECT_EQ(GeneralUtils::GetMinutes(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(GeneralUtils::GetSeconds(std::numeric_limits<float>::infinity()), 0);
}

TEST(GeneralUtilsTime, DaysUntilSpecificDay) {
  using namespace std::chrono;
  // 2024-03-03 was a Sunday (0); late in the day, to check the time of day does not count.
  const auto sunday = sys_days{year{2024} / March / 3} + hours(23);
  struct Case {
    int32_t shift;  // days after the Sunday
    int32_t day;
    int32_t expected;
  };
  // The expected value is (day - weekday + 7) mod 7, counted from the shifted date. Saturday to
  // Sunday is 1 and Wednesday to Tuesday is 6; the same weekday gives 0, not 7.
  const Case cases[] = {{0, 6, 6}, {0, 0, 0}, {0, 1, 1}, {6, 0, 1}, {6, 6, 0}, {3, 2, 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(GeneralUtils::DaysUntilSpecificDay(sunday + days(c.shift), c.day), c.expected)
        << c.shift << " " << c.day;
  }
  // Before 1970 too.
  const auto oldSunday = sys_days{year{1969} / December / 28};
  // This Sunday lies four days before the epoch, so its day count is negative, yet Saturday must
  // still be 6 days away.
  EXPECT_EQ(GeneralUtils::DaysUntilSpecificDay(oldSunday, 6), 6);
}

class GeneralUtilsDevice : public ::testing::Test {
 protected:
  // Platform, screen and opened addresses are static, so they would leak into later tests.
  // TearDown also runs when an ASSERT ends a test early.
  void TearDown() override {
    engine::Application::Reset();
    engine::Device::Reset();
    engine::Application::ClearOpenedUrls();
  }
};

TEST_F(GeneralUtilsDevice, GotoAppStoreOpensThePlatformsPage) {
  struct Case {
    engine::Platform platform;
    const std::string* url;
  };
  const Case cases[] = {{engine::Platform::Android, &GeneralUtils::AndroidStoreUrl},
                        {engine::Platform::IOS, &GeneralUtils::IosStoreUrl},
                        {engine::Platform::Linux, &GeneralUtils::MakerWebSiteUrl}};
  for (const Case& c : cases) {
    engine::Application::ClearOpenedUrls();
    engine::Application::SetPlatform(c.platform);
    GeneralUtils::GotoAppStore();
    // An ASSERT, because the next line reads element 0. The list was cleared for this case, so a
    // size of 1 means this call opened one page.
    ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::OpenedUrls()[0], *c.url);
  }
}

TEST_F(GeneralUtilsDevice, IsTablet) {
  struct Case {
    engine::Platform platform;
    int32_t width, height;
    float dpi;
    bool tablet;
  };
  // The inches are the pixel diagonal over the density: 1536 x 2048 has a diagonal of 2560, and
  // 2560 / 264 = 9.7. The 700 x 799 row would measure 10.6 inches, so only its pixel size rules it
  // out.
  const Case cases[] = {
      {engine::Platform::Android, 1536, 2048, 264, true},  // 9.7 inches
      {engine::Platform::IOS, 1080, 1920, 440, false},     // 5 inches
      {engine::Platform::IOS, 1950, 3900, 600, true},      // 7.27 inches
      {engine::Platform::Android, 700, 799, 100, false},   // under 800 pixels
      {engine::Platform::Linux, 1536, 2048, 264, false},   // not a phone or tablet platform
      {engine::Platform::Android, 1536, 2048, 0, false},   // density unknown
  };
  for (const Case& c : cases) {
    engine::Application::SetPlatform(c.platform);
    engine::Device::SetScreen(c.width, c.height, c.dpi);
    EXPECT_EQ(GeneralUtils::IsTablet(), c.tablet) << c.width << "x" << c.height << "@" << c.dpi;
  }
}

TEST(GeneralUtilsRandom, PicksStayInRangeAndTheListKeepsItsItems) {
  engine::Random::SetSeed(7);
  const std::vector<int32_t> one = {42};
  EXPECT_EQ(GeneralUtils::SelectRandomItem(one), 42);
  EXPECT_THROW(GeneralUtils::SelectRandomItem(std::vector<int32_t>{}), std::invalid_argument);

  // Each pass takes the 2 out, picks from the rest and appends the 2 again, so the first pass
  // turns 1, 2, 3 into 1, 3, 2. Callers must expect their list to be reordered.
  std::vector<int32_t> list = {1, 2, 3};
  for (int i = 0; i < 50; ++i) {
    const int32_t picked = GeneralUtils::SelectAnotherRandomItem(list, 2);
    EXPECT_NE(picked, 2);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(std::count(list.begin(), list.end(), 2), 1);
  }
  EXPECT_EQ(list.back(), 2);  // put back at the end
}

TEST(GeneralUtilsRandom, AnExcludeNotInTheListIsNotAdded) {
  testing::RecordedLog capture;
  std::vector<std::string> list = {"a", "b"};
  const std::string picked = GeneralUtils::SelectAnotherRandomItem(list, std::string("z"));
  EXPECT_TRUE(picked == "a" || picked == "b");
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(capture.Contains(ELogUtilType::Warning, "z was not found in List"));

  // Both items equal the exclude, so nothing is left to pick. The call throws, and the caller's
  // list must still hold both copies afterwards.
  std::vector<int32_t> onlyExcluded = {5, 5};
  EXPECT_THROW(GeneralUtils::SelectAnotherRandomItem(onlyExcluded, 5), std::invalid_argument);
  EXPECT_EQ(onlyExcluded, (std::vector<int32_t>{5, 5}));
}

TEST(GeneralUtilsPoints, MidPointsAroundARectangle) {
  const std::array<engine::Vector2, 4> corners = {engine::Vector2{0, 0}, engine::Vector2{0, 10},
                                                  engine::Vector2{20, 10}, engine::Vector2{20, 0}};
  // Corner i lands at index 2i and the middle of the edge to the next corner at 2i + 1. The last
  // edge wraps to the first corner: (20, 0) and (0, 0) give (10, 0).
  const std::array<engine::Vector2, 8> expected = {engine::Vector2{0, 0},   engine::Vector2{0, 5},
                                                   engine::Vector2{0, 10},  engine::Vector2{10, 10},
                                                   engine::Vector2{20, 10}, engine::Vector2{20, 5},
                                                   engine::Vector2{20, 0},  engine::Vector2{10, 0}};
  EXPECT_EQ(GeneralUtils::GenerateMidPoints(corners), expected);
}

TEST(GeneralUtilsPoints, LocalPointsAreAroundThePivot) {
  engine::TestEngine engine;
  engine::GameObject* root = engine.CreateGameObject("Root");
  engine::RectTransform* rt = engine::CreateUiObject("Rect", root);
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({200.f, 100.f});
  const std::array<engine::Vector2, 8> points = GeneralUtils::GetLocalPointsAroundTransform(*rt);
  // With the pivot in the centre, a 200 x 100 rectangle runs from -100 to 100 and from -50 to 50.
  // Even indices are corners and odd ones edge middles, in the order of GenerateMidPoints.
  EXPECT_EQ(points[0], (engine::Vector2{-100, -50}));
  EXPECT_EQ(points[1], (engine::Vector2{-100, 0}));
  EXPECT_EQ(points[2], (engine::Vector2{-100, 50}));
  EXPECT_EQ(points[4], (engine::Vector2{100, 50}));
  EXPECT_EQ(points[7], (engine::Vector2{0, -50}));
}

}  // namespace
}  // namespace zq
