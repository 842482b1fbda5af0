// Start-up and player-data records: the version check, the initial data (one reply that fills
// every cache), the server time, the currency sync and the line-up read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/album_records.h"
#include "records/announcement_records.h"
#include "records/balancing_records.h"
#include "records/energy_records.h"
#include "records/gacha_records.h"
#include "records/league_records.h"
#include "records/match_records.h"
#include "records/promotion_records.h"
#include "records/record.h"
#include "records/server_base.h"
#include "records/shared_values.h"
#include "records/shop_records.h"
#include "records/tour_records.h"
#include "records/tutorial_records.h"

namespace zq::Server {

// Version check.

// Server: the cloud-script revision for this client (pinned on every call when > 0); MinClient:
// the lowest client version accepted; Assets: the asset version naming the bundle manifest;
// UserData: not read.
struct CompatibleVersion {
  int32_t Server = 0;
  std::string MinClient;
  std::string Assets;
  int32_t UserData = 0;
  ZQ_RECORD(CompatibleVersion, ZQ_FIELD(Server), ZQ_FIELD(MinClient), ZQ_FIELD(Assets),
            ZQ_FIELD(UserData))
};

struct GetPlayerCompatibilityVersionRequest : ServerRequest {
  ZQ_RECORD_DERIVED(GetPlayerCompatibilityVersionRequest, ServerRequest)
};

struct GetPlayerCompatibilityVersionResponse : ServerResponse {
  ::zq::Server::CompatibleVersion compatibleVersion;
  std::string currentSeason;  // id of the current season (album and leagues)
  ZQ_RECORD_DERIVED(GetPlayerCompatibilityVersionResponse, ServerResponse,
                    ZQ_FIELD(compatibleVersion), ZQ_FIELD(currentSeason))
};

// Title data and catalog.

struct TitleData {
  std::vector<RewardInfo> gachas;  // one per gacha offered; data holds its gacha info
  std::vector<Tour> tours;
  EnergyRefillConfiguration energyRefillConfiguration;
  ZQ_RECORD(TitleData, ZQ_FIELD(gachas), ZQ_FIELD(tours), ZQ_FIELD(energyRefillConfiguration))
};

// A catalog item's class and id.
struct SmallCatalogItem {
  std::string itemType;
  std::string itemId;
  ZQ_RECORD(SmallCatalogItem, ZQ_FIELD(itemType), ZQ_FIELD(itemId))
};

// A card's catalog data; club and nationality travel as numbers. The stat modifiers are by
// frame: B bronze, S silver, G gold.
struct CatalogUnitCustomData {
  std::string photoID;
  std::string year;
  std::string collection;
  std::string alias;
  std::string surname;
  std::string name;
  float club = 0.0f;
  float nationality = 0.0f;
  EUnitType type{};
  float BATK = 0.0f;
  float BDEF = 0.0f;
  float BPASS = 0.0f;
  float SATK = 0.0f;
  float SDEF = 0.0f;
  float SPASS = 0.0f;
  float GATK = 0.0f;
  float GDEF = 0.0f;
  float GPASS = 0.0f;
  float XPMod = 0.0f;
  int32_t appeal = 0;
  ZQ_RECORD(CatalogUnitCustomData, ZQ_FIELD(photoID), ZQ_FIELD(year), ZQ_FIELD(collection),
            ZQ_FIELD(alias), ZQ_FIELD(surname), ZQ_FIELD(name), ZQ_FIELD(club),
            ZQ_FIELD(nationality), ZQ_FIELD(type), ZQ_FIELD(BATK), ZQ_FIELD(BDEF), ZQ_FIELD(BPASS),
            ZQ_FIELD(SATK), ZQ_FIELD(SDEF), ZQ_FIELD(SPASS), ZQ_FIELD(GATK), ZQ_FIELD(GDEF),
            ZQ_FIELD(GPASS), ZQ_FIELD(XPMod), ZQ_FIELD(appeal))
};

struct CatalogUnit : SmallCatalogItem {
  CatalogUnitCustomData customData;
  ZQ_RECORD_DERIVED(CatalogUnit, SmallCatalogItem, ZQ_FIELD(customData))
};

enum class ESynergyConditionType : int32_t { UnitPositionFrameRole = 0 };
enum class ESynergyModifierType : int32_t { PositionMultiplyStat = 0, AreaAddStat = 1 };

// balancingData: JSON text of the parameters of that kind of condition.
struct SynergyCondition {
  ESynergyConditionType type{};
  std::string balancingData;
  ZQ_RECORD(SynergyCondition, ZQ_FIELD(type), ZQ_FIELD(balancingData))
};

// balancingData: JSON text of the parameters of that kind of modifier.
struct SynergyModifiers {
  ESynergyModifierType type{};
  std::string balancingData;
  ZQ_RECORD(SynergyModifiers, ZQ_FIELD(type), ZQ_FIELD(balancingData))
};

struct Synergy {
  SynergyCondition condition;
  SynergyModifiers modifier;
  ZQ_RECORD(Synergy, ZQ_FIELD(condition), ZQ_FIELD(modifier))
};

// A 2D offset.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;
  ZQ_RECORD(Vector2, ZQ_FIELD(x), ZQ_FIELD(y))
};

