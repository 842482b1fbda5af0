// Gacha records: the gacha descriptions carried by the title data and by RewardInfo::data, the
// free-gacha timers, and the requests and replies of the gacha functions. The server chooses
// every result; these records only carry it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/record.h"
#include "records/server_base.h"
#include "records/shared_values.h"

namespace zq::Server {

// The prize wheel's state, the server's: spinning until StopRoulette, stopped on
// resultItemIndex until CollectGachaItem, or waiting for a refill or respin.
enum class ERouletteState : int32_t {
  WaitingToStop = 0,
  WaitingToCollectItem = 1,
  WaitingToRefill = 2
};
enum class EDoublerRewardState : int32_t {
  CanNotBeDoubled = 0,
  CanBeDoubled = 1,
  AlreadyDoubled = 2
};
enum class EExtraGachaType : int32_t { VIDEO = 0, HARD_CURRENCY = 1, FREE = 2 };
enum class ETimedGachaTypes : int32_t { Timed = 0, Daily = 1 };

// The base of every gacha description; gachaId names the gacha in every request.
struct GachaInfo {
  std::string gachaId;
  ZQ_RECORD(GachaInfo, ZQ_FIELD(gachaId))
};

// The respin price rule.
struct GachaPriceConfiguration {
  int32_t priceBase = 0;
  int32_t maxBase = 0;
  float priceMod = 0.0f;

  // "PriceBase: 10, MaxBase: 80, PriceMod: 1.5"
  std::string ToString() const;
  // The price of a respin after `paymentCounter` paid ones: min(floor(priceMod x
  // (paymentCounter x priceBase) + priceBase), maxBase), the product an integer one (64-bit,
  // so a large counter cannot overflow), the rest in single precision.
  int32_t RespinCost(int32_t paymentCounter) const;

  ZQ_RECORD(GachaPriceConfiguration, ZQ_FIELD(priceBase), ZQ_FIELD(maxBase), ZQ_FIELD(priceMod))
};

struct DoublerRewardState {
  EDoublerRewardState state{};
  std::string placementId;  // the ad placement to watch
  int32_t newAmount = 0;
  int32_t oldAmount = 0;
  ZQ_RECORD(DoublerRewardState, ZQ_FIELD(state), ZQ_FIELD(placementId), ZQ_FIELD(newAmount),
            ZQ_FIELD(oldAmount))
};

// The prize wheel: items in wheel order, the positions of each prize class, and the position
// the server chose to stop at (any entry, the worst ones included).
struct RouletteGachaInfo : GachaInfo {
  std::string gachaConfiguration;
  std::vector<int32_t> bestItemIndex;
  std::vector<int32_t> normalItemIndex;
  std::vector<int32_t> worstItemIndex;
  std::vector<RewardInfo> items;
  int32_t resultItemIndex = 0;
  RewardInfo nextItem;
  int32_t paymentCounter = 0;
  int32_t maxPayments = 0;
  ERouletteState state{};
  DoublerRewardState doublerRewardState;
  Currency cost;  // price of the next spin
  bool canRefill = false;
  std::string placementIdForAdsPayment;
  GachaPriceConfiguration priceConfiguration;

  ZQ_RECORD_DERIVED(RouletteGachaInfo, GachaInfo, ZQ_FIELD(gachaConfiguration),
                    ZQ_FIELD(bestItemIndex), ZQ_FIELD(normalItemIndex), ZQ_FIELD(worstItemIndex),
                    ZQ_FIELD(items), ZQ_FIELD(resultItemIndex), ZQ_FIELD(nextItem),
                    ZQ_FIELD(paymentCounter), ZQ_FIELD(maxPayments), ZQ_FIELD(state),
                    ZQ_FIELD(doublerRewardState), ZQ_FIELD(cost), ZQ_FIELD(canRefill),
                    ZQ_FIELD(placementIdForAdsPayment), ZQ_FIELD(priceConfiguration))
};

// The box of cards.
struct BoxedGachaInfo : GachaInfo {
  std::vector<Unit> boxedGachaContent;
  std::vector<Unit> awardedUnits;
  std::vector<int32_t> awardedUnitsUIIndexes;
  bool hasFreePulls = false;
  bool hasSeenVideo = false;
  int32_t hardCurrencyPurchaseCount = 0;
  std::string adPlacementIdToShow;

  ZQ_RECORD_DERIVED(BoxedGachaInfo, GachaInfo, ZQ_FIELD(boxedGachaContent), ZQ_FIELD(awardedUnits),
                    ZQ_FIELD(awardedUnitsUIIndexes), ZQ_FIELD(hasFreePulls), ZQ_FIELD(hasSeenVideo),
                    ZQ_FIELD(hardCurrencyPurchaseCount), ZQ_FIELD(adPlacementIdToShow))
};

// Images, text keys, colours (as texts) and font materials of a premium gacha's screen.
struct GachaUIConfiguration {
  std::string outlineMaterial;
  std::string playerImage;
  std::string topBarImage;
  std::string backgroundImage;
  std::string basePanelImage;
  std::string headerTimerImageColorTint;
  std::string titleTextKey;
  std::string eventDescriptionTextKey;
  std::string eventSubDescriptionTextKey;
  std::string featuredSubDescriptionTextKey;
  bool showFeatured = false;
  std::string titleTextColor;
  std::string timerTextColor;
  std::string eventTextColor;
  std::string featuredTextColor;
  std::string eventFontMaterial;
  std::string featuredFontMaterial;

