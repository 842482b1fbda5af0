// The texts the header and the profile bar make: the energy countdown (minutes and seconds of
// the hour, the hours dropped) and the display name cut to 25 characters.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "screens/home/match_panels.h"
#include "screens/home/p_home_header.h"
#include "screens/home/p_main.h"

namespace zq {
namespace {

TEST(EnergyCountdownTest, ShowsMinutesAndSecondsOfTheHour) {
  using std::chrono::hours;
  using std::chrono::milliseconds;
  using std::chrono::minutes;
  using std::chrono::seconds;
  struct Case {
    milliseconds remaining;
    const char* shown;
  };
  const Case cases[] = {
      {hours(1) + minutes(1) + seconds(5), "01:05"},
      {minutes(59) + seconds(59), "59:59"},
      {seconds(1), "00:01"},
      {milliseconds(1500), "00:01"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnergyHeaderCurrency::CountdownText(c.remaining),
              std::string(c.shown) + EnergyHeaderCurrency::kCountdownSuffix)
        << c.shown;
  }
}

TEST(ProfileNameTest, KeepsTwentyFiveCharactersAndCutsLongerNames) {
  const std::string exactly25(25, 'a');
  EXPECT_EQ(P_ProfileBar::ShownName(exactly25), exactly25);
  EXPECT_EQ(P_ProfileBar::ShownName(std::string(26, 'b')), std::string(24, 'b') + "...");
  // Characters, not bytes: a name of accented letters keeps 25 of them.
  std::string accented;
  for (int i = 0; i < 25; ++i) accented += "\xC3\xA9";
  EXPECT_EQ(P_ProfileBar::ShownName(accented), accented);
}

TEST(MatchMakingCaptionTest, AFreeMatchSaysPlayAndAPaidOneItsCost) {
  // Without tables the keys show; the cost is filled into its tag.
  EXPECT_EQ(P_MatchMakingPanel::CostCaption(0), "button_play_match");
  EXPECT_EQ(P_MatchMakingPanel::CostCaption(-3), "button_play_match");
  EXPECT_EQ(P_MatchMakingPanel::CostCaption(5), "button_play_match_with_energy");
}

}  // namespace
}  // namespace zq
