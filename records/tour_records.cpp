/*
 * Builds a tour's encounter id from its id and a fixed key per difficulty, handing an unknown
 * difficulty back as an error value.
 */
#include "records/tour_records.h"

namespace zq::Server {

Result<std::string> TourEncounter::GetUnlockKey(ETourDifficulty pDifficulty) {
  switch (pDifficulty) {
    case ETourDifficulty::BEGINNER:
      return std::string("ToursEncounter1");
    case ETourDifficulty::EASY:
      return std::string("ToursEncounter2");
    case ETourDifficulty::MEDIUM:
      return std::string("ToursEncounter3");
    case ETourDifficulty::HARD:
      return std::string("ToursEncounter4");
  }
  // Reached when the number matches none of the cases; 7 gives "tour difficulty 7 out of range".
  return RecordError{
      "pDifficulty",
      "tour difficulty " + std::to_string(static_cast<int32_t>(pDifficulty)) + " out of range"};
}

Result<std::string> TourFullId::GetTourEncounterId() const {
  Result<std::string> key = TourEncounter::GetUnlockKey(difficulty);
  if (!key) return key;
  return id + key.Value();
}

}  // namespace zq::Server
