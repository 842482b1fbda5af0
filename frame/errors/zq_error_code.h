// The client-side error-code table carried by every ZqError: what failed on this side.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zq {

enum class ZqErrorCode : int32_t {
  Unknown = 0,
  Success = 1,
  UnitDoesNotExistOnDictionary = 2,
  UnitsCatalogIsEmpty = 3,
  PlayFabLoginFailed = 4,
  GetAllDataFailed = 5,
  SettingSquadUnitsFailed = 6,
  SettingUnitCatalogFailed = 7,
  CurrencyDoesNotExistOnDictionary = 8,
  InvalidCurrencyName = 9,
  ExecuteCloudScriptError = 10,
  PlayFabAPICallError = 11,
  SetLineUpCostIsHigh = 12,
  SettingTitleDataFailed = 13,
  InvalidItemType = 14,
  SettingPlayerCurrenciesFailed = 15,
  GetLineUpFailed = 16,
  SetLineUpFailed = 17,
  RemovingSquadUnitsFailed = 18,
  NotEnoughtCurrency = 19,
  KeyNotFound = 20,
  NameNotAvailable = 21,
  BundleSizeFileDownloadFailed = 22,
  AssetNotFoundInBundle = 23,
  AssetBundleNull = 24,
  AssetBundleHash = 25,
  ImproveUnitError = 26,
  RankUpUnitError = 27,
  PromoteUnitError = 28,
  SettingFormationCatalogFailed = 29,
  FormationDoesNotExistOnDictionary = 30,
  SettingPlayerFormationsFailed = 31,
  RemovingPlayerFormationsFailed = 32,
  VideoFailedToComplete = 33,
  TimedRewardNotFound = 34,
  InAppPurchaseError = 35,
  PurchaseReceiptAlreadyUsed = 36,
  PurchaseCancelledByUser = 37,
  ProductUnavailable = 38,
  PurchaseInProgress = 39,
  IapNoProductsAvailable = 40,
  IapPurchasingUnavailable = 41,
  IapAppNotKnown = 42,
  InvalidReceipt = 43,
  CurrencyLimitExceed = 44,
  LeagueNotActive = 45,
  LeagueParseOpponentDataError = 46,
  Season = 47,
};

// The member's name, or an empty view when the number is not a member.
std::string_view ZqErrorCodeMemberName(ZqErrorCode code);
// The member's name, or the number in decimal when it is not a member.
std::string ZqErrorCodeName(ZqErrorCode code);

}  // namespace zq
