// The home carousel's store-pack banners: every pack placed at HomeBanner has its banner (the
// location's HomeBannerConfig) in the carousel while it is available (in stock and inside its
// time window), and out of it otherwise. A banner already there (same Id) is not added again.
// Runs when the home screen has finished its set-up and after a pack is bought.
//
//   UC_UpdateStorePacksOnBanner update([&] { return repository.GetAll(); }, bannerManager);
//   update.Update();
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "screens/home/banners.h"
#include "store/packs/store_pack_outputs.h"

namespace zq {

class StorePackEntity;

class UC_UpdateStorePacksOnBanner final : public IUC_UpdateStorePacksOnBanner {
 public:
  using Packs = std::function<std::vector<StorePackEntity*>()>;

  UC_UpdateStorePacksOnBanner(Packs packs,
                              std::shared_ptr<IBannerManager<BannerConfiguration>> banners)
      : packs_(std::move(packs)), banners_(std::move(banners)) {}

  void Update() override;

 private:
  Packs packs_;
  std::shared_ptr<IBannerManager<BannerConfiguration>> banners_;
};

}  // namespace zq
