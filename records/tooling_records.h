// Records of the developer tooling's functions: one bot's line-up, level and match record
// (BotData, for "CreateLineUpWithPower"), one matchmaking marker's power (MarkerData, for
// "SetupMatchmakingMarker") and the answer of "RevokeOldItemsFromFakePlayers", which tells
// whether the bot still holds units to take away (needsMoreRemoval).
#pragma once

#include <cstdint>

#include "records/record.h"
#include "records/server_base.h"

namespace zq::Server {

struct BotData : ServerRequest {
  float OpponentLineupPowerBase = 0;
  int32_t OpponentLevel = 0;
  int32_t LoseMatches = 0;
  int32_t DrawMatches = 0;
  int32_t WinMatches = 0;
  ZQ_RECORD_DERIVED(BotData, ServerRequest, ZQ_FIELD(OpponentLineupPowerBase),
                    ZQ_FIELD(OpponentLevel), ZQ_FIELD(LoseMatches), ZQ_FIELD(DrawMatches),
                    ZQ_FIELD(WinMatches))
};

struct MarkerData : ServerRequest {
  float MarkerPower = 0;
  ZQ_RECORD_DERIVED(MarkerData, ServerRequest, ZQ_FIELD(MarkerPower))
};

struct RevokeOldItemsResponse : ServerResponse {
  bool needsMoreRemoval = false;
  ZQ_RECORD_DERIVED(RevokeOldItemsResponse, ServerResponse, ZQ_FIELD(needsMoreRemoval))
};

}  // namespace zq::Server
