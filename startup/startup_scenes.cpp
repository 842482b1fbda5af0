#include "startup/startup_scenes.h"

#include <memory>

#include "account/device_link/stand_in_device_link_system.h"
#include "startup/init/data_caches_installer.h"
#include "startup/init/p_init_scene.h"
#include "startup/pre_init/p_pre_init_scene.h"
#include "ui/scenes/ui_scenes.h"

namespace zq {

void RegisterStartupScenes(SceneRegistry& scenes, StartupOptions options) {
  // The UI manager, made with the Loading scene, initialises each scene's script.
  RegisterUiScenes(scenes);
  scenes.RegisterSceneScript<P_PreInitScene>(EScene::PreInit);
  auto factories =
      std::make_shared<const std::vector<InitStepFactory>>(std::move(options.initSteps));
  auto onFailed = options.onInitFailed;
  scenes.Register(EScene::Init, [factories, onFailed](engine::Scene scene) {
    std::vector<std::unique_ptr<IInitStep>> steps;
    steps.reserve(factories->size());
    for (const InitStepFactory& make : *factories) {
      if (make) steps.push_back(make());
    }
    scene.CreateGameObject(ESceneName(EScene::Init))
        ->AddComponent<P_InitScene>()
        ->SetSteps(std::move(steps), onFailed);
  });
}

void BindStartupStandIns(di::Container& project) {
  InstallDataCaches(project);
  if (!project.HasBinding<IDeviceLinkSystem>()) {
    project.Bind<IDeviceLinkSystem>().To<StandInDeviceLinkSystem>().AsSingle();
  }
}

}  // namespace zq
