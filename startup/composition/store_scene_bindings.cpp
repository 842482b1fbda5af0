#include "startup/composition/store_scene_bindings.h"

#include "economy/unit_progression/uc_player_units.h"
#include "store/packs/store_pack_entity_repository.h"
#include "store/packs/uc_buy_store_pack.h"
#include "store/packs/uc_collect_store_pack_rewards.h"
#include "store/packs/uc_restore_store_pack_purchase.h"
#include "store/stores/i_iap_system.h"

namespace zq {

void InstallHomeStoreBindings(di::Container& scene) {
  scene.Bind<IUC_BuyStorePack>()
      .To<UC_BuyStorePack>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<UC_BuyStorePack>(c.Resolve<IIapSystem>(),
                                                 c.Resolve<StorePackEntityRepository>());
      })
      .AsTransient();
  scene.Bind<IUC_CollectStorePackRewards>()
      .To<UC_CollectStorePackRewards>()
      .FromNew()
      .AsTransient();
  scene.Bind<UC_RestoreStorePackPurchase>()
      .FromMethod([](di::Container& c) {
        return std::make_shared<UC_RestoreStorePackPurchase>(c.Resolve<ISetPlayerUnit>());
      })
      .AsTransient();
}

}  // namespace zq
