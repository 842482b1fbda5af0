// What the tours panel decides apart from its widgets: the timer text of a tour, the next stage
// of an encounter from the stages played, the opponent selection's extra data for a stage, and
// the texts keyed by a difficulty's name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/time.h"
#include "frame/localization/i_localization_manager.h"
#include "records/tour_records.h"

namespace zq::tours {

struct TourText {
  std::string key;
  std::vector<TagValuePair> vars;
};

// The remaining time as days and hours, hours and minutes ("05") or minutes and seconds ("07");
// a time below zero shows zero time left.
TourText TimerText(double secondsLeft);
// Seconds from `serverNow` to the tour's end (start in ms since 1970 plus its duration).
double SecondsLeft(const Server::Tour& tour, base::TimePoint serverNow);
// The stage the player plays next in one encounter: the first played record of that tour and
// difficulty, plus one; 0 without one.
int32_t NextStage(const std::string& tourId, Server::ETourDifficulty difficulty,
                  const std::vector<Server::TourFullId>& playedStages);
// The opponent selection's extra data for a stage: {"id":...,"difficulty":N,"stage":N}.
std::string StageJson(const Server::TourFullId& stage);
// "BEGINNER", "EASY", "MEDIUM" or "HARD"; the number for another value.
std::string DifficultyName(Server::ETourDifficulty difficulty);
// A tour the panel cannot list (no id, no encounters, a stage count below one): the reason, or
// empty for a sound tour.
std::string Unlistable(const Server::Tour& tour);

}  // namespace zq::tours
