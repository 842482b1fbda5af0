/*
 * Copies a pack's values into the plain data its popup shows, so stock used afterwards does not
 * change data already made.
 */
#include "store/packs/store_pack_outputs.h"

#include "store/packs/store_pack_entity.h"

namespace zq {

ShowStorePackOutputData ShowStorePackOutputData::From(const StorePackEntity& pack, bool isCollect) {
  ShowStorePackOutputData data;
  data.Id = pack.Id;
  data.IsCollect = isCollect;
  data.TitleKey = pack.TitleKey;
  data.LocalizedPrice = pack.LocalizedPrice;
  data.HasRibbon = pack.HasRibbon;
  data.RibbonKey = pack.RibbonTextKey;
  data.AssetBundleName = pack.AssetBundleName;
  data.AssetPrefabName = pack.AssetPrefabName;
  data.DescriptionKey = pack.DescriptionKey;
  data.EndTime = pack.Timer.EndTime();
  // True for a schedule as well as a countdown, since HasTimer covers both; without either,
  // EndTime says nothing about availability.
  data.HasCountdown = pack.Timer.HasTimer();
  data.ItemsToDisplay = pack.ItemsToDisplay;
  data.IsUnlimited = pack.Stock.IsUnlimited;
  data.RemainingStock = pack.Stock.RemainingStock();
  data.MaxStock = pack.Stock.MaxStock;
  return data;
}

}  // namespace zq