  ZQ_RECORD(GachaUIConfiguration, ZQ_FIELD(outlineMaterial), ZQ_FIELD(playerImage),
            ZQ_FIELD(topBarImage), ZQ_FIELD(backgroundImage), ZQ_FIELD(basePanelImage),
            ZQ_FIELD(headerTimerImageColorTint), ZQ_FIELD(titleTextKey),
            ZQ_FIELD(eventDescriptionTextKey), ZQ_FIELD(eventSubDescriptionTextKey),
            ZQ_FIELD(featuredSubDescriptionTextKey), ZQ_FIELD(showFeatured),
            ZQ_FIELD(titleTextColor), ZQ_FIELD(timerTextColor), ZQ_FIELD(eventTextColor),
            ZQ_FIELD(featuredTextColor), ZQ_FIELD(eventFontMaterial),
            ZQ_FIELD(featuredFontMaterial))
};

struct PremiumGachaInfo : GachaInfo {
  std::string featuredId;
  int32_t featuredFrame = 0;
  int32_t featuredRank = 0;
  bool hasSchedule = false;
  Schedule schedule;  // meaningful when hasSchedule
  GachaUIConfiguration uiConfiguration;
  Currency cost;

  ZQ_RECORD_DERIVED(PremiumGachaInfo, GachaInfo, ZQ_FIELD(featuredId), ZQ_FIELD(featuredFrame),
                    ZQ_FIELD(featuredRank), ZQ_FIELD(hasSchedule), ZQ_FIELD(schedule),
                    ZQ_FIELD(uiConfiguration), ZQ_FIELD(cost))
};

struct TimedGachaInfo : GachaInfo {
  std::string imageId;
  ETimedGachaTypes gachaType{};
  int32_t secondsToWait = 0;  // between two free openings

  ZQ_RECORD_DERIVED(TimedGachaInfo, GachaInfo, ZQ_FIELD(imageId), ZQ_FIELD(gachaType),
                    ZQ_FIELD(secondsToWait))
};

// One tier of a tiered gacha: its quality, rank and frame ranges (equal ends: a single value)
// and price.
struct TieredGachaContract {
  EMetalType quality{};
  std::string titleLocalizationKey;
  int32_t minRank = 0;
  int32_t maxRank = 0;
  EMetalType minFrame{};
  EMetalType maxFrame{};
  int32_t price = 0;

  ZQ_RECORD(TieredGachaContract, ZQ_FIELD(quality), ZQ_FIELD(titleLocalizationKey),
            ZQ_FIELD(minRank), ZQ_FIELD(maxRank), ZQ_FIELD(minFrame), ZQ_FIELD(maxFrame),
            ZQ_FIELD(price))
};

struct TieredGachaInfo : GachaInfo {
  std::string titleLocalizationKey;
  std::string currencyType;  // code of the currency it costs
  EUnitType type{};
  std::string featuredId;
  EMetalType featuredFrame{};
  int32_t featuredRank = 0;
  std::vector<TieredGachaContract> tieredGachaContracts;
  Schedule time;

  ZQ_RECORD_DERIVED(TieredGachaInfo, GachaInfo, ZQ_FIELD(titleLocalizationKey),
                    ZQ_FIELD(currencyType), ZQ_FIELD(type), ZQ_FIELD(featuredId),
                    ZQ_FIELD(featuredFrame), ZQ_FIELD(featuredRank), ZQ_FIELD(tieredGachaContracts),
                    ZQ_FIELD(time))
};

// A free gacha timer: it runs secondsToWait seconds from startTime (ms).
struct TimedReward {
  std::string id;
  int64_t startTime = 0;
  int32_t secondsToWait = 0;
  ETimedGachaTypes rewardType{};