// positions: 24 characters, one per cell of the formation grid, "1" marking a usable cell
// (index 0 is the goalkeeper's); slotsOffset: one offset per slot for the line-up view.
struct CatalogFormationCustomData {
  std::string name;
  std::string positions;
  std::vector<Synergy> synergies;
  std::vector<Vector2> slotsOffset;
  ZQ_RECORD(CatalogFormationCustomData, ZQ_FIELD(name), ZQ_FIELD(positions), ZQ_FIELD(synergies),
            ZQ_FIELD(slotsOffset))
};

struct CatalogFormation : SmallCatalogItem {
  CatalogFormationCustomData customData;
  ZQ_RECORD_DERIVED(CatalogFormation, SmallCatalogItem, ZQ_FIELD(customData))
};

// A currency code and amount in a bundle.
struct BundledVirtualCurrencies {
  std::string Key;
  int32_t Value = 0;
  ZQ_RECORD(BundledVirtualCurrencies, ZQ_FIELD(Key), ZQ_FIELD(Value))
};

struct BundleInfo {
  std::vector<std::string> BundledItems;         // item ids
  std::vector<std::string> BundledResultTables;  // drop-table ids
  std::vector<::zq::Server::BundledVirtualCurrencies> BundledVirtualCurrencies;
  ZQ_RECORD(BundleInfo, ZQ_FIELD(BundledItems), ZQ_FIELD(BundledResultTables),
            ZQ_FIELD(BundledVirtualCurrencies))
};

struct Ribbon {
  bool IsActive = false;
  std::string TextKey;
  ZQ_RECORD(Ribbon, ZQ_FIELD(IsActive), ZQ_FIELD(TextKey))
};

struct CatalogBundleDisplayItem {
  std::string IconId;
  int32_t Amount = 0;
  bool UsesKey = false;
  std::string Key;
  ZQ_RECORD(CatalogBundleDisplayItem, ZQ_FIELD(IconId), ZQ_FIELD(Amount), ZQ_FIELD(UsesKey),
            ZQ_FIELD(Key))
};

struct CatalogBundleCustomData {
  std::string TitleKey;
  ::zq::Server::Ribbon Ribbon;
  std::string DescriptionKey;
  std::string AssetPrefabName;
  std::string AssetBundleName;
  std::vector<CatalogBundleDisplayItem> ItemsToDisplay;
  float OfferValue = 0.0f;
  ZQ_RECORD(CatalogBundleCustomData, ZQ_FIELD(TitleKey), ZQ_FIELD(Ribbon), ZQ_FIELD(DescriptionKey),
            ZQ_FIELD(AssetPrefabName), ZQ_FIELD(AssetBundleName), ZQ_FIELD(ItemsToDisplay),
            ZQ_FIELD(OfferValue))
};

// A store bundle; isStorePack marks the store packs.
struct CatalogBundle : SmallCatalogItem {
  BundleInfo bundle;
  CatalogBundleCustomData customData;
  bool isStorePack = false;
  ZQ_RECORD_DERIVED(CatalogBundle, SmallCatalogItem, ZQ_FIELD(bundle), ZQ_FIELD(customData),
                    ZQ_FIELD(isStorePack))
};

struct SmallCatalog {
  std::vector<CatalogUnit> units;
  std::vector<CatalogFormation> formations;
  std::vector<CatalogBundle> storeBundles;
  ZQ_RECORD(SmallCatalog, ZQ_FIELD(units), ZQ_FIELD(formations), ZQ_FIELD(storeBundles))
};

