// StorePackEntity: one store pack as the shop, the home banners and the pack popup show it:
// its texts and images from the catalog bundle, its price from the platform store, its stock
// and time window from the store item's configuration and the server's usage state. Built only
// by StorePackEntityRepository.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/telemetry/store_telemetry_types.h"
#include "records/startup_records.h"
#include "store/packs/store_pack_stock.h"
#include "store/packs/store_pack_timer.h"
#include "store/stores/store_config_records.h"

namespace zq {

class StorePackEntity {
 public:
  StorePackEntity(std::string id, const Server::CatalogBundle& bundle, std::string localizedPrice,
                  StoreItemConfig config, StorePackStock stock, StorePackTimer timer);

  std::string Id;
  std::string TitleKey;
  std::string LocalizedPrice;
  bool HasRibbon = false;
  std::string RibbonTextKey;
  std::string AssetBundleName;
  std::string AssetPrefabName;
  std::string DescriptionKey;
  float OfferValue = 0.0f;
  std::vector<Server::CatalogBundleDisplayItem> ItemsToDisplay;
  StorePackStock Stock;
  StorePackTimer Timer;

  // In stock (tested first) and inside its time window now.
  bool IsAvailable() const { return Stock.HasEnoughStock() && Timer.IsAvailable(); }
  bool IsInLocation(StorePlacement placement) const;
  // The first location entry of the placement; none (and a log line) when the pack is not
  // located there.
  std::optional<StoreItemLocations> GetLocationConfiguration(StorePlacement placement) const;
  void Buy() { Stock.ConsumeStock(); }

  static const char* PlacementName(StorePlacement placement);

 private:
  StoreItemConfig config_;
};

}  // namespace zq
