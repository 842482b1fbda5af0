/*
 * Turns the pack listing into panel data and hands it to the outputs. Update takes the listing
 * once and runs BuildPanelList on it for each placement, so both choices come from the same packs.
 * Nothing is kept between calls.
 */
#include "screens/shop/uc_update_store_pack_panels.h"

#include <algorithm>

namespace zq {

std::vector<PanelInfo> UC_UpdateStorePackPanels::BuildPanelList(
    const std::vector<StorePackEntity*>& packs, StorePlacement placement) {
  std::vector<PanelInfo> panels;
  for (const StorePackEntity* pack : packs) {
    // Null entries are tolerated and skipped here, so they never reach the field copies below.
    if (pack == nullptr || !pack->IsInLocation(placement) || !pack->IsAvailable()) continue;
    std::optional<StoreItemLocations> location = pack->GetLocationConfiguration(placement);
    if (!location) continue;
    PanelInfo info;
    info.Id = pack->Id;
    info.HasToShow = true;
    info.TitleKey = location->PanelConfig.TitleKey;
    info.DescriptionKey = location->PanelConfig.DescriptionKey;
    info.Weight = location->PanelConfig.Weight;
    info.AssetBundleName = location->PanelConfig.AssetBundleName;
    info.AssetPrefabName = location->PanelConfig.AssetPrefabName;
    info.HasTimer = pack->Timer.HasTimer();
    info.EndTime = pack->Timer.EndTime();
    info.LocalizedPrice = pack->LocalizedPrice;
    info.IsUnlimited = pack->Stock.IsUnlimited;
    info.RemainingStock = pack->Stock.RemainingStock();
    info.MaxStock = pack->Stock.MaxStock;
    info.IsRibbonActive = pack->HasRibbon;
    info.RibbonTextKey = pack->RibbonTextKey;
    info.OfferValue = pack->OfferValue;
    panels.push_back(std::move(info));
  }
  // The sort must be stable for ties to keep listing order: weights 5, 9, 5 for A, B, C give B, A,
  // C.
  std::stable_sort(panels.begin(), panels.end(),
                   [](const PanelInfo& a, const PanelInfo& b) { return a.Weight > b.Weight; });
  return panels;
}

void UC_UpdateStorePackPanels::Update() {
  const std::vector<StorePackEntity*> packs = packs_ ? packs_() : std::vector<StorePackEntity*>{};
  StorePackPanelOutputData data;
  std::vector<PanelInfo> high = BuildPanelList(packs, StorePlacement::HighPriorityPanel);
  // The list is sorted, so its front is the heaviest. With no pack, the default PanelInfo stays,
  // whose HasToShow is false.
  if (!high.empty()) data.HighPriorityPanelInfo = high.front();
  data.Panels = BuildPanelList(packs, StorePlacement::Panel);
  // Calling an unset std::function would throw, hence this test and the one on packs_.
  if (!outputs_) return;
  for (const auto& output : outputs_()) {
    if (output) output->Update(data);
  }
}

}  // namespace zq
