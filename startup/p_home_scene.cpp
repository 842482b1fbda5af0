#include "startup/p_home_scene.h"

#include "frame/logging/logger_util.h"

namespace zq {

void P_HomeScene::Initialize(std::function<void()> pOnComplete) {
  ASceneScript::Initialize(std::move(pOnComplete));
  if (!reached_) LoggerUtil::Log(LoggerTags::Default, "Home reached");
  reached_ = true;
  if (OnInitComplete) OnInitComplete();
}

}  // namespace zq
