/*
 * Brings the banners in line with the store packs in one pass: each pack is filtered by placement,
 * turned into a banner configuration, then added or removed by its availability. Nothing is
 * remembered between runs, so only the packs the source returns now are looked at.
 */
#include "screens/home/uc_update_store_packs_on_banner.h"

#include "frame/logging/logger_util.h"
#include "store/packs/store_pack_entity.h"

namespace zq {

void UC_UpdateStorePacksOnBanner::Update() {
  if (!banners_) {
    LoggerUtil::LogError(LoggerTags::Navigation, "No home banners to show the store packs on");
    return;
  }
  // An unset source counts as an empty list, which leaves the banners untouched.
  const std::vector<StorePackEntity*> packs = packs_ ? packs_() : std::vector<StorePackEntity*>{};
  BannerConfigurationFactory factory;
  for (const StorePackEntity* pack : packs) {
    if (pack == nullptr || !pack->IsInLocation(StorePlacement::HomeBanner)) continue;
    std::optional<StoreItemLocations> location =
        pack->GetLocationConfiguration(StorePlacement::HomeBanner);
    if (!location) continue;
    const BannerConfiguration banner = factory.Create(location->HomeBannerConfig);
    if (banner.Id.empty()) {
      // Without an id the banner could never be told from another one, nor taken out again.
      LoggerUtil::LogError(LoggerTags::Navigation, "Store pack {0} has a home banner without id",
                           pack->Id);
      continue;
    }
    if (pack->IsAvailable()) {
      banners_->AddBanner(banner);
    } else if (banners_->TryRemoveBanner(banner)) {
      // Logged only when a banner was really taken out.
      LoggerUtil::Log(LoggerTags::Navigation, "Banner {0} of store pack {1} removed", banner.Id,
                      pack->Id);
    }
  }
}

}  // namespace zq
