/*
 * Connects the collection screens to the scene's container and makes their component types known
 * to the engine. Use cases talk to output interfaces; the presenters bound here answer them by
 * passing window parameters to the scene's UIManager. That manager is looked up at the moment of
 * showing, so the bindings can be installed before it exists, and a request made without one is
 * dropped. The album objects come from factory methods, while the announcement and reward
 * presenters are built during installation. The component types must be registered before the
 * templates that name them are read.
 */
#include "screens/collection/collection_bindings.h"

#include <memory>

#include "backend/catalog/ds_cache_catalog_units.h"
#include "backend/content/ds_cache_content.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "economy/album/uc_show_album.h"
#include "economy/album/uc_show_first_time_pop_up.h"
#include "economy/album/uc_show_not_available_pop_up.h"
#include "economy/currencies/uc_show_currencies_particles.h"
#include "frame/audio/i_audio.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/component_registry.h"
#include "screens/collection/album_panel_presenter.h"
#include "screens/collection/album_panel_view.h"
#include "screens/collection/announcements_presenters.h"
#include "screens/collection/announcements_views.h"
#include "screens/collection/list_rewards_popup.h"
#include "screens/collection/p_language_popup.h"
#include "screens/collection/p_set_name_popup.h"
#include "screens/collection/p_settings_popup.h"
#include "ui/manager/uc_show_window.h"
#include "ui/manager/ui_manager.h"
#include "ui/popups/profile_popups.h"
#include "ui/widgets/input_field.h"

namespace zq {

namespace {

// One object without state serves both profile interfaces, so the same instance can be bound twice
// below.
class ProfilePopups final : public IShowSetNamePopup, public IShowSettingsPopup {
 public:
  void ShowSetName(std::function<void(const std::string&)> onDisplayNameUpdated) override {
    UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
    // Without a UIManager the popup is not shown, and the callback is dropped without being
    // called.
    if (ui == nullptr) return;
    // The parameters come from the pool and are filled before Show hands them to the window.
    auto params = ObjectPool::Get<SetNamePopupParams>();
    params->OnDisplayNameUpdated = std::move(onDisplayNameUpdated);
    ui->Show(params);
  }
  void ShowSettings() override {
    if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
      ui->Show(ObjectPool::Get<SettingsPopupParams>());
    }
  }
};

}  // namespace

