/*
 * Drives the steps by index: RunStep hands a step a result that carries its index, and the answer
 * comes back through InitStepResult to OnContinue or OnFail. Awaits filters those answers, so late
 * and repeated ones change nothing. A step that answers inside Run starts the next one on the same
 * call stack, so such steps nest.
 */
#include "startup/init/init_flow.h"

#include "frame/logging/logger_util.h"

namespace zq {

void InitStepResult::Continue() const {
  if (std::shared_ptr<InitFlow> flow = flow_.lock()) flow->OnContinue(step_);
}

void InitStepResult::Fail(const ZqError& error) const {
  if (std::shared_ptr<InitFlow> flow = flow_.lock()) flow->OnFail(step_, error);
}

std::shared_ptr<InitFlow> InitFlow::Make(std::vector<std::unique_ptr<IInitStep>> steps) {
  return std::make_shared<InitFlow>(Token(), std::move(steps));
}

InitFlow::InitFlow(Token, std::vector<std::unique_ptr<IInitStep>> steps)
    : steps_(std::move(steps)) {
  std::erase(steps_, nullptr);
}

void InitFlow::Start() {
  if (state_ != EState::NotStarted) {
    LoggerUtil::LogWarning(LoggerTags::Default, "Start-up flow already started");
    return;
  }
  state_ = EState::Running;
  RunStep(0);
}

const IInitStep* InitFlow::CurrentStep() const {
  if (state_ == EState::NotStarted || current_ >= steps_.size()) return nullptr;
  return steps_[current_].get();
}

void InitFlow::RunStep(size_t index) {
  current_ = index;
  if (index >= steps_.size()) {
    state_ = EState::Finished;
    if (onFinished) onFinished();
    return;
  }
  // Answers may come inside Run; the flow stays alive until it returns.
  const std::shared_ptr<InitFlow> keepAlive = shared_from_this();
  steps_[index]->Run(InitStepResult(weak_from_this(), index));
}

bool InitFlow::Awaits(size_t index) const {
  // RunStep moves current_ before it starts a step, so a second answer from step 0 compares 0 with
  // 1 and is ignored.
  return state_ == EState::Running && index == current_;
}

void InitFlow::OnContinue(size_t index) {
  if (!Awaits(index)) return;
  RunStep(index + 1);
}

void InitFlow::OnFail(size_t index, const ZqError& error) {
  if (!Awaits(index)) return;
  // Set before the handler is called, so that another answer given from inside onFailed is already
  // refused by Awaits.
  state_ = EState::Failed;
  error_ = error;
  const std::shared_ptr<InitFlow> keepAlive = shared_from_this();
  if (onFailed) onFailed(*steps_[index], error);
}

}  // namespace zq
