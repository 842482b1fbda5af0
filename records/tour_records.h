// Tour records: the tour definitions (title data and GetAvailableTours), the stages played, and
// the restart of a tour encounter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/record.h"
#include "records/server_base.h"

namespace zq::Server {

enum class ETourDifficulty : int32_t { BEGINNER = 0, EASY = 1, MEDIUM = 2, HARD = 3 };
enum class ETourType : int32_t {
  NONE = 0,
  CORNUCOPIA = 1,
  ATTACK = 2,
  PASS = 3,
  DEFENSE = 4,
  CREDITS = 5
};

struct TourEncounter {
  ETourDifficulty difficulty{};
  int32_t energyCost = 0;
  int32_t stageCount = 0;
  std::string descriptionKey;

  // The unlock name of a difficulty's encounters: "ToursEncounter1" (BEGINNER) to
  // "ToursEncounter4" (HARD). Any other value (a server may send one) is an error value naming
  // the argument, never an exception.
  static Result<std::string> GetUnlockKey(ETourDifficulty pDifficulty);

  ZQ_RECORD(TourEncounter, ZQ_FIELD(difficulty), ZQ_FIELD(energyCost), ZQ_FIELD(stageCount),
            ZQ_FIELD(descriptionKey))
};

struct Tour {
  std::string id;
  std::string imageId;
  std::string titleKey;
  std::string descriptionKey;
  ETourType type{};
  int64_t startTime = 0;
  int64_t durationInSeconds = 0;
  std::vector<TourEncounter> encounters;  // one per difficulty

  ZQ_RECORD(Tour, ZQ_FIELD(id), ZQ_FIELD(imageId), ZQ_FIELD(titleKey), ZQ_FIELD(descriptionKey),
            ZQ_FIELD(type), ZQ_FIELD(startTime), ZQ_FIELD(durationInSeconds), ZQ_FIELD(encounters))
};

// One stage of a tour.
struct TourFullId {
  std::string id;
  ETourDifficulty difficulty{};
  int32_t stage = 0;

  // The tour id followed by the unlock key of its difficulty (T1 at MEDIUM: "T1ToursEncounter3").
  Result<std::string> GetTourEncounterId() const;

  ZQ_RECORD(TourFullId, ZQ_FIELD(id), ZQ_FIELD(difficulty), ZQ_FIELD(stage))
};

struct ToursState {
  std::vector<TourFullId> playedStages;
  ZQ_RECORD(ToursState, ZQ_FIELD(playedStages))
};

struct RestartTourRequest : ServerRequest {
  std::string id;
  ETourDifficulty difficulty{};
  ZQ_RECORD_DERIVED(RestartTourRequest, ServerRequest, ZQ_FIELD(id), ZQ_FIELD(difficulty))
};

struct RestarTourResult : ServerResponse {
  ToursState tourState;
  ZQ_RECORD_DERIVED(RestarTourResult, ServerResponse, ZQ_FIELD(tourState))
};

// The reply of GetAvailableTours; its second key is spelled "toursstate".
struct GetAvailableToursErrorResponse : ServerResponse {
  std::vector<Tour> availableTours;
  ToursState toursstate;
  ZQ_RECORD_DERIVED(GetAvailableToursErrorResponse, ServerResponse, ZQ_FIELD(availableTours),
                    ZQ_FIELD(toursstate))
};

}  // namespace zq::Server
