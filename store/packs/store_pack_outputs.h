// The ports of the store-pack use cases: what the pack popup shows (ShowStorePackOutputData),
// the popup's output ports (IBoughtStorePackOutput, ICollectStorePackRewardsOutput), and the
// refreshes a purchase asks of the shop screen's panels and the home banners. Every
// implementation of an output port registered in the scene container is called, in resolution
// order; a refresh without an implementation is skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/shared_values.h"
#include "records/startup_records.h"

namespace zq {

class StorePackEntity;

struct ShowStorePackOutputData {
  std::string Id;
  bool IsCollect = false;
  std::string TitleKey;
  std::string LocalizedPrice;
  bool HasRibbon = false;
  std::string RibbonKey;
  std::string AssetBundleName;
  std::string AssetPrefabName;
  std::string DescriptionKey;
  int64_t EndTime = 0;
  bool HasCountdown = false;
  std::vector<Server::CatalogBundleDisplayItem> ItemsToDisplay;
  bool IsUnlimited = false;
  int32_t RemainingStock = 0;
  int32_t MaxStock = 0;

  static ShowStorePackOutputData From(const StorePackEntity& pack, bool isCollect);
};

// The pack popup, shown for a pack of the repository (a banner's action, a shop panel).
class IShowStorePackPopupOutput {
 public:
  virtual ~IShowStorePackPopupOutput() = default;
  virtual void Show(const ShowStorePackOutputData& data) = 0;
};

class IBoughtStorePackOutput {
 public:
  virtual ~IBoughtStorePackOutput() = default;
  virtual void OnBought(const ShowStorePackOutputData& data) = 0;
};

class ICollectStorePackRewardsOutput {
 public:
  virtual ~ICollectStorePackRewardsOutput() = default;
  virtual void OnClaimed(const std::vector<Server::RewardInfo>& rewards) = 0;
};

// The shop screen's pack panels, rebuilt from the repository.
class IUC_UpdateStorePackPanels {
 public:
  virtual ~IUC_UpdateStorePackPanels() = default;
  virtual void Update() = 0;
};

// The home screen's store-pack banners, rebuilt from the repository.
class IUC_UpdateStorePacksOnBanner {
 public:
  virtual ~IUC_UpdateStorePacksOnBanner() = default;
  virtual void Update() = 0;
};

}  // namespace zq
