// The match scene's signals, fired on the Gameplay scene's signal bus.
#pragma once

#include <cstdint>

namespace zq {

// The match's rewards panel has closed (the tutorial waits for it on the project bus).
struct MatchRewardsClosedSignal {};

// The tutorial stops and resumes a playing half.
struct PauseMatchSignal {};
struct ResumeMatchSignal {};
// A presentation play ran; PlayCount is its 0-based index in the half (filler passes counted).
struct MatchPlayFinishedSignal {
  int32_t PlayCount = 0;
};
// A half's end-of-time wait is over.
struct MatchTimeEndedSignal {};
// The half-time stats panel's intro has ended.
struct HalfTimeStatsAnimationCompletedSignal {};

}  // namespace zq
