/*
 * Hands the completion callback to the base class first, then sets the initialized flag and logs.
 */
#include "frame/init/p_init_scene.h"

#include "frame/logging/logger_util.h"

namespace zq {

void P_InitScene::Initialize(std::function<void()> pOnComplete) {
  ASceneScript::Initialize(std::move(pOnComplete));
  initialized_ = true;
  LoggerUtil::Log(LoggerTags::Default, "Init scene started");
}

}  // namespace zq
