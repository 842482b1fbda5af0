// InitFlow: runs the start-up steps of the Init scene one after the other. Start runs the first;
// each step's Continue starts the next, and the flow is Finished when the last one continued.
// A failed step ends the flow as Failed and reports the step and its error to onFailed; the
// steps after it never run. The flow is made once per pass through the Init scene and started
// once; Make hands it out in a shared_ptr so that a step answering after the flow is gone is
// ignored.
//
//   std::shared_ptr<InitFlow> flow = InitFlow::Make(std::move(steps));
//   flow->onFailed = [](const IInitStep& step, const ZqError& error) { ShowInitError(error); };
//   flow->Start();
//
// Not for work that runs in parallel: the steps are strictly sequential.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "frame/errors/zq_error.h"
#include "startup/init/i_init_step.h"

namespace zq {

class InitFlow : public std::enable_shared_from_this<InitFlow> {
 public:
  enum class EState { NotStarted, Running, Finished, Failed };

  class Token {
    friend class InitFlow;
    Token() = default;
  };

  // Null steps are dropped.
  static std::shared_ptr<InitFlow> Make(std::vector<std::unique_ptr<IInitStep>> steps);
  // Only through Make.
  InitFlow(Token, std::vector<std::unique_ptr<IInitStep>> steps);
  InitFlow(const InitFlow&) = delete;
  InitFlow& operator=(const InitFlow&) = delete;

  // Runs the first step (or finishes at once without steps). A second call does nothing.
  void Start();

  EState State() const { return state_; }
  // The step running, or the one that failed; null before the start and once finished.
  const IInitStep* CurrentStep() const;
  // Index of the step running or failed; the step count once finished.
  size_t CurrentIndex() const { return current_; }
  size_t StepCount() const { return steps_.size(); }
  // The failed step's error; Success otherwise.
  const ZqError& Error() const { return error_; }

  // Called once when the last step continued.
  std::function<void()> onFinished;
  // Called once with the step that failed and its error.
  std::function<void(const IInitStep&, const ZqError&)> onFailed;

 private:
  friend class InitStepResult;

  void RunStep(size_t index);
  // Whether an answer from step `index` is the one the flow waits for.
  bool Awaits(size_t index) const;
  void OnContinue(size_t index);
  void OnFail(size_t index, const ZqError& error);

  std::vector<std::unique_ptr<IInitStep>> steps_;
  EState state_ = EState::NotStarted;
  size_t current_ = 0;
  ZqError error_ = ZqError::Success;
};

}  // namespace zq
