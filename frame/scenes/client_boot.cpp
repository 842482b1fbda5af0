/*
 * Prepares the engine in dependency order and ends by requesting the first scene.
 */
#include "frame/scenes/client_boot.h"

#include "frame/localization/localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/resources/built_in_resources.h"
#include "frame/scenes/e_scene.h"

namespace zq {

void BootClient(engine::Engine& engine, const ClientBootOptions& options) {
  // Comes before the first log line because the logger settings are among these resources.
  const int resources = RegisterBuiltInResources(options.resourcesFolder);
  LoggerUtil::Log(LoggerTags::Default, "Starting the client with {0} built-in resources",
                  resources);

  // A container or localization builder installed before this call is kept, so a caller can supply
  // its own.
  if (!Containers::Project()) Containers::SetProject(std::make_shared<di::Container>());
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) {
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
        [] { return std::make_shared<LocalizationManager>(); });
  }

  // The load below names Splash by build index, so the chain has to be registered first.
  RegisterSceneChain(engine, options.sceneChain);
  engine.LoadSceneAsync(static_cast<int>(EScene::Splash), engine::LoadSceneMode::Single);
}

}  // namespace zq
