/*
 * Turns plays and their enumerations into text, as a bracketed diagnostic line or a lower-case
 * phrase for the match. Both take the area's name from GlobalValues::Formation.
 */
#include "match/engine/simulation/play_data.h"

#include <cctype>

namespace zq {

const char* ToString(EPlayerType side) {
  switch (side) {
    case EPlayerType::PLAYER:
      return "PLAYER";
    case EPlayerType::OPPONENT:
      return "OPPONENT";
  }
  // Reached by a value outside the enumeration, for instance one cast from a record.
  return "?";
}

const char* ToString(EGoalScored goal) {
  switch (goal) {
    case EGoalScored::NO:
      return "NO";
    case EGoalScored::PLAYER:
      return "PLAYER";
    case EGoalScored::OPPONENT:
      return "OPPONENT";
  }
  return "?";
}

std::string PlayData::ToString() const {
  // The zq:: prefix is needed because the member ToString hides the free functions.
  return std::string("[") + zq::ToString(ballControl) + "] " +
         GlobalValues::Formation::ToString(fieldArea) +
         " :: goalScored = " + zq::ToString(goalScored);
}

std::string PlayData::ToMatchString() const {
  std::string area = GlobalValues::Formation::ToString(fieldArea);
  // The cast to unsigned char is required: tolower is undefined for negative char values.
  for (char& c : area) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "makes a play in " + area;
}

}  // namespace zq
