/*
 * Builds the product-analytics form of each telemetry event: a name plus typed parameters. Most
 * mappers read nothing but their event, while the screen and interaction mappers also pass their
 * result through ExtractData, which appends a filtered set of consent fields. Purchases that lack
 * their product or item are logged as errors and yield nullopt. Counts and levels go out as
 * integers, whereas prices and rewards go out as text.
 */
#include "analytics/firebase/firebase_mappers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "analytics/reporting/analytics_values.h"
#include "frame/logging/logger_util.h"

namespace zq::firebase {

namespace {

using sdk::analytics::IEventLog;
using sdk::analytics::Parameter;

// Lowers the first character and leaves the rest alone, so "EventSequence" becomes
// "eventSequence". The cast to unsigned char is needed because tolower is undefined for negative
// char values other than EOF.
std::string FormatFirebaseParameterName(const std::string& key) {
  std::string name = key;
  if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return name;
}

}  // namespace

FirebaseAnalyticEventData ExtractData(PLXMapper& plxMapper, const FirebaseAnalyticEventData& data) {
  // Platform fields that are left out here. The match is exact and case-sensitive, against the
  // names as PLXMapper supplies them.
  static constexpr std::array<std::string_view, 5> kUnuseful{"UserId", "UserType", "AppVersion",
                                                             "Ticks", "Language"};
  // Works on a copy, so the caller's event stays untouched and its own parameters come before the
  // appended ones.
  FirebaseAnalyticEventData merged = data;
  for (const auto& [key, value] : plxMapper.CollectData()) {
    // Compares the original key, before its first letter is lowered; testing the formatted name
    // would let "userId" slip past "UserId".
    if (std::find(kUnuseful.begin(), kUnuseful.end(), key) != kUnuseful.end()) continue;
    merged.Parameters.push_back(Parameter::Text(FormatFirebaseParameterName(key), value));
  }
  return merged;
}

std::optional<FirebaseAnalyticEventData> LoginMapper::Map(
    const LoginTelemetryEvent& parameters) const {
  return FirebaseAnalyticEventData("login", {Parameter::Text("UserId", parameters.UserId)});
}

std::optional<FirebaseAnalyticEventData> RealMoneyPurchaseMapper::Map(
    const RealMoneyPurchaseTelemetryEvent& parameters) const {
  const PurchasedProduct& product = parameters.Product;
  // Only the product id decides whether the purchase is logged; an empty receipt or currency does
  // not stop it.
  if (product.DefinitionId.empty()) {
    LoggerUtil::LogError(LoggerTags::Analytics,
                         "A real-money purchase without its product is not logged");
    return std::nullopt;
  }
  // Revenue is text made by DecimalText, not a numeric parameter, and is expressed in the currency
  // sent beside it.
  return FirebaseAnalyticEventData(
      "real_money_purchase",
      {Parameter::Text("ContentId", product.DefinitionId),
       Parameter::Text("ReceiptId", product.TransactionId),
       Parameter::Text("Revenue", analytics_values::DecimalText(product.LocalizedPrice)),
       Parameter::Text("Currency", product.IsoCurrencyCode)});
}

std::optional<FirebaseAnalyticEventData> SoftCurrencyPurchaseMapper::Map(
    const SoftCurrencyPurchaseTelemetryEvent& parameters) const {
  // Item is dereferenced below, so a purchase without one has to leave here.
  if (!parameters.Item) {
    LoggerUtil::LogError(LoggerTags::Analytics,
                         "A hard-currency purchase without its store item is not logged");
    return std::nullopt;
  }
  // Reward is sent as text, unlike the integer parameters of the player mappers further down.
  return FirebaseAnalyticEventData(
      "soft_currency_purchase",
      {Parameter::Text("PackageId", parameters.Item->Id()),
       Parameter::Text("Reward", std::to_string(parameters.Item->Reward()))});
}

// A bare event: its occurrence is the whole message, so the parameter list stays empty.
std::optional<FirebaseAnalyticEventData> CompletedMainTutorialMapper::Map(
    const CompletedMainTutorialTelemetryEvent&) const {
  return FirebaseAnalyticEventData("completed_main_tutorial");
}

std::optional<FirebaseAnalyticEventData> CompletedTutorialStepMapper::Map(
    const CompletedTutorialStepTelemetryEvent& parameters) const {
  return FirebaseAnalyticEventData(
      "completed_tutorial_step",
      {Parameter::Text("Chapter", parameters.Chapter), Parameter::Text("Step", parameters.Step)});
}

std::optional<FirebaseAnalyticEventData> ReEngageMapper::Map(const ReEngageTelemetryEvent&) const {
  return FirebaseAnalyticEventData("re_engage");
}

std::optional<FirebaseAnalyticEventData> EndMatchMapper::Map(const EndMatchTelemetryEvent&) const {
  return FirebaseAnalyticEventData("end_match");
}

// Difficulty stays a number here, while the attribution mapper of the same event sends it as text.
std::optional<FirebaseAnalyticEventData> PlayerPlayedTourMapper::Map(
    const PlayerPlayedTourEvent& parameters) const {
  return FirebaseAnalyticEventData("player_played_tour",
                                   {Parameter::Integer("Difficulty", parameters.Difficulty)});
}

std::optional<FirebaseAnalyticEventData> PlayerReachToLevelMapper::Map(
    const PlayerReachToLevelEvent& parameters) const {
  return FirebaseAnalyticEventData("player_reach_to_level",
                                   {Parameter::Integer("NewLevel", parameters.NewLevel)});
}

std::optional<FirebaseAnalyticEventData> PlayerEnterOnStoreMapper::Map(
    const PlayerEnterOnStoreTelemetryEvent& parameters) const {
  return FirebaseAnalyticEventData("player_enter_on_store",
                                   {Parameter::Integer("EnteredTimes", parameters.EnteredTimes)});
}

// The count is part of the event name, so each count is a separate event: NumberOfAds 5 gives
// "player_watched_ad_5" with the value 1. The value is a constant and does not repeat the count.
std::optional<FirebaseAnalyticEventData> PlayerWatchedAdMapper::Map(
    const PlayerWatchedAdTelemetryEvent& parameters) const {
  return FirebaseAnalyticEventData("player_watched_ad_" + std::to_string(parameters.NumberOfAds),
                                   {Parameter::Integer(IEventLog::kParameterValue, 1)});
}

std::optional<FirebaseAnalyticEventData> OpenScreenMapper::Map(
    const OpenScreenTelemetryEvent& parameters) const {
  // The player name is sent even when empty, unlike in the App Center mapper, which leaves the
  // property out.
  FirebaseAnalyticEventData data("openScreen",
                                 {Parameter::Text("screenName", parameters.ScreenName),
                                  Parameter::Text("qrvJugador", parameters.PlayerName)});
  // Without a PLXMapper the event goes out with just its own two parameters.
  return _plxMapper ? ExtractData(*_plxMapper, data) : data;
}

std::optional<FirebaseAnalyticEventData> InteractionEventMapper::Map(
    const InteractionEventTelemetryEvent& parameters) const {
  // All three texts are sent, including the category, and empty ones are not filtered out; the
  // consent fields follow them.
  FirebaseAnalyticEventData data("interactionEvent",
                                 {Parameter::Text("eventCategory", parameters.EventCategory),
                                  Parameter::Text("eventAction", parameters.EventAction),
                                  Parameter::Text("eventLabel", parameters.EventLabel)});
  return _plxMapper ? ExtractData(*_plxMapper, data) : data;
}

}  // namespace zq::firebase
