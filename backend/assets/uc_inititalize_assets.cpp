/*
 * Chains two start-up steps behind one promise: the size file is loaded and registered, and only
 * then is the manifest requested. Success of the manifest fulfils the promise, and an error in
 * either step fails it.
 */
#include "backend/assets/uc_inititalize_assets.h"

#include "backend/assets/ds_cache_asset_bundle.h"
#include "backend/assets/ds_net_bundle_size_file.h"
#include "backend/assets/r_asset_bundle_manifest.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"

namespace zq {

Promise<>& UC_InititalizeAssets::Initialize() {
  // Back 0.1 s after settling, so that the settled state stays readable in that frame.
  initializationPromise.Finally(DelayedRecycle);
  auto self = Self<UC_InititalizeAssets>();
  const uint64_t generation = PoolGeneration();
  // Shared by both steps. It ignores errors that arrive after this object was recycled for another
  // use, or after the promise has settled.
  auto fail = [self, generation](const ZqError& error) {
    if (!self->IsServing(generation)) return;
    if (self->initializationPromise.State() == IBasePromise::EPromiseState::Pending) {
      self->initializationPromise.ReportFail(error);
    }
  };
  ObjectPool::Get<DS_Net_BundleSizeFile>()
      ->LoadBundleList()
      .OnSuccess([self, generation, fail](const std::string& text) {
        if (!self->IsServing(generation)) return;
        // Registered before the manifest is requested, so the sizes are in the cache by the time
        // initialization reports success.
        UniqueInstanceLocator::GetClass<DS_Cache_AssetBundle>()->RegisterBundleSizes(text);
        auto manifest = ObjectPool::Get<R_AssetBundleManifest>()->GetManifest();
        manifest->OnSuccess(
            [self, generation](const std::shared_ptr<const engine::AssetBundleManifest>&) {
              if (!self->IsServing(generation)) return;
              self->initializationPromise.Fulfill();
            });
        manifest->OnFail(fail);
      })
      .OnFail(fail);
  return initializationPromise;
}

}  // namespace zq
