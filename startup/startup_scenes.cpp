#include "startup/startup_scenes.h"

#include <memory>

#include "account/device_link/stand_in_device_link_system.h"
#include "account/legal/legal_panels.h"
#include "account/plx/i_authentication_system.h"
#include "account/plx/plx_installer.h"
#include "backend/cloudscript/version_adapter.h"
#include "economy/claims/claimable.h"
#include "economy/match/caches_match_data_source.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/scenes/a_scene_script.h"
#include "frame/scenes/i_scene_loader.h"
#include "match/engine/gameplay/match_gameplay_info.h"
#include "match/engine/gameplay/uc_create_match_gameplay_info.h"
#include "match/scene/match_rewards_bindings.h"
#include "match/scene/match_scene_components.h"
#include "match/scene/p_game_scene.h"
#include "platform/engine/device/application.h"
#include "screens/collection/collection_bindings.h"
#include "screens/competition/competition_components.h"
#include "screens/gacha/gacha_screens_bindings.h"
#include "screens/gacha/market_bindings.h"
#include "screens/home/home_bindings.h"
#include "screens/home/p_home_scene.h"
#include "screens/shop/shop_components.h"
#include "startup/composition/gameplay_scene_installer.h"
#include "startup/composition/home_scene_installer.h"
#include "startup/composition/init_scene_installer.h"
#include "startup/composition/init_services.h"
#include "startup/composition/pre_init_scene_installer.h"
#include "startup/init/data_caches_installer.h"
#include "startup/init/i_init_services.h"
#include "startup/init/p_init_scene.h"
#include "startup/pre_init/p_pre_init_scene.h"
#include "tutorial/tutorial_installer.h"
#include "ui/manager/ui_layers_manager.h"
#include "ui/scenes/ui_scenes.h"

namespace zq {

void RegisterStartupScenes(SceneRegistry& scenes, StartupOptions options) {
  // The UI manager, made with the Loading scene, initialises each scene's script.
  RegisterUiScenes(scenes);
  // The legal panels' templates name their presenters.
  RegisterLegalPanelComponents();
  // The home screens' templates name their presenters.
  RegisterHomeComponents();
  RegisterShopComponents();
  RegisterGachaScreenComponents();
  RegisterCompetitionComponents();
  RegisterMarketComponents();
  RegisterCollectionComponents();
  RegisterTutorialComponents();
  RegisterClaimComponents();
  // The match field's and half-time panels' templates name theirs.
  RegisterMatchSceneComponents();
  // Home opens the match rewards panel with the result of a match.
  HomeSceneInstaller::SetExtraBindings(&InstallMatchRewardsBindings);
  // Each scene's installer comes first on its first object, so that its container is in place
  // before the scene's script wakes.
  scenes.Register(EScene::PreInit, [](engine::Scene scene) {
    engine::GameObject* root = scene.CreateGameObject(ESceneName(EScene::PreInit));
    root->AddComponent<PreInitSceneInstaller>();
    root->AddComponent<P_PreInitScene>();
  });
  auto factories =
      std::make_shared<const std::vector<InitStepFactory>>(std::move(options.initSteps));
  auto onFailed = options.onInitFailed;
  const bool devOptions = options.devOptions;
  scenes.Register(EScene::Init, [factories, onFailed, devOptions](engine::Scene scene) {
    std::vector<std::unique_ptr<IInitStep>> steps;
    steps.reserve(factories->size());
    for (const InitStepFactory& make : *factories) {
      if (make) steps.push_back(make());
    }
    engine::GameObject* root = scene.CreateGameObject(ESceneName(EScene::Init));
    root->AddComponent<InitSceneInstaller>();
    P_InitScene* script = P_InitScene::Create(root);
#ifdef NDEBUG
    script->forceDevOptions = false && devOptions;
#else
    script->forceDevOptions = devOptions;
#endif
    script->SetSteps(std::move(steps), onFailed);
  });
  // Home builds its hub from its templates, Gameplay its field.
  scenes.Register(EScene::Home, [](engine::Scene scene) {
    engine::GameObject* root = scene.CreateGameObject(ESceneName(EScene::Home));
    root->AddComponent<HomeSceneInstaller>();
    root->AddComponent<P_HomeScene>();
    CreateSceneUiLayers(root, 0,
                        {ELayers::PANELS, ELayers::UPPER_PANEL, ELayers::GENERIC_POPUP,
                         ELayers::TUTORIAL, ELayers::DYNAMIC});
  });
  scenes.Register(EScene::Gameplay, [](engine::Scene scene) {
    engine::GameObject* root = scene.CreateGameObject(ESceneName(EScene::Gameplay));
    root->AddComponent<GameplaySceneInstaller>();
    root->AddComponent<P_GameScene>();
    CreateSceneUiLayers(root, 10,
                        {ELayers::PANELS, ELayers::UPPER_PANEL, ELayers::GENERIC_POPUP,
                         ELayers::TUTORIAL, ELayers::DYNAMIC});
  });
}

namespace {

// The consent platform's client, as the project installer binds it, for a project container
// made without that installer (a test's).
void BindConsentPlatform(di::Container& project) {
  if (project.HasBinding<IAuthenticationSystem>()) return;
  PlxInstaller::Install(project, engine::Application::ProductName(),
                        std::string(engine::PlatformName(engine::Application::CurrentPlatform())),
                        VersionAdapter::IgnoreInternalVersionField(engine::Application::Version()));
}

}  // namespace

void BindStartupStandIns(di::Container& project) {
  InstallDataCaches(project);
  if (!project.HasBinding<IDeviceLinkSystem>()) {
    project.Bind<IDeviceLinkSystem>().To<StandInDeviceLinkSystem>().AsSingle();
  }
  if (!project.HasBinding<IInitServices>()) {
    project.Bind<IInitServices>().FromInstance(std::make_shared<InitServices>());
  }
  BindConsentPlatform(project);
  // The match use cases build line-ups and matches from the client's caches.
  UC_CreateMatchGameplayInfo::SetDefaultDataSource(std::make_shared<CachesMatchDataSource>());
}

}  // namespace zq