// Inventory, balances, line-ups and other player data.

// An owned instance of a catalog item.
struct SmallInventoryItem {
  std::string itemInstanceId;
  std::string itemType;
  std::string itemId;
  ZQ_RECORD(SmallInventoryItem, ZQ_FIELD(itemInstanceId), ZQ_FIELD(itemType), ZQ_FIELD(itemId))
};

struct InventoryUnitCustomData {
  int32_t level = 0;
  int32_t xp = 0;
  EMetalType metal{};
  EMetalType frame{};
  int32_t star = 0;
  ZQ_RECORD(InventoryUnitCustomData, ZQ_FIELD(level), ZQ_FIELD(xp), ZQ_FIELD(metal),
            ZQ_FIELD(frame), ZQ_FIELD(star))
};

struct InventoryUnit : SmallInventoryItem {
  InventoryUnitCustomData customData;
  ZQ_RECORD_DERIVED(InventoryUnit, SmallInventoryItem, ZQ_FIELD(customData))
};

struct DropTableSmallInventoryItem : SmallInventoryItem {
  ZQ_RECORD_DERIVED(DropTableSmallInventoryItem, SmallInventoryItem)
};

struct SmallInventory {
  std::vector<InventoryUnit> units;
  std::vector<SmallInventoryItem> formations;
  std::vector<DropTableSmallInventoryItem> dropTables;
  ZQ_RECORD(SmallInventory, ZQ_FIELD(units), ZQ_FIELD(formations), ZQ_FIELD(dropTables))
};

// A balance; both times in ms (absent: 0, 1970-01-01).
struct PlayerDataCurrency {
  std::string Id;
  int32_t Value = 0;
  int64_t LastChangeTime = 0;
  int64_t LastRechargeTime = 0;
  ZQ_RECORD(PlayerDataCurrency, ZQ_FIELD(Id), ZQ_FIELD(Value), ZQ_FIELD(LastChangeTime),
            ZQ_FIELD(LastRechargeTime))
};

struct LeagueLineUp {
  std::string id;  // the league
  LineUp lineUp;
  ZQ_RECORD(LeagueLineUp, ZQ_FIELD(id), ZQ_FIELD(lineUp))
};

// ActiveIndex: the active line-up's index in LineUps; LeagueLineUps: one per league entered.
struct PlayerDataLineUps {
  int32_t ActiveIndex = 0;
  std::vector<LineUp> LineUps;
  std::vector<LeagueLineUp> LeagueLineUps;
  ZQ_RECORD(PlayerDataLineUps, ZQ_FIELD(ActiveIndex), ZQ_FIELD(LineUps), ZQ_FIELD(LeagueLineUps))
};

struct PlayerDataUnlock {
  int32_t gameplaySpeed = 0;
  std::vector<std::string> gameModes;
  ZQ_RECORD(PlayerDataUnlock, ZQ_FIELD(gameplaySpeed), ZQ_FIELD(gameModes))
};

struct MatchStatistics {
  int32_t victory = 0;
  int32_t draw = 0;
  int32_t defeat = 0;
  int32_t total = 0;
  ZQ_RECORD(MatchStatistics, ZQ_FIELD(victory), ZQ_FIELD(draw), ZQ_FIELD(defeat), ZQ_FIELD(total))
};

// A pack sold for virtual currency: what it gives and its price.
struct ShopCurrencyPackData {
  std::string packId;
  std::string contentType;
  int32_t contentAmount = 0;
  std::string costType;
  float costAmount = 0.0f;

  // "id = hc_small :: Content = 100 HC :: Cost = 1.5 CR"
  std::string ToString() const;

  ZQ_RECORD(ShopCurrencyPackData, ZQ_FIELD(packId), ZQ_FIELD(contentType), ZQ_FIELD(contentAmount),
            ZQ_FIELD(costType), ZQ_FIELD(costAmount))
};

struct Store {
  std::vector<ShopCurrencyPackData> virtualMoney;
  std::string realMoneyStoreId;
  ZQ_RECORD(Store, ZQ_FIELD(virtualMoney), ZQ_FIELD(realMoneyStoreId))
};

struct Products {
  Store store;
  ZQ_RECORD(Products, ZQ_FIELD(store))
};

