/*
 * Registers how the claim objects are built, so that badges, completion use cases and server
 * replies all reach the same claim state. The template loader is settled first, because it is then
 * moved into the factory of the manager. That manager is made once and answers for three
 * interfaces, while each completion use case is new and resolves the manager through one of them.
 */
#include "economy/claims/claims_installer.h"

#include "backend/assets/uc_load_asset.h"
#include "backend/cloudscript/com_call_method_on_server.h"
#include "economy/claims/uc_claim_completed.h"
#include "frame/pool/object_pool.h"
#include "records/tutorial_records.h"

namespace zq {

void ClaimsInstaller::Install(di::Container& project, ClaimPaths claimPaths,
                              ClaimManager::ClaimGraphicLoader loader) {
  // By default the badge templates come from their bundles, synchronously.
  if (!loader) {
    // The load counts as synchronous here: the slot is read straight after the call, so a failed
    // or late load makes this return null.
    loader = [](const AssetBundlePath& path) {
      // An answer after the return (a bundle not open yet) lands in a slot of its own.
      auto loaded = std::make_shared<std::shared_ptr<ClaimGraphic>>();
      ObjectPool::Get<UC_LoadAsset>()->LoadAsset<ClaimGraphic>(path).OnSuccess(
          [loaded](const std::shared_ptr<ClaimGraphic>& graphic) { *loaded = graphic; });
      return *loaded;
    };
  }
  project.BindFactory<R_PendingClaims>().FromMethod(
      [](di::Container&) { return ObjectPool::Get<R_PendingClaims>(); });
  using GroupCaller = COM_CallMethodOnServer<Server::ClaimGroupCompletedRequest,
                                             Server::ClaimGroupCompletedResponse>;
  using ClaimsCaller =
      COM_CallMethodOnServer<Server::ClaimsCompletedRequest, Server::ClaimsCompletedResponse>;
  project.BindFactory<GroupCaller>().FromMethod(
      [](di::Container&) { return ObjectPool::Get<GroupCaller>(); });
  project.BindFactory<ClaimsCaller>().FromMethod(
      [](di::Container&) { return ObjectPool::Get<ClaimsCaller>(); });
  // One binding covers the three interfaces so that they share one instance; with separate ones, a
  // badge would register with a manager that never sees the claims added or completed.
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