  ZQ_RECORD(TimedReward, ZQ_FIELD(id), ZQ_FIELD(startTime), ZQ_FIELD(secondsToWait),
            ZQ_FIELD(rewardType))
};

// Requests and replies.

// gachaConfiguration is one of the texts of EGachaConfigurationConstClass.
struct GachaRequest {
  std::string gachaId;
  std::string gachaConfiguration;
  ZQ_RECORD(GachaRequest, ZQ_FIELD(gachaId), ZQ_FIELD(gachaConfiguration))
};

struct TieredGachaRequest : GachaRequest {
  int32_t contractQuality = 0;  // the tier chosen
  ZQ_RECORD_DERIVED(TieredGachaRequest, GachaRequest, ZQ_FIELD(contractQuality))
};

struct CollectGachaRequest : ServerRequest {
  GachaRequest gachaRequest;
  ZQ_RECORD_DERIVED(CollectGachaRequest, ServerRequest, ZQ_FIELD(gachaRequest))
};

struct CollectGachaResponse : ServerResponse {
  RouletteGachaInfo rouletteInfo;
  std::string extraInfo;  // handed back to the caller as it is
  ZQ_RECORD_DERIVED(CollectGachaResponse, ServerResponse, ZQ_FIELD(rouletteInfo),
                    ZQ_FIELD(extraInfo))
};

struct StopGachaRequest : ServerRequest {
  std::string gachaId;
  ZQ_RECORD_DERIVED(StopGachaRequest, ServerRequest, ZQ_FIELD(gachaId))
};

struct StopGachaResponse : ServerResponse {
  ERouletteState newState{};
  ZQ_RECORD_DERIVED(StopGachaResponse, ServerResponse, ZQ_FIELD(newState))
};

struct CollectGachaItemRequest : ServerRequest {
  std::string gachaId;
  ZQ_RECORD_DERIVED(CollectGachaItemRequest, ServerRequest, ZQ_FIELD(gachaId))
};

struct CollectGachaItemResponse : ServerResponse {
  PendingClaimsPoco pendingClaims;
  RewardInfo rewardInfo;
  bool canRefill = false;
  int32_t nextCost = 0;
  // The currency of nextCost ("ADS": a video). The wheel a pull opens names the price that pull
  // charged, not the next spin's, so the collection names the next spin's currency.
  std::string nextCostId;
  ERouletteState rouletteState{};
  ZQ_RECORD_DERIVED(CollectGachaItemResponse, ServerResponse, ZQ_FIELD(pendingClaims),
                    ZQ_FIELD(rewardInfo), ZQ_FIELD(canRefill), ZQ_FIELD(nextCost),
                    ZQ_FIELD(nextCostId), ZQ_FIELD(rouletteState))
};

struct CompleteGachaRequest : ServerRequest {
  std::string gachaId;
  ZQ_RECORD_DERIVED(CompleteGachaRequest, ServerRequest, ZQ_FIELD(gachaId))
};

struct CompleteGachaResponse : ServerResponse {
  std::vector<RewardInfo> rewardedItems;
  ZQ_RECORD_DERIVED(CompleteGachaResponse, ServerResponse, ZQ_FIELD(rewardedItems))
};

struct RefillGachaRequest : ServerRequest {
  std::string gachaId;
  ZQ_RECORD_DERIVED(RefillGachaRequest, ServerRequest, ZQ_FIELD(gachaId))
};

struct RefillGachaResponse : ServerResponse {
  RouletteGachaInfo rouletteInfo;
  ZQ_RECORD_DERIVED(RefillGachaResponse, ServerResponse, ZQ_FIELD(rouletteInfo))
};

struct DoubleRewardRequest : ServerRequest {
  GachaRequest gachaRequest;
  ZQ_RECORD_DERIVED(DoubleRewardRequest, ServerRequest, ZQ_FIELD(gachaRequest))
};

struct DoubleRewardResponse : ServerResponse {
  DoublerRewardState doublerRewardState;
  RewardInfo rewardInfo;
  ZQ_RECORD_DERIVED(DoubleRewardResponse, ServerResponse, ZQ_FIELD(doublerRewardState),
                    ZQ_FIELD(rewardInfo))
};

struct GetExtraBoxedGachaRequest : ServerRequest {
  EExtraGachaType type{};
  ZQ_RECORD_DERIVED(GetExtraBoxedGachaRequest, ServerRequest, ZQ_FIELD(type))
};

struct GetExtraBoxedGachaResponse : ServerResponse {
  std::vector<Unit> extraUnits;
  bool freeGachaPull = false;
  bool canWatchVideo = false;
  bool canPayToWin = false;
  ZQ_RECORD_DERIVED(GetExtraBoxedGachaResponse, ServerResponse, ZQ_FIELD(extraUnits),
                    ZQ_FIELD(freeGachaPull), ZQ_FIELD(canWatchVideo), ZQ_FIELD(canPayToWin))
};

struct EndBoxedGachaResponse : ServerResponse {
  std::vector<Unit> grantedUnits;
  PendingClaimsPoco pendingClaims;
  ZQ_RECORD_DERIVED(EndBoxedGachaResponse, ServerResponse, ZQ_FIELD(grantedUnits),
                    ZQ_FIELD(pendingClaims))
};

struct RegisterBoxedGachaCardPullIndexRequest : ServerRequest {
  int32_t index = 0;  // the card position the player picked
  ZQ_RECORD_DERIVED(RegisterBoxedGachaCardPullIndexRequest, ServerRequest, ZQ_FIELD(index))
};

}  // namespace zq::Server
