// The choice of store packs for the shop's panels: placement, availability (stock and time
// window) and weight, for the high-priority panel and the list.
#include "screens/shop/uc_update_store_pack_panels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zq {
namespace {

// Keeps a copy of each update, so a test can count them and still read the data after the use case
// is done.
class RecordingOutput final : public IUpdateStorePackPanelsOutput {
 public:
  void Update(const StorePackPanelOutputData& data) override { updates.push_back(data); }
  std::vector<StorePackPanelOutputData> updates;
};

// What sets one pack apart from another. The defaults describe a pack that can be shown once it
// has a placement: three in stock, none used, no time window that has passed.
struct PackSetup {
  std::string id;
  std::vector<std::pair<std::string, int32_t>> placements;  // placement name, weight
  int32_t maxStock = 3;
  int32_t used = 0;
  bool unlimited = false;
  bool expired = false;
};

// Builds the entity as the use case reads it: one location per placement, each with its own
// weight, so a pack can be light in one list and heavy in another.
std::unique_ptr<StorePackEntity> Make(const PackSetup& setup) {
  StoreItemConfig config;
  for (const auto& [placement, weight] : setup.placements) {
    StoreItemLocations location;
    location.Id = placement;
    location.PanelConfig.Weight = weight;
    location.PanelConfig.TitleKey = setup.id + "_title";
    location.PanelConfig.AssetBundleName = "shop";
    location.PanelConfig.AssetPrefabName = "Panel_" + setup.id;
    config.Locations.push_back(location);
  }
  StorePackTimer::Window window;
  // The timer's clock below stands still at 5000 ms, so a window from 0 to 1000 is over whenever
  // the test runs.
  if (setup.expired) {
    window.hasSchedule = true;
    window.start = 0;
    window.end = 1000;
  }
  Server::CatalogBundle bundle;
  bundle.itemId = setup.id;
  return std::make_unique<StorePackEntity>(
      setup.id, bundle, "4,99 €", config,
      StorePackStock(setup.unlimited, setup.maxStock, setup.used),
      StorePackTimer(std::nullopt, window,
                     [] { return base::TimePoint(base::Milliseconds(5000)); }));
}

std::vector<std::string> Ids(const std::vector<PanelInfo>& panels) {
  std::vector<std::string> ids;
  for (const PanelInfo& p : panels) ids.push_back(p.Id);
  return ids;
}

TEST(UC_UpdateStorePackPanels, ChoosesAvailablePacksByPlacementHeaviestFirst) {
  // The packs left out are heavier than those shown (50, 40 and 70 against at most 9), so a
  // missing filter would put one of them in front. "unlimited" has a maximum stock of 0 and must
  // still count as available.
  const std::vector<PackSetup> setups = {
      {"light", {{"Panel", 1}}},
      {"both", {{"Panel", 5}, {"HighPriorityPanel", 2}}},
      {"top", {{"HighPriorityPanel", 9}}},
      {"sold_out", {{"Panel", 50}, {"HighPriorityPanel", 50}}, 3, 3},
      {"expired", {{"Panel", 40}}, 3, 0, false, true},
      {"banner_only", {{"HomeBanner", 70}}},
      {"unlimited", {{"Panel", 5}}, 0, 0, true},
  };
  // Owns the entities while `packs` only points at them. Growing this vector moves the owning
  // pointers and not the entities, so the addresses already taken stay valid.
  std::vector<std::unique_ptr<StorePackEntity>> owned;
  std::vector<StorePackEntity*> packs;
  for (const PackSetup& s : setups) {
    owned.push_back(Make(s));
    packs.push_back(owned.back().get());
  }
  auto output = std::make_shared<RecordingOutput>();
  UC_UpdateStorePackPanels update(
      [&] { return packs; },
      [&] { return std::vector<std::shared_ptr<IUpdateStorePackPanelsOutput>>{output}; });
  update.Update();
  ASSERT_EQ(output->updates.size(), 1u);
  const StorePackPanelOutputData& data = output->updates.front();
  // Two high-priority packs: only the heavier shows; a pack of both lists is in both.
  EXPECT_TRUE(data.HighPriorityPanelInfo.HasToShow);
  // Of the packs in this placement "sold_out" (50) is not available, and "top" (9) outweighs
  // "both" (2).
  EXPECT_EQ(data.HighPriorityPanelInfo.Id, "top");
  // Sold out (0 stock left) and past its window: not shown; equal weights keep their order.
  EXPECT_EQ(Ids(data.Panels), (std::vector<std::string>{"both", "unlimited", "light"}));
  // The panel's texts and prefab come from the pack's own location, here that of "both".
  EXPECT_EQ(data.Panels[0].AssetPrefabName, "Panel_both");
  // The maximum less the used: 3 - 0.
  EXPECT_EQ(data.Panels[0].RemainingStock, 3);
  EXPECT_TRUE(data.Panels[1].IsUnlimited);
}

// An output is told even when there is nothing to feature; that is how a panel shown earlier can
// be taken away.
TEST(UC_UpdateStorePackPanels, NoHighPriorityPackGivesTheEmptyPanel) {
  auto pack = Make({"light", {{"Panel", 1}}});
  std::vector<StorePackEntity*> packs{pack.get()};
  auto output = std::make_shared<RecordingOutput>();
  UC_UpdateStorePackPanels(
      [&] { return packs; },
      [&] { return std::vector<std::shared_ptr<IUpdateStorePackPanelsOutput>>{output}; })
      .Update();
  ASSERT_EQ(output->updates.size(), 1u);
  EXPECT_FALSE(output->updates[0].HighPriorityPanelInfo.HasToShow);
  EXPECT_TRUE(output->updates[0].HighPriorityPanelInfo.Id.empty());
}

}  // namespace
}  // namespace zq
