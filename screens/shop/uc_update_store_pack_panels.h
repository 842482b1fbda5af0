// The choice of store packs for the shop's pack panels: one high-priority panel (the heaviest
// available pack placed at HighPriorityPanel) and the list of panels (every available pack placed
// at Panel, heaviest first). A pack placed at both shows in both. The panels' presenter takes the
// choice through IUpdateStorePackPanelsOutput.
//
//   UC_UpdateStorePackPanels update(packs, outputs);
//   update.Update();   // when the shop begins to show and after a pack is bought
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/telemetry/store_telemetry_types.h"
#include "store/packs/store_pack_entity.h"
#include "store/packs/store_pack_outputs.h"

namespace zq {

struct PanelInfo {
  std::string Id;
  bool HasToShow = false;
  std::string TitleKey;
  std::string DescriptionKey;
  int32_t Weight = 0;
  std::string AssetBundleName;
  std::string AssetPrefabName;
  bool HasTimer = false;
  int64_t EndTime = 0;
  std::string LocalizedPrice;
  bool IsUnlimited = false;
  int32_t RemainingStock = 0;
  int32_t MaxStock = 0;
  bool IsRibbonActive = false;
  std::string RibbonTextKey;
  float OfferValue = 0.f;
};

struct StorePackPanelOutputData {
  PanelInfo HighPriorityPanelInfo;
  std::vector<PanelInfo> Panels;
};

class IUpdateStorePackPanelsOutput {
 public:
  virtual ~IUpdateStorePackPanelsOutput() = default;
  virtual void Update(const StorePackPanelOutputData& data) = 0;
};

class UC_UpdateStorePackPanels final : public IUC_UpdateStorePackPanels {
 public:
  using Packs = std::function<std::vector<StorePackEntity*>()>;
  using Outputs = std::function<std::vector<std::shared_ptr<IUpdateStorePackPanelsOutput>>()>;

  UC_UpdateStorePackPanels(Packs packs, Outputs outputs)
      : packs_(std::move(packs)), outputs_(std::move(outputs)) {}

  void Update() override;

  // The panels of one placement, heaviest first (equal weights keep the listing's order).
  static std::vector<PanelInfo> BuildPanelList(const std::vector<StorePackEntity*>& packs,
                                               StorePlacement placement);

 private:
  Packs packs_;
  Outputs outputs_;
};

}  // namespace zq
