// MatchRewardsPanelParams: what the match rewards panel opens with: the end-of-match answer
// (match type, result, progression and the rewards lists) and the level the player had before it.
#pragma once

#include <cstdint>

#include "backend/records/match_records.h"

namespace zq {

struct MatchRewardsPanelParams {
  Server::EndMatchResponse endMatchResponse;
  int32_t previousLevel = 0;
};

}  // namespace zq
