// The configuration the backend attaches to the real-money store: per item, a JSON block saying
// where the pack is shown, whether it is the offer variant, its icon, countdown, schedule and
// stock (StoreItemConfig inside PlayFabStoreConfig); per store, a marketing block with each
// placement's probability of showing the offer (ParsedPlayFabStoreConfig).
//
//   std::optional<PlayFabStoreConfig> config = PlayFabStoreConfig::Factory::Create(item);
//   if (!config) ...  // the item's custom data was missing or not readable: skip the item
//
// Both factories read server data, so neither throws: an item whose configuration cannot be read
// gives no configuration (with an error line naming the item), and an unreadable marketing block
// gives the default block, in which no placement has an offer probability.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/backend/models.h"
#include "records/announcement_records.h"
#include "records/record.h"

namespace zq {

struct StoreItemDescription {
  std::string Title;
  std::string Description;
  std::string OfferDescription;
  ZQ_RECORD(StoreItemDescription, ZQ_FIELD(Title), ZQ_FIELD(Description),
            ZQ_FIELD(OfferDescription))
};

// How a pack is shown as a shop panel.
struct PanelConfig {
  std::string TitleKey;
  std::string DescriptionKey;
  std::string AssetBundleName;
  std::string AssetPrefabName;
  int32_t Weight = 0;
  ZQ_RECORD(PanelConfig, ZQ_FIELD(TitleKey), ZQ_FIELD(DescriptionKey), ZQ_FIELD(AssetBundleName),
            ZQ_FIELD(AssetPrefabName), ZQ_FIELD(Weight))
};

// One placement where the item may appear; Id is a StorePlacement member name.
struct StoreItemLocations {
  std::string Id;
  ::zq::PanelConfig PanelConfig;
  Server::BannerConfig HomeBannerConfig;
  StoreItemDescription Description;
  ZQ_RECORD(StoreItemLocations, ZQ_FIELD(Id), ZQ_FIELD(PanelConfig), ZQ_FIELD(HomeBannerConfig),
            ZQ_FIELD(Description))
};

struct StoreOfferConfig {
  bool IsOffer = false;
  float AddedValue = 0.0f;
  ZQ_RECORD(StoreOfferConfig, ZQ_FIELD(IsOffer), ZQ_FIELD(AddedValue))
};

struct Countdown {
  bool HasCountdown = false;
  int64_t Time = 0;
  ZQ_RECORD(Countdown, ZQ_FIELD(HasCountdown), ZQ_FIELD(Time))
};

struct Schedule {
  bool HasSchedule = false;
  int64_t Start = 0;
  int64_t End = 0;
  ZQ_RECORD(Schedule, ZQ_FIELD(HasSchedule), ZQ_FIELD(Start), ZQ_FIELD(End))
};

struct Stock {
  bool IsUnlimited = false;
  int32_t StockCount = 0;
  ZQ_RECORD(Stock, ZQ_FIELD(IsUnlimited), ZQ_FIELD(StockCount))
};

// The custom data of one real-money store item.
struct StoreItemConfig {
  std::vector<StoreItemLocations> Locations;
  StoreOfferConfig Offer;
  std::string IconId;
  Countdown CountdownFromFirstLogin;
  ::zq::Schedule Schedule;
  ::zq::Stock Stock;
  ZQ_RECORD(StoreItemConfig, ZQ_FIELD(Locations), ZQ_FIELD(Offer), ZQ_FIELD(IconId),
            ZQ_FIELD(CountdownFromFirstLogin), ZQ_FIELD(Schedule), ZQ_FIELD(Stock))
};

// One real-money store item as the backend delivers it, its custom data read.
struct PlayFabStoreConfig {
  StoreItemConfig CustomData;
  std::optional<uint32_t> DisplayPosition;
  std::string ItemId;
  std::map<std::string, uint32_t> RealCurrencyPrices;
  std::map<std::string, uint32_t> VirtualCurrencyPrices;

  struct Factory {
    // The item's custom data (a JSON object, or a JSON text holding one) read as StoreItemConfig
    // and the other four values copied; none, with an error line, when the custom data is
    // missing or not a readable configuration.
    static std::optional<PlayFabStoreConfig> Create(const sdk::backend::StoreItem& item);
  };
};

// Per placement, the probability (0 to 1) of showing the offer variant.
struct LocationConfig {
  std::string Id;
  float ShowOfferProbability = 0.0f;
  ZQ_RECORD(LocationConfig, ZQ_FIELD(Id), ZQ_FIELD(ShowOfferProbability))
};

struct StoreCustomData {
  std::vector<LocationConfig> LocationsConfig;
  ZQ_RECORD(StoreCustomData, ZQ_FIELD(LocationsConfig))
};

// The store's marketing block, its metadata read.
struct ParsedPlayFabStoreConfig {
  std::string Description;
  std::string DisplayName;
  StoreCustomData Metadata;
};

struct ParsedPlayFabStoreConfigFactory {
  // The block's metadata (a JSON object, or a JSON text holding one) read as StoreCustomData;
  // the default block, with an error line, when it cannot be read. No metadata at all is the
  // default block without a line.
  static ParsedPlayFabStoreConfig Create(const sdk::backend::StoreMarketingModel& marketing);
};

}  // namespace zq
