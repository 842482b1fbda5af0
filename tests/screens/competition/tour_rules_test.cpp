// The tours panel's decisions apart from its widgets: the timer texts at each scale, the next
// stage of an encounter from the stages played, the opponent selection's extra data and the
// tours the list leaves out.
#include "screens/competition/tour_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "records/record.h"

namespace zq {
namespace {

using Server::ETourDifficulty;

// Calls the tour rules as plain functions on literal tours, times and stage records, with no
// engine, pool or container behind them. Vars() flattens a text into its key followed by its
// variables in stored order, such as "tour_timeleft_hours hours=2 minutes=05", so one compare
// covers key, tags, order and padding. The present moment is passed in, so no result depends on a
// clock, and the tests share no state.
std::string Vars(const tours::TourText& text) {
  std::string out = text.key;
  for (const TagValuePair& v : text.vars) out += " " + v.tag + "=" + v.value;
  return out;
}

TEST(TourRulesTest, TheTimerShowsTheTwoLargestUnitsWithTwoDigitMinutesAndSeconds) {
  struct Case {
    double seconds;
    const char* expected;
  };
  // Whatever lies below the two units shown is cut off, not rounded: 1 day, 3 hours and 59 s loses
  // the 59 s, and 7.9 s shows as 07. Exactly 3600 s already counts as an hour. Only the second
  // unit is padded, so minutes read 05 after hours but 0 when they lead. NaN needs its own row
  // because it compares false with everything, so a plain "below zero" check would let it through.
  const Case cases[] = {
      {86400 + 3 * 3600 + 59, "tour_timeleft_days days=1 hours=3"},
      {86400 * 12.0, "tour_timeleft_days days=12 hours=0"},
      {2 * 3600 + 5 * 60 + 30, "tour_timeleft_hours hours=2 minutes=05"},
      {3600, "tour_timeleft_hours hours=1 minutes=00"},
      {59 * 60 + 7.9, "tour_timeleft_minutes minutes=59 seconds=07"},
      {0.5, "tour_timeleft_minutes minutes=0 seconds=00"},
      // An ended tour whose entry keeps counting down shows no time left, never a negative one.
      {-3.5, "tour_timeleft_minutes minutes=0 seconds=00"},
      {-90000, "tour_timeleft_minutes minutes=0 seconds=00"},
      {std::numeric_limits<double>::quiet_NaN(), "tour_timeleft_minutes minutes=0 seconds=00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Vars(tours::TimerText(c.seconds)), c.expected) << c.seconds;
}

TEST(TourRulesTest, SecondsLeftCountFromTheServerClockToStartPlusDuration) {
  Server::Tour tour;
  tour.startTime = 1767225600000;
  tour.durationInSeconds = 3600;
  EXPECT_DOUBLE_EQ(tours::SecondsLeft(tour, base::FromUnixMillis(1767225600000)), 3600.0);
  // The end is 1767225600000 + 3600 x 1000 = 1767229200000, and 1500 ms later gives -1.5. The
  // value is not clamped here; TimerText does that for display.
  EXPECT_DOUBLE_EQ(tours::SecondsLeft(tour, base::FromUnixMillis(1767229200000 + 1500)), -1.5);
}

TEST(TourRulesTest, TheNextStageFollowsTheFirstRecordOfThatTourAndDifficulty) {
  // T1 has two EASY records, 4 and 8. The first one decides, so the next stage is 5 and not 9.
  const std::vector<Server::TourFullId> played = {
      {"other", ETourDifficulty::EASY, 7},
      {"T1", ETourDifficulty::BEGINNER, 2},
      {"T1", ETourDifficulty::EASY, 4},
      {"T1", ETourDifficulty::EASY, 8},
  };
  struct Case {
    const char* id;
    ETourDifficulty difficulty;
    int32_t next;
  };
  // A tour or difficulty without a record, such as T1 on HARD, starts at stage 0.
  for (const Case& c :
       {Case{"T1", ETourDifficulty::EASY, 5}, Case{"T1", ETourDifficulty::BEGINNER, 3},
        Case{"T1", ETourDifficulty::HARD, 0}, Case{"T2", ETourDifficulty::EASY, 0},
        Case{"other", ETourDifficulty::EASY, 8}}) {
    EXPECT_EQ(tours::NextStage(c.id, c.difficulty, played), c.next) << c.id;
  }
  EXPECT_EQ(tours::NextStage("T1", ETourDifficulty::EASY, {}), 0);
}

TEST(TourRulesTest, TheStageGoesToTheOpponentSelectionAsJsonWithTheDifficultyAsANumber) {
  const Server::TourFullId stage{"T1", ETourDifficulty::MEDIUM, 3};
  // Compared as exact text, so the order of the fields and the lack of spaces count too.
  EXPECT_EQ(tours::StageJson(stage), R"({"id":"T1","difficulty":2,"stage":3})");
  // The match side reads it back as the same stage.
  auto read = Server::ParseJsonText<Server::TourFullId>(tours::StageJson(stage));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->id, "T1");
  EXPECT_EQ(read->difficulty, ETourDifficulty::MEDIUM);
  EXPECT_EQ(read->stage, 3);
}

TEST(TourRulesTest, DifficultyNamesKeyTheTextsAndAnUnknownValueIsNamedByItsNumber) {
  EXPECT_EQ(tours::DifficultyName(ETourDifficulty::BEGINNER), "BEGINNER");
  EXPECT_EQ(tours::DifficultyName(ETourDifficulty::HARD), "HARD");
  EXPECT_EQ(tours::DifficultyName(static_cast<ETourDifficulty>(9)), "9");
}

// The empty string means the tour can be listed. Each refused tour is a copy of the sound one with
// a single thing spoiled, so the reason returned can only come from that.
TEST(TourRulesTest, ATourWithoutIdEncountersOrStagesIsLeftOutWithItsReason) {
  Server::Tour sound;
  sound.id = "T1";
  sound.encounters = {{ETourDifficulty::BEGINNER, 5, 10, "enc"}};
  EXPECT_EQ(tours::Unlistable(sound), "");
  Server::Tour noId = sound;
  noId.id.clear();
  EXPECT_NE(tours::Unlistable(noId), "");
  Server::Tour noEncounters = sound;
  noEncounters.encounters.clear();
  EXPECT_NE(tours::Unlistable(noEncounters).find("no encounters"), std::string::npos);
  Server::Tour noStages = sound;
  noStages.encounters[0].stageCount = 0;
  EXPECT_NE(tours::Unlistable(noStages).find("0 stages"), std::string::npos);
}

}  // namespace
}  // namespace zq
