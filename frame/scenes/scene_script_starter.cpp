/*
 * Ties one loader subscription to the life of a component: Awake registers the component, Start
 * hooks PrepareScene to the loader's loaded event, and OnDestroy undoes both.
 */
#include "frame/scenes/scene_script_starter.h"

#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/scenes/a_scene_script.h"
#include "frame/scenes/i_scene_loader.h"
#include "platform/engine/engine.h"

namespace zq {

void SceneScriptStarter::Awake() {
  engine::DontDestroyOnLoad(&GetGameObject());
  UniqueInstanceLocator::RegisterSceneComponent<SceneScriptStarter>(this);
}

void SceneScriptStarter::Start() {
  auto loader = UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>();
  subscription_ = loader->AddOnSceneLoaded([this](EScene scene) { PrepareScene(scene); });
}

bool SceneScriptStarter::PrepareScene(EScene scene) {
  ASceneScript* script = engine::FindObjectOfType<ASceneScript>();
  if (!script) return false;
  LoggerUtil::Log(LoggerTags::Navigation, "Initializing the {0} scene script", ESceneName(scene));
  script->Initialize(
      [scene] { LoggerUtil::Log(LoggerTags::Navigation, "Scene {0} ready", ESceneName(scene)); });
  return true;
}

void SceneScriptStarter::OnDestroy() {
  // The callback captures this component, so it must leave the loader here. Peek may find no
  // loader, and then there is nothing to remove.
  if (auto loader = UniqueInstanceLocator::Peek<ISceneLoader>()) {
    if (subscription_) loader->RemoveSubscription(subscription_);
  }
  subscription_ = {};
  // Only the starter that is registered removes the entry, so a late destruction does not drop a
  // successor's registration.
  if (UniqueInstanceLocator::PeekSceneComponent<SceneScriptStarter>() == this) {
    UniqueInstanceLocator::Remove<SceneScriptStarter>();
  }
}

void SceneScriptStarter::Clear() {
  engine::Destroy(&GetGameObject());
}

}  // namespace zq