// The support mail the settings screen composes.
struct SupportConfiguration {
  std::string email;
  std::string subject;
  std::string body;
  ZQ_RECORD(SupportConfiguration, ZQ_FIELD(email), ZQ_FIELD(subject), ZQ_FIELD(body))
};

// The total download size in bytes above which the player is asked before bundles download.
struct AssetBundleDownloadConfiguration {
  float autoDownloadBytesSizeLimit = 0.0f;
  ZQ_RECORD(AssetBundleDownloadConfiguration, ZQ_FIELD(autoDownloadBytesSizeLimit))
};

struct GlobalConfiguration {
  SupportConfiguration Support;
  AssetBundleDownloadConfiguration AssetBundles;
  ZQ_RECORD(GlobalConfiguration, ZQ_FIELD(Support), ZQ_FIELD(AssetBundles))
};

// GetInitialData: the player's whole state.
struct GetInitialDataResponse : ServerResponse {
  int64_t serverTime = 0;  // ms
  TitleData titleData;
  SmallCatalog catalog;
  SmallInventory inventory;
  std::vector<PlayerDataCurrency> currencies;
  PlayerDataLineUps playerLineUps;
  MatchInfo matchInfo;
  MatchStatistics matchStatistics;
  RewardInfo resumeRewardInfo;  // a grant that was interrupted and must be resumed
  UserProgression userProgression;
  std::vector<TimedReward> timedRewards;
  ToursState toursState;
  ClientBalancing clientBalancing;
  PlayerDataUnlock unlocks;
  PlayerInitialized playerInitialized;
  PendingClaimsPoco pendingClaims;
  Tutorials pendingTutorials;
  Products products;
  EnergyRefillState energyRefillState;
  std::vector<BannerConfig> banners;
  std::vector<Promotion> promotions;
  LeaguesConfiguration leagues;
  StorePacks storePackState;
  AlbumConfiguration albumConfiguration;
  AnnouncementsData announcements;
  GlobalConfiguration globalConfiguration;
  // The player's album as the embedded server keeps it (the client reads it with
  // GetUserAlbumData).
  AlbumData albumData;
  // Kept by the server only (never sent): digests of the purchase receipts already granted.
  std::vector<std::string> usedReceipts;

  ZQ_RECORD_DERIVED(GetInitialDataResponse, ServerResponse, ZQ_FIELD(serverTime),
                    ZQ_FIELD(titleData), ZQ_FIELD(catalog), ZQ_FIELD(inventory),
                    ZQ_FIELD(currencies), ZQ_FIELD(playerLineUps), ZQ_FIELD(matchInfo),
                    ZQ_FIELD(matchStatistics), ZQ_FIELD(resumeRewardInfo),
                    ZQ_FIELD(userProgression), ZQ_FIELD(timedRewards), ZQ_FIELD(toursState),
                    ZQ_FIELD(clientBalancing), ZQ_FIELD(unlocks), ZQ_FIELD(playerInitialized),
                    ZQ_FIELD(pendingClaims), ZQ_FIELD(pendingTutorials), ZQ_FIELD(products),
                    ZQ_FIELD(energyRefillState), ZQ_FIELD(banners), ZQ_FIELD(promotions),
                    ZQ_FIELD(leagues), ZQ_FIELD(storePackState), ZQ_FIELD(albumConfiguration),
                    ZQ_FIELD(announcements), ZQ_FIELD(globalConfiguration), ZQ_FIELD(albumData),
                    ZQ_FIELD(usedReceipts))
};

// Later reads.

struct GetServerTimeResponse : ServerResponse {
  int64_t serverTime = 0;  // ms
  ZQ_RECORD_DERIVED(GetServerTimeResponse, ServerResponse, ZQ_FIELD(serverTime))
};

struct SyncCurrencyResponse : ServerResponse {
  std::vector<PlayerDataCurrency> Currencies;
  ZQ_RECORD_DERIVED(SyncCurrencyResponse, ServerResponse, ZQ_FIELD(Currencies))
};

struct PlayerDataLineUpsErrorResponse : ServerResponse {
  PlayerDataLineUps playerLineUps;
  ZQ_RECORD_DERIVED(PlayerDataLineUpsErrorResponse, ServerResponse, ZQ_FIELD(playerLineUps))
};

}  // namespace zq::Server
