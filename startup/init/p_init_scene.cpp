#include "startup/init/p_init_scene.h"

#include "frame/logging/logger_util.h"

namespace zq {

void P_InitScene::SetSteps(std::vector<std::unique_ptr<IInitStep>> steps, FailureHandler onFailed) {
  steps_ = std::move(steps);
  onFailed_ = std::move(onFailed);
}

void P_InitScene::Initialize(std::function<void()> pOnComplete) {
  if (flow_) {
    LoggerUtil::LogWarning(LoggerTags::Default, "Init scene initialised twice: ignored");
    return;
  }
  ASceneScript::Initialize(std::move(pOnComplete));
  LoggerUtil::Log(LoggerTags::Default, "Init scene started");
  flow_ = InitFlow::Make(std::move(steps_));
  steps_.clear();
  // The error handling reaches the scene only while the flow lives, and the scene owns the flow.
  flow_->onFailed = [this](const IInitStep& step, const ZqError& error) {
    OnInitError(step, error);
  };
  flow_->Start();
}

void P_InitScene::OnInitError(const IInitStep& step, const ZqError& error) {
  LoggerUtil::LogError(LoggerTags::Default, "Start-up stopped: the {0} step failed", step.Name());
  if (onFailed_) onFailed_(std::string(step.Name()), error);
}

void P_InitScene::OnDestroy() {
  // Answers of steps still under way are dropped with the flow.
  flow_.reset();
}

}  // namespace zq
