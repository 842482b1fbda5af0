#include "economy/claims/claims_installer.h"

#include "economy/claims/uc_claim_completed.h"
#include "frame/pool/object_pool.h"

namespace zq {

void ClaimsInstaller::Install(di::Container& project, ClaimPaths claimPaths,
                              ClaimManager::ClaimGraphicLoader loader) {
  project.Bind<IClaimableManager, IClaimCompletedManager, IAddClaimManager>()
      .To<ClaimManager>()
      .FromMethod([claimPaths = std::move(claimPaths), loader = std::move(loader)](di::Container&) {
        return std::make_shared<ClaimManager>(claimPaths, loader,
                                              ObjectPool::Get<R_PendingClaims>());
      })
      .AsSingle();
  project.Bind<IUC_ClaimCompleted>()
      .To<UC_ClaimCompleted>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<UC_ClaimCompleted>(c.Resolve<IClaimCompletedManager>());
      })
      .AsTransient();
}

}  // namespace zq