void InstallCollectionScreensBindings(di::Container& scene) {
  // The album: the panel's presenter is the show-album use case's output.
  scene.Bind<AlbumPanelModel>().FromInstance(std::make_shared<AlbumPanelModel>());
  // AsSingle matters here: the album use case's output and any other user must reach the same
  // presenter, as it works on the one model bound above. The catalog is only tried for, so the
  // presenter can receive a null one.
  scene.Bind<AlbumPanelPresenter>()
      .FromMethod([](di::Container& c) -> std::shared_ptr<AlbumPanelPresenter> {
        auto presenter = std::make_shared<AlbumPanelPresenter>(
            c.Resolve<AlbumPanelModel>(), c.TryResolve<IDS_Cache_CatalogUnits>());
        // The presenter knows nothing of UIManager; it opens its window through this function. The
        // lambda captures nothing, so it keeps neither the presenter nor the container alive.
        presenter->showWindow = [](std::shared_ptr<AlbumPanelViewParams> params) {
          if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
            ui->Show(params);
          }
        };
        return presenter;
      })
      .AsSingle();
  scene.Bind<IShowAlbum>().FromMethod([](di::Container& c) -> std::shared_ptr<IShowAlbum> {
    ShowAlbumServices services;
    // The outputs are a function, not a list, so the presenter is looked up when the use case asks
    // for it. The lookup goes through Containers and does not capture the reference c, which is a
    // parameter of this factory. With no presenter bound the list is empty.
    services.outputs = [] {
      std::vector<std::shared_ptr<IShowAlbumOutput>> outputs;
      if (auto presenter = Containers::TryResolve<AlbumPanelPresenter>()) {
        outputs.push_back(presenter);
      }
      return outputs;
    };
    services.catalog = c.TryResolve<IDS_Cache_AlbumCatalog>();
    services.album = c.TryResolve<DS_CacheAlbum>();
    services.serverData = c.TryResolve<IDS_Cache_ServerData>();
    // Uses the same album cache as the use case itself, so services.album has to be filled before
    // this line.
    services.firstTimePopUp = std::make_shared<UC_ShowFirstTimePopUp>(
        services.album, c.TryResolve<IUC_ShowWindow>(), c.TryResolve<ILocalizationManager>(),
        c.TryResolve<IAudio>());
    services.notAvailablePopUp = c.TryResolve<IShowNotAvailablePopUp>();
    return std::make_shared<UC_ShowAlbum>(std::move(services));
  });
  // The announcements screen and popup behind the announcement use cases' output ports.
  ShowWindowFunction show = [](std::shared_ptr<AUiPresenterParams> params) {
    UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
    if (ui == nullptr) return;
    // The presenters hand over the base type, while Show is called with the concrete one, so the
    // casts recover it. Parameters of any other type match neither cast and are ignored; a new
    // announcement window needs its own branch here.
    if (auto popup = std::dynamic_pointer_cast<AnnouncementPopupViewParams>(params)) {
      ui->Show(popup);
    } else if (auto screen = std::dynamic_pointer_cast<AnnouncementsScreenViewParams>(params)) {
      ui->Show(screen);
    }
  };
  scene.Bind<IShowAnnouncementPopupOutpout>().FromInstance(
      std::make_shared<AnnouncementPopupPresenter>(std::make_shared<AnnouncementPopupModel>(),
                                                   show));
  // The popup use case and the repository are passed as lookups, run when the presenter needs
  // them. They may therefore be bound after this call, and either lookup can give null.
  scene.Bind<IShowAnnouncementsScreenOutput>().FromInstance(
      std::make_shared<AnnouncementsScreenPresenter>(
          std::make_shared<AnnouncementsScreenModel>(), show,
          [] { return Containers::TryResolve<IShowAnnouncementPopup>(); },
          [] { return Containers::TryResolve<IR_Announcements>(); }));
  // The list-rewards popup behind the list-rewards use case's output.
  scene.Bind<IShowListRewardsPopupOutput>().FromInstance(
      std::make_shared<ListRewardsPopupPresenter>(
          std::make_shared<ListRewardsPopupModel>(),
          std::make_shared<RewardInfoEntryViewDataFactory>(),
          [](std::shared_ptr<ListRewardsPopupViewParams> params) {
            if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>())
              ui->Show(params);
          },
          [](const std::vector<Server::Currency>& currencies,
             const std::vector<engine::Vector3>& origins, std::function<void()> onFinished) {
            // The presenter closes the popup in onFinished. When no particles can be shown it must
            // still be called at once, or a claimed popup would stay open.
            if (auto particles = Containers::TryResolve<IUC_ShowCurrenciesParticles>()) {
              particles->ShowParticles(currencies, origins, std::move(onFinished));
            } else if (onFinished) {
              onFinished();
            }
          }));
  // Both interfaces get the same shared object.
  auto popups = std::make_shared<ProfilePopups>();
  scene.Bind<IShowSetNamePopup>().FromInstance(popups);
  scene.Bind<IShowSettingsPopup>().FromInstance(popups);
}

void RegisterCollectionComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  // This one name stands for the whole list: once it is present, a repeated call leaves the
  // registry as it is.
  if (registry.Find("P_SetNamePopup") != nullptr) return;
  // The input field is checked on its own, because it is a general widget that may already be
  // registered elsewhere.
  if (registry.Find("InputField") == nullptr) registry.Register<InputField>("InputField");
  // Each type is registered under its own class name, and lookups such as Find above go by that
  // exact string.
  registry.Register<P_SetNamePopup>("P_SetNamePopup");
  registry.Register<SwitchButton>("SwitchButton");
  registry.Register<AlbumUnitEntryView>("AlbumUnitEntryView");
  registry.Register<AlbumClubEntryView>("AlbumClubEntryView");
  registry.Register<AlbumPanelView>("AlbumPanelView");
  registry.Register<RewardPopupEntryView>("RewardPopupEntryView");
  registry.Register<ListRewardsPopupView>("ListRewardsPopupView");
  registry.Register<AnnoucementThumbnailView>("AnnoucementThumbnailView");
  registry.Register<AnnouncementsScreenView>("AnnouncementsScreenView");
  registry.Register<AnnouncementPopupView>("AnnouncementPopupView");
  registry.Register<P_SettingsPopup>("P_SettingsPopup");
  registry.Register<LanguageButton>("LanguageButton");
  registry.Register<P_LanguagePopup>("P_LanguagePopup");
}

}  // namespace zq
