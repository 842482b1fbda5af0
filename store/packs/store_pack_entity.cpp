/*
 * Builds a store pack from its catalog bundle and item configuration, and answers where the pack
 * may be shown. Placement questions go through one lookup, which turns the enum value into text
 * and compares it with the location entries of the stored configuration.
 */
#include "store/packs/store_pack_entity.h"

#include <utility>

#include "frame/logging/logger_util.h"

namespace zq {

StorePackEntity::StorePackEntity(std::string id, const Server::CatalogBundle& bundle,
                                 std::string localizedPrice, StoreItemConfig config,
                                 StorePackStock stock, StorePackTimer timer)
    : Id(std::move(id)),
      TitleKey(bundle.customData.TitleKey),
      LocalizedPrice(std::move(localizedPrice)),
      HasRibbon(bundle.customData.Ribbon.IsActive),
      RibbonTextKey(bundle.customData.Ribbon.TextKey),
      AssetBundleName(bundle.customData.AssetBundleName),
      AssetPrefabName(bundle.customData.AssetPrefabName),
      DescriptionKey(bundle.customData.DescriptionKey),
      OfferValue(bundle.customData.OfferValue),
      ItemsToDisplay(bundle.customData.ItemsToDisplay),
      Stock(stock),
      Timer(std::move(timer)),
      config_(std::move(config)) {}

// These strings are matched exactly, case included, against the configured location ids, so
// changing one hides packs from that placement. A value outside the enum falls through to the
// empty string.
const char* StorePackEntity::PlacementName(StorePlacement placement) {
  switch (placement) {
    case StorePlacement::Shop:
      return "Shop";
    case StorePlacement::AdHocEnergy:
      return "AdHocEnergy";
    case StorePlacement::AdHocPremium:
      return "AdHocPremium";
    case StorePlacement::AdHocBoxedGacha:
      return "AdHocBoxedGacha";
    case StorePlacement::HomeBanner:
      return "HomeBanner";
    case StorePlacement::Panel:
      return "Panel";
    case StorePlacement::HighPriorityPanel:
      return "HighPriorityPanel";
  }
  return "";
}

bool StorePackEntity::IsInLocation(StorePlacement placement) const {
  return GetLocationConfiguration(placement).has_value();
}

// Scans in configuration order, so the first of duplicate entries wins. The entry is returned as a
// copy and stays valid after the pack is gone.
std::optional<StoreItemLocations> StorePackEntity::GetLocationConfiguration(
    StorePlacement placement) const {
  const std::string name = PlacementName(placement);
  for (const StoreItemLocations& location : config_.Locations) {
    if (location.Id == name) return location;
  }
  return std::nullopt;
}

}  // namespace zq
