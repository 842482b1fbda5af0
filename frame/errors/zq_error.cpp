/*
 * Gives the game's and the server's error codes their printable names and builds the one-line text
 * of a ZqError. Both code families work alike: a member-name function looks the number up in a
 * constant table and returns an empty view when it is not there, and a second function replaces
 * that empty view with the decimal number. ToString joins the two families, so an unexpected code
 * still shows up in the text as a number.
 */
#include "frame/errors/zq_error.h"

#include <array>

namespace zq {
namespace {

// The index is the code's numeric value, so the order carries meaning: KeyNotFound stands at index
// 20. A name inserted in the middle would shift the names of the codes after it.
constexpr std::array<std::string_view, 48> kZqErrorCodeNames = {
    "Unknown",
    "Success",
    "UnitDoesNotExistOnDictionary",
    "UnitsCatalogIsEmpty",
    "PlayFabLoginFailed",
    "GetAllDataFailed",
    "SettingSquadUnitsFailed",
    "SettingUnitCatalogFailed",
    "CurrencyDoesNotExistOnDictionary",
    "InvalidCurrencyName",
    "ExecuteCloudScriptError",
    "PlayFabAPICallError",
    "SetLineUpCostIsHigh",
    "SettingTitleDataFailed",
    "InvalidItemType",
    "SettingPlayerCurrenciesFailed",
    "GetLineUpFailed",
    "SetLineUpFailed",
    "RemovingSquadUnitsFailed",
    "NotEnoughtCurrency",
    "KeyNotFound",
    "NameNotAvailable",
    "BundleSizeFileDownloadFailed",
    "AssetNotFoundInBundle",
    "AssetBundleNull",
    "AssetBundleHash",
    "ImproveUnitError",
    "RankUpUnitError",
    "PromoteUnitError",
    "SettingFormationCatalogFailed",
    "FormationDoesNotExistOnDictionary",
    "SettingPlayerFormationsFailed",
    "RemovingPlayerFormationsFailed",
    "VideoFailedToComplete",
    "TimedRewardNotFound",
    "InAppPurchaseError",
    "PurchaseReceiptAlreadyUsed",
    "PurchaseCancelledByUser",
    "ProductUnavailable",
    "PurchaseInProgress",
    "IapNoProductsAvailable",
    "IapPurchasingUnavailable",
    "IapAppNotKnown",
    "InvalidReceipt",
    "CurrencyLimitExceed",
    "LeagueNotActive",
    "LeagueParseOpponentDataError",
    "Season",
};

// Dense 0..48; UNKNOWN (9999) is handled apart.
constexpr std::array<std::string_view, 49> kServerCodeNames = {
    "SUCCESS",
    "INVALID_TITLE_DATA",
    "INVALID_PLAYER_INVENTORY",
    "INVALID_CATALOG",
    "INVALID_PLAYER_CURRENCIES",
    "INVALID_PLAYER_DATA",
    "UNIT_WITH_EMPTY_CUSTOM_DATA",
    "UNIT_NOT_FOUND_IN_PLAYER_INVENTORY",
    "UNIT_NOT_FOUND_IN_CATALOG",
    "PLAYER_INVENTORY_TOO_SMALL",
    "NOT_ENOUGH_UNITS",
    "INVALID_UNIT_TO_IMPROVE",
    "UNIT_TO_IMPROVE_IS_IN_SACRIFICE_LIST",
    "UNIT_IS_MAX_LEVEL",
    "UNIT_IS_NOT_MAX_LEVEL",
    "INVALID_UNIT_TO_RANKUP",
    "INVALID_UNIT_TO_PROMOTE",
    "UNIT_TO_PROMOTE_IS_IN_SACRIFICE_LIST",
    "NOT_ENOUGH_CURRENCY",
    "NO_MORE_UNITS_TO_AWARD",
    "INVALID_PLAYER_LINEUPS",
    "INVALID_INPUT",
    "INVALID_OPPONENT",
    "INVALID_OPPONENT_LINEUP",
    "INVALID_PLAYER_LINEUP",
    "CHEAT_ERROR",
    "TIMED_REWARD_NOT_FOUND",
    "TIMED_REWARD_NOT_UNLOCKED_YET",
    "INVALID_MATCH_TYPE",
    "INVALID_MATCH_ID",
    "INVALID_TOUR_DATA",
    "INVALID_TOUR_STAGE",
    "INVALID_TOUR_DIFFICULTY",
    "INVALID_TOUR_ID",
    "NOT_ENOUGH_ENERGY",
    "INVALID_GACHA_DATA",
    "INVALID_GACHA_ID",
    "INVALID_REWARD_DROP",
    "GACHA_REWARD_IS_EMPTY",
    "LEADERBOARD_SMALLER_THAN_REQUESTED",
    "UNIT_HAS_NO_5_STARS",
    "UNIT_XP_IS_NOT_AT_ITS_MAX",
    "INVALID_SHOP_PACKAGE",
    "INVALID_LEADERBOARD",
    "CHEAT_NOT_ENABLED",
    "UNITS_TO_SACRIFICE_IS_0",
    "PLAYER_HAS_FULL_ENERGY",
    "LEAGUE_NOT_ACTIVE",
    "PUSH_NOT_VALID_TO_SEND",
};

}  // namespace

// The view points into the constant table, so it stays valid for the whole run. An empty result is
// how callers recognise a number without a name.
std::string_view ZqErrorCodeMemberName(ZqErrorCode code) {
  const auto index = static_cast<int64_t>(code);
  // Compared as signed 64-bit values, so a negative code is caught as negative. With 48 names, 47
  // gives Season and 48 gives an empty view.
  if (index < 0 || index >= static_cast<int64_t>(kZqErrorCodeNames.size())) return {};
  return kZqErrorCodeNames[static_cast<size_t>(index)];
}

std::string ZqErrorCodeName(ZqErrorCode code) {
  const std::string_view name = ZqErrorCodeMemberName(code);
  // An empty table entry would count as no name too, and print as its number: 48 becomes the text
  // 48.
  return name.empty() ? std::to_string(static_cast<int32_t>(code)) : std::string(name);
}

// Code KeyNotFound with details abc and server code 7 gives: [ZqError] ErrorCode: KeyNotFound,
// ErrorDetails: abc, ServerError: UNIT_NOT_FOUND_IN_PLAYER_INVENTORY. Empty details leave their
// label in place with nothing after it.
std::string ZqError::ToString() const {
  std::string text = "[ZqError] ErrorCode: ";
  text += ZqErrorCodeName(errorCode);
  text += ", ErrorDetails: ";
  text += errorDetails;
  text += ", ServerError: ";
  text += Server::EErrorCodesName(serverError);
  return text;
}

// Streams the same text as ToString, so logged and streamed errors read alike.
std::ostream& operator<<(std::ostream& os, const ZqError& error) {
  return os << error.ToString();
}

}  // namespace zq

namespace zq::Server {

std::string_view EErrorCodesMemberName(EErrorCodes code) {
  // Has to come before the range check, which would treat 9999 as having no name.
  if (code == EErrorCodes::UNKNOWN) return "UNKNOWN";
  const auto index = static_cast<int64_t>(code);
  // The table ends at 48, so 49 and the other numbers up to 9998 give an empty view, as do
  // negative ones.
  if (index < 0 || index >= static_cast<int64_t>(kServerCodeNames.size())) return {};
  return kServerCodeNames[static_cast<size_t>(index)];
}

std::string EErrorCodesName(EErrorCodes code) {
  const std::string_view name = EErrorCodesMemberName(code);
  // A reply with code 18 prints NOT_ENOUGH_CURRENCY, one with 49 prints 49.
  return name.empty() ? std::to_string(static_cast<int32_t>(code)) : std::string(name);
}

}  // namespace zq::Server
