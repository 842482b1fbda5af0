// The attribution reporter's mappers: one per telemetry event the attribution SDK receives,
// each turning its event into an AppsFlyerEventData (a name and text parameters in order).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "analytics/reporting/base_mapper.h"
#include "frame/telemetry/telemetry_events.h"

namespace zq {

// What a mapper hands to the service's reaction, which passes both members to the SDK unchanged.
struct AppsFlyerEventData {
  using ParameterList = std::vector<std::pair<std::string, std::string>>;
  // The default empty list lets events such as "af_re_engage" be built from a name alone.
  AppsFlyerEventData(std::string eventName, ParameterList parameters = {})
      : EventName(std::move(eventName)), Parameters(std::move(parameters)) {}
  std::string EventName;
  // A vector of pairs keeps insertion order and does not merge repeated keys.
  ParameterList Parameters;
};

namespace appsflyer {

// Declares a final mapper with no state or constructor arguments; Map is declared but not defined,
// so each use needs a matching body in the .cpp file.
#define ZQ_APPSFLYER_MAPPER(Name, EventClass)                                           \
  class Name##Mapper final : public BaseMapper<EventClass, AppsFlyerEventData> {        \
   public:                                                                              \
    std::optional<AppsFlyerEventData> Map(const EventClass& parameters) const override; \
  }

// Name is pasted before "Mapper", giving LoginMapper. A new event needs a line here, a Map body
// and a Subscribe call in the service constructor.
ZQ_APPSFLYER_MAPPER(Login, LoginTelemetryEvent);
ZQ_APPSFLYER_MAPPER(RealMoneyPurchase, RealMoneyPurchaseTelemetryEvent);
ZQ_APPSFLYER_MAPPER(SoftCurrencyPurchase, SoftCurrencyPurchaseTelemetryEvent);
ZQ_APPSFLYER_MAPPER(CompletedMainTutorial, CompletedMainTutorialTelemetryEvent);
ZQ_APPSFLYER_MAPPER(CompletedTutorialStep, CompletedTutorialStepTelemetryEvent);
ZQ_APPSFLYER_MAPPER(ReEngage, ReEngageTelemetryEvent);
ZQ_APPSFLYER_MAPPER(EndMatch, EndMatchTelemetryEvent);
ZQ_APPSFLYER_MAPPER(PlayerPlayedTour, PlayerPlayedTourEvent);
ZQ_APPSFLYER_MAPPER(PlayerReachToLevel, PlayerReachToLevelEvent);
ZQ_APPSFLYER_MAPPER(PlayerEnterOnStore, PlayerEnterOnStoreTelemetryEvent);
ZQ_APPSFLYER_MAPPER(PlayerWatchedAd, PlayerWatchedAdTelemetryEvent);

#undef ZQ_APPSFLYER_MAPPER

}  // namespace appsflyer
}  // namespace zq
