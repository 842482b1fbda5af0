/*
 * Translates telemetry events into the names and text parameters sent for install attribution.
 * Each Map is stateless and reads nothing but its event, so the order of calls does not matter.
 * The two purchase mappers can refuse an event: they log an error and return nullopt when the
 * product or item is missing. Numbers are turned into text here because the parameter list holds
 * string pairs.
 */
#include "analytics/appsflyer/appsflyer_mappers.h"

#include "analytics/reporting/analytics_values.h"
#include "frame/logging/logger_util.h"

namespace zq::appsflyer {

// The user id is passed on as it is, with no check for an empty one.
std::optional<AppsFlyerEventData> LoginMapper::Map(const LoginTelemetryEvent& parameters) const {
  return AppsFlyerEventData("af_login", {{"af_customer_user_id", parameters.UserId}});
}

std::optional<AppsFlyerEventData> RealMoneyPurchaseMapper::Map(
    const RealMoneyPurchaseTelemetryEvent& parameters) const {
  const PurchasedProduct& product = parameters.Product;
  // An empty DefinitionId is the sign of a missing product; the other product fields are not
  // checked and may go out empty.
  if (product.DefinitionId.empty()) {
    LoggerUtil::LogError(LoggerTags::Analytics,
                         "A real-money purchase without its product is not attributed");
    return std::nullopt;
  }
  // The revenue is the localized price, so it has meaning only together with the currency code
  // beside it; change both or neither.
  return AppsFlyerEventData("af_purchase",
                            {{"af_content_id", product.DefinitionId},
                             {"af_receipt_id", product.TransactionId},
                             {"af_revenue", analytics_values::DecimalText(product.LocalizedPrice)},
                             {"af_currency", product.IsoCurrencyCode}});
}

std::optional<AppsFlyerEventData> SoftCurrencyPurchaseMapper::Map(
    const SoftCurrencyPurchaseTelemetryEvent& parameters) const {
  // This check must stay ahead of the Id() and Reward() calls below, which dereference Item.
  if (!parameters.Item) {
    LoggerUtil::LogError(LoggerTags::Analytics,
                         "A hard-currency purchase without its store item is not attributed");
    return std::nullopt;
  }
  return AppsFlyerEventData("af_spent_credits",
                            {{"PackageId", parameters.Item->Id()},
                             {"Reward", std::to_string(parameters.Item->Reward())}});
}

// The name alone carries the message, so the event argument is left unnamed and the parameter list
// stays empty.
std::optional<AppsFlyerEventData> CompletedMainTutorialMapper::Map(
    const CompletedMainTutorialTelemetryEvent&) const {
  return AppsFlyerEventData("af_tutorial_completion");
}

std::optional<AppsFlyerEventData> CompletedTutorialStepMapper::Map(
    const CompletedTutorialStepTelemetryEvent& parameters) const {
  return AppsFlyerEventData("CompletedTutorialStep",
                            {{"Chapter", parameters.Chapter}, {"Step", parameters.Step}});
}

std::optional<AppsFlyerEventData> ReEngageMapper::Map(const ReEngageTelemetryEvent&) const {
  return AppsFlyerEventData("af_re_engage");
}

// Nothing about the match itself is sent, so every finished match reports identically.
std::optional<AppsFlyerEventData> EndMatchMapper::Map(const EndMatchTelemetryEvent&) const {
  return AppsFlyerEventData("player_played_match");
}

std::optional<AppsFlyerEventData> PlayerPlayedTourMapper::Map(
    const PlayerPlayedTourEvent& parameters) const {
  return AppsFlyerEventData("player_played_tour",
                            {{"Difficulty", std::to_string(parameters.Difficulty)}});
}

std::optional<AppsFlyerEventData> PlayerReachToLevelMapper::Map(
    const PlayerReachToLevelEvent& parameters) const {
  return AppsFlyerEventData("player_reach_to_level",
                            {{"NewLevel", std::to_string(parameters.NewLevel)}});
}

std::optional<AppsFlyerEventData> PlayerEnterOnStoreMapper::Map(
    const PlayerEnterOnStoreTelemetryEvent& parameters) const {
  return AppsFlyerEventData("player_enter_on_store",
                            {{"EnteredTimes", std::to_string(parameters.EnteredTimes)}});
}

// The count travels as a parameter under one fixed event name, so a NumberOfAds of 3 gives
// "player_watched_ad" with NumberOfAds "3".
std::optional<AppsFlyerEventData> PlayerWatchedAdMapper::Map(
    const PlayerWatchedAdTelemetryEvent& parameters) const {
  return AppsFlyerEventData("player_watched_ad",
                            {{"NumberOfAds", std::to_string(parameters.NumberOfAds)}});
}

}  // namespace zq::appsflyer
