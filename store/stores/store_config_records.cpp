/*
 * Converts the store data of the backend into typed records. Both factories take the same path:
 * JsonObjectText brings either form of JSON to text, ParseJsonText reads it, and the plain values
 * are copied only once that has succeeded.
 */
#include "store/stores/store_config_records.h"

#include "frame/logging/logger_util.h"

namespace zq {

namespace {

// The title's JSON as text: a JSON text that holds it, or the object itself. None for a missing
// value or one of another kind.
std::optional<std::string> JsonObjectText(const sdk::backend::Json& value) {
  // The text is returned unchecked, so bad content shows up only when the caller parses it.
  if (value.is_string()) return value.get<std::string>();
  if (value.is_object()) {
    // The replace handler substitutes invalid UTF-8, on which dump would throw by default.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
  return std::nullopt;
}

}  // namespace

std::optional<PlayFabStoreConfig> PlayFabStoreConfig::Factory::Create(
    const sdk::backend::StoreItem& item) {
  std::optional<std::string> text = JsonObjectText(item.CustomData);
  if (!text) {
    LoggerUtil::LogError(LoggerTags::Shop, "Store item {0} has no configuration; it is skipped",
                         item.ItemId);
    return std::nullopt;
  }
  Server::Result<StoreItemConfig> parsed = Server::ParseJsonText<StoreItemConfig>(*text);
  if (!parsed) {
    LoggerUtil::LogError(LoggerTags::Shop,
                         "Store item {0} has a configuration that cannot be read ({1}); it is "
                         "skipped",
                         item.ItemId, parsed.Error().ToString());
    return std::nullopt;
  }
  PlayFabStoreConfig config;
  config.CustomData = std::move(parsed).Value();
  config.DisplayPosition = item.DisplayPosition;
  config.ItemId = item.ItemId;
  config.RealCurrencyPrices = item.RealCurrencyPrices;
  config.VirtualCurrencyPrices = item.VirtualCurrencyPrices;
  return config;
}

ParsedPlayFabStoreConfig ParsedPlayFabStoreConfigFactory::Create(
    const sdk::backend::StoreMarketingModel& marketing) {
  // Checked first because JsonObjectText gives none for null too, and absent metadata would then
  // be logged as an error.
  if (marketing.Metadata.is_null()) return {};
  std::optional<std::string> text = JsonObjectText(marketing.Metadata);
  // A value of the wrong kind, such as the number 5, becomes an error result here and so shares
  // the branch of a failed parse.
  Server::Result<StoreCustomData> parsed =
      text ? Server::ParseJsonText<StoreCustomData>(*text)
           : Server::Result<StoreCustomData>(base::json::JsonError{"", "expected an object"});
  if (!parsed) {
    LoggerUtil::LogError(LoggerTags::Default, "Store marketing data cannot be read: {0}",
                         parsed.Error().ToString());
    // The description and display name are dropped along with the metadata.
    return {};
  }
  ParsedPlayFabStoreConfig config;
  config.Description = marketing.Description;
  config.DisplayName = marketing.DisplayName;
  config.Metadata = std::move(parsed).Value();
  return config;
}

}  // namespace zq
