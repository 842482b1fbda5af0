/*
 * Registers in the given scene container the store pack use cases, the presenters that receive
 * their output, and the energy refill use cases. The pack and refill use cases are transient,
 * while the panel update is single. The two presenters are made during this call, and each is
 * shared by the interfaces bound to it. The panel update finds its packs and outputs through
 * Containers when it runs, not through the container passed in.
 */
#include "startup/composition/store_scene_bindings.h"

#include "backend/cloudscript/i_waiting_screen.h"
#include "economy/energy/i_advertisement_manager.h"
#include "economy/energy/uc_energy_refill_video_watched.h"
#include "economy/energy/uc_energy_refill_with_currency.h"
#include "economy/energy/uc_get_updated_energy_refill_state.h"
#include "economy/unit_progression/uc_player_units.h"
#include "frame/locator/containers.h"
#include "screens/shop/ad_hoc_shop_popup.h"
#include "screens/shop/p_buy_energy_popup.h"
#include "screens/shop/store_pack_panels.h"
#include "screens/shop/store_pack_popup.h"
#include "screens/shop/uc_update_store_pack_panels.h"
#include "store/packs/store_pack_entity_repository.h"
#include "store/packs/uc_buy_store_pack.h"
#include "store/packs/uc_collect_store_pack_rewards.h"
#include "store/packs/uc_restore_store_pack_purchase.h"
#include "store/stores/i_iap_system.h"
#include "ui/commands/i_show_ad_hoc_offer.h"
#include "ui/commands/i_show_buy_energy_popup.h"

namespace zq {

void InstallHomeStoreBindings(di::Container& scene) {
  scene.Bind<IUC_BuyStorePack>()
      .To<UC_BuyStorePack>()
      .FromMethod([](di::Container& c) {
        // Both dependencies are resolved when a use case is requested, not while this function
        // runs, so they need to be bound by then and not before this call.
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
  // The pack popup: shown for a pack, turned into its collect screen, collected.
  auto packPopup = std::make_shared<StorePackPopupPresenter>();
  // All three interfaces lead to one object, so the popup shown for a pack is the same one that is
  // told of the purchase and of the collected rewards. Separate instances would lose that link.
  scene.Bind<IShowStorePackPopupOutput>().FromInstance(packPopup);
  scene.Bind<IBoughtStorePackOutput>().FromInstance(packPopup);
  scene.Bind<ICollectStorePackRewardsOutput>().FromInstance(packPopup);
  // The shop's pack panels: the choice over the repository's packs, shown by the presenter.
  auto panels = std::make_shared<StorePackPanelsPresenter>();
  scene.Bind<StorePackPanelsPresenter>().FromInstance(panels);
  scene.Bind<IUpdateStorePackPanelsOutput>().FromInstance(panels);
  scene.Bind<IUC_UpdateStorePackPanels>()
      .FromMethod([](di::Container&) -> std::shared_ptr<IUC_UpdateStorePackPanels> {
        // Neither function captures a container or a presenter. The lookups are repeated on each
        // call, so the single use case sees what is bound at that moment and not what was bound
        // when it was made.
        return std::make_shared<UC_UpdateStorePackPanels>(
            [] {
              auto repository = Containers::TryResolve<StorePackEntityRepository>();
              // Without a repository the use case gets an empty list. The list holds plain
              // pointers and so does not keep the packs alive.
              return repository ? repository->GetAll() : std::vector<StorePackEntity*>{};
            },
            [] { return Containers::ResolveAll<IUpdateStorePackPanelsOutput>(); });
      })
      .AsSingle();
  // The energy refill popup and the refills it asks for.
  scene.Bind<IShowBuyEnergyPopup>().To<ShowBuyEnergyPopup>().FromNew().AsSingle();
  // The packs offered where hard currency ran short (the prize wheel's spins).
  scene.Bind<IShowAdHocOffer>().To<ShowAdHocOffer>().FromNew().AsSingle();
  scene.Bind<IUC_EnergyRefillVideoWacthed>()
      .FromMethod([](di::Container& c) -> std::shared_ptr<IUC_EnergyRefillVideoWacthed> {
        // Unlike the purchase above, these two are optional: if either is not bound, the use case
        // is still built and is handed null in its place.
        return std::make_shared<UC_EnergyRefillVideoWatched>(c.TryResolve<IAdvertisementManager>(),
                                                             c.TryResolve<IWaitingScreen>());
      })
      .AsTransient();
  scene.Bind<IUC_EnergyRefillWithCurrency>()
      .To<UC_EnergyRefillWithCurrency>()
      .FromNew()
      .AsTransient();
  scene.Bind<IUC_GetUpdatedEnergyRefillState>()
      .To<UC_GetUpdatedEnergyRefillState>()
      .FromNew()
      .AsTransient();
}

}  // namespace zq
