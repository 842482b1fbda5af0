/*
 * Pure calculations behind the tours panel, with no state kept between calls. Times go from a
 * tour's start and duration to seconds left, and from there to a text key with its variables. The
 * remaining functions pick the next stage from the played records, name a difficulty, and say why
 * a tour can't be shown.
 */
#include "screens/competition/tour_rules.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "records/record.h"

namespace zq::tours {

namespace {

std::string TwoDigits(int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
  return text;
}

}  // namespace

TourText TimerText(double secondsLeft) {
  // Fractions are cut off, so 59.9 gives 59. Infinity and NaN become 0 here because casting them
  // to an integer is undefined.
  const int64_t total =
      std::isfinite(secondsLeft) && secondsLeft > 0 ? static_cast<int64_t>(secondsLeft) : 0;
  const int64_t days = total / 86400;
  const int64_t hours = total / 3600 % 24;
  const int64_t minutes = total / 60 % 60;
  const int64_t seconds = total % 60;
  // The largest unit that is at least one picks the text: 90061 s gives 1 day 1 hour, 3900 s gives
  // 1 hour "05", 67 s gives 1 minute "07".
  if (days >= 1) {
    return {"tour_timeleft_days",
            {{"days", std::to_string(days)}, {"hours", std::to_string(hours)}}};
  }
  if (hours >= 1) {
    return {"tour_timeleft_hours",
            {{"hours", std::to_string(hours)}, {"minutes", TwoDigits(minutes)}}};
  }
  return {"tour_timeleft_minutes",
          {{"minutes", std::to_string(minutes)}, {"seconds", TwoDigits(seconds)}}};
}

double SecondsLeft(const Server::Tour& tour, base::TimePoint serverNow) {
  // Works in milliseconds and divides as a double, so fractions of a second survive. The result
  // turns negative once the end has passed.
  const int64_t endMillis = tour.startTime + tour.durationInSeconds * 1000;
  return static_cast<double>(endMillis - base::ToUnixMillis(serverNow)) / 1000.0;
}

int32_t NextStage(const std::string& tourId, Server::ETourDifficulty difficulty,
                  const std::vector<Server::TourFullId>& playedStages) {
  for (const Server::TourFullId& played : playedStages) {
    // A record with stage 2 yields 3. The result isn't capped by the encounter's stage count,
    // which this function never sees.
    if (played.id == tourId && played.difficulty == difficulty) return played.stage + 1;
  }
  return 0;
}

std::string StageJson(const Server::TourFullId& stage) {
  return Server::ToJsonText(stage);
}

std::string DifficultyName(Server::ETourDifficulty difficulty) {
  switch (difficulty) {
    case Server::ETourDifficulty::BEGINNER:
      return "BEGINNER";
    case Server::ETourDifficulty::EASY:
      return "EASY";
    case Server::ETourDifficulty::MEDIUM:
      return "MEDIUM";
    case Server::ETourDifficulty::HARD:
      return "HARD";
  }
  return std::to_string(static_cast<int32_t>(difficulty));
}

std::string Unlistable(const Server::Tour& tour) {
  // The id is checked first because the later reasons quote it. One encounter without stages
  // rejects the whole tour.
  if (tour.id.empty()) return "a tour without an id";
  if (tour.encounters.empty()) return "tour " + tour.id + " has no encounters";
  for (const Server::TourEncounter& encounter : tour.encounters) {
    if (encounter.stageCount < 1) {
      return "tour " + tour.id + " has an encounter of " + std::to_string(encounter.stageCount) +
             " stages";
    }
  }
  return {};
}

}  // namespace zq::tours
