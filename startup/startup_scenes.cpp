#include "startup/startup_scenes.h"

#include <memory>

#include "account/device_link/stand_in_device_link_system.h"
#include "account/legal/legal_panels.h"
#include "startup/composition/gameplay_scene_installer.h"
#include "startup/composition/home_scene_installer.h"
#include "startup/composition/init_scene_installer.h"
#include "startup/composition/pre_init_scene_installer.h"
#include "startup/init/data_caches_installer.h"
#include "startup/init/p_init_scene.h"
#include "startup/pre_init/p_pre_init_scene.h"
#include "ui/scenes/ui_scenes.h"

namespace zq {

void RegisterStartupScenes(SceneRegistry& scenes, StartupOptions options) {
  // The UI manager, made with the Loading scene, initialises each scene's script.
  RegisterUiScenes(scenes);
  // The legal panels' templates name their presenters.
  RegisterLegalPanelComponents();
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
  scenes.Register(EScene::Init, [factories, onFailed](engine::Scene scene) {
    std::vector<std::unique_ptr<IInitStep>> steps;
    steps.reserve(factories->size());
    for (const InitStepFactory& make : *factories) {
      if (make) steps.push_back(make());
    }
    engine::GameObject* root = scene.CreateGameObject(ESceneName(EScene::Init));
    root->AddComponent<InitSceneInstaller>();
    root->AddComponent<P_InitScene>()->SetSteps(std::move(steps), onFailed);
  });
  // Home and Gameplay have no scripts yet: their installers alone.
  scenes.Register(EScene::Home, [](engine::Scene scene) {
    scene.CreateGameObject(ESceneName(EScene::Home))->AddComponent<HomeSceneInstaller>();
  });
  scenes.Register(EScene::Gameplay, [](engine::Scene scene) {
    scene.CreateGameObject(ESceneName(EScene::Gameplay))->AddComponent<GameplaySceneInstaller>();
  });
}

void BindStartupStandIns(di::Container& project) {
  InstallDataCaches(project);
  if (!project.HasBinding<IDeviceLinkSystem>()) {
    project.Bind<IDeviceLinkSystem>().To<StandInDeviceLinkSystem>().AsSingle();
  }
}

}  // namespace zq
