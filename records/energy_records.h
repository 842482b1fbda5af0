// Energy refill records: the refill configuration of the title data, the player's refill state,
// and the refill functions (whose requests carry no fields of their own).
#pragma once

#include <cstdint>
#include <string>

#include "records/record.h"
#include "records/server_base.h"
#include "records/shared_values.h"

namespace zq::Server {

struct EnergyRefillConfiguration {
  int32_t maxNumberOfAds = 0;
  int32_t energyRefilledByAd = 0;
  int32_t timeToRefillVideos = 0;
  Currency priceToFullRefill;
  std::string placementId;  // the ad placement
  ZQ_RECORD(EnergyRefillConfiguration, ZQ_FIELD(maxNumberOfAds), ZQ_FIELD(energyRefilledByAd),
            ZQ_FIELD(timeToRefillVideos), ZQ_FIELD(priceToFullRefill), ZQ_FIELD(placementId))
};

struct EnergyRefillState {
  int32_t numOfAdsUsed = 0;
  int64_t lastTimeVideoWatched = 0;  // ms
  ZQ_RECORD(EnergyRefillState, ZQ_FIELD(numOfAdsUsed), ZQ_FIELD(lastTimeVideoWatched))
};

struct EnergyRefillWithCurrencyRequest : ServerRequest {
  ZQ_RECORD_DERIVED(EnergyRefillWithCurrencyRequest, ServerRequest)
};

struct EnergyRefillWithCurrencyResponse : ServerResponse {
  Currency currentEnergy;
  ::zq::Server::EnergyRefillState energyRefillState;
  Currency cost;  // what was paid
  ZQ_RECORD_DERIVED(EnergyRefillWithCurrencyResponse, ServerResponse, ZQ_FIELD(currentEnergy),
                    ZQ_FIELD(energyRefillState), ZQ_FIELD(cost))
};

struct EnergyRefillVideoWatchedRequest : ServerRequest {
  ZQ_RECORD_DERIVED(EnergyRefillVideoWatchedRequest, ServerRequest)
};

// The record's name starts in lower case, as the server's does.
struct energyRefillVideoWatchedResponse : ServerResponse {
  Currency currentEnergy;
  ::zq::Server::EnergyRefillState energyRefillState;
  ZQ_RECORD_DERIVED(energyRefillVideoWatchedResponse, ServerResponse, ZQ_FIELD(currentEnergy),
                    ZQ_FIELD(energyRefillState))
};

struct GetUpdatedEnergyRefillStateRequest : ServerRequest {
  ZQ_RECORD_DERIVED(GetUpdatedEnergyRefillStateRequest, ServerRequest)
};

struct GetUpdatedEnergyRefillStateResponse : ServerResponse {
  ::zq::Server::EnergyRefillState EnergyRefillState;
  ZQ_RECORD_DERIVED(GetUpdatedEnergyRefillStateResponse, ServerResponse,
                    ZQ_FIELD(EnergyRefillState))
};

}  // namespace zq::Server
