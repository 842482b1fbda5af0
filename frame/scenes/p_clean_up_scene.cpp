/*
 * Tears down the state shared between scenes, then restarts the chain at Splash. The load is
 * requested last, after the pool, the unique instances and the tweens have been cleared.
 */
#include "frame/scenes/p_clean_up_scene.h"

#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/scenes/e_scene.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween_engine.h"

namespace zq {

void P_CleanUpScene::Initialize(std::function<void()> pOnComplete) {
  ASceneScript::Initialize(std::move(pOnComplete));
  LoggerUtil::Log(LoggerTags::Default, "Cleaning up for a restart");
  ObjectPool::Clear();
  UniqueInstanceLocator::ClearAll();
  if (tween::TweenEngine* tweens = tween::TweenEngine::Current()) tweens->KillAll(false);
  // Asset bundles join this list when the bundle cache exists.
  LoadOther();
}

// Asks the engine directly, since Initialize has just dropped the unique instances, the scene
// loader among them. Without a current engine it does nothing.
void P_CleanUpScene::LoadOther() {
  if (engine::Engine* current = engine::Engine::Current()) {
    current->LoadSceneAsync(static_cast<int>(EScene::Splash), engine::LoadSceneMode::Single);
  }
}

}  // namespace zq
