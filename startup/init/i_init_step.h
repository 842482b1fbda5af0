// IInitStep: one step of the Init scene's start-up flow (the login, and the steps that follow
// it), run by InitFlow in the order the flow was given. A step is started once with Run and
// answers through the InitStepResult it was handed: Continue when it is done, Fail with the
// error when it is not. A step that never answers keeps the flow waiting at it, which is how a
// step stops the start-up on purpose.
//
//   class InitVersionStep final : public IInitStep {
//    public:
//     std::string Name() const override { return "compatible version"; }
//     void Run(InitStepResult result) override {
//       useCase->Run().OnSuccess([result] { result.Continue(); })
//           .OnFail([result](const ZqError& error) { result.Fail(error); });
//     }
//   };
//
// The flow owns its steps and drops them when the Init scene goes (a restart): a late callback
// must not reach the step object, so callbacks capture the result (safe to copy and to call on a
// flow that is gone) and never `this`. A step may answer inside Run, when what it waits for has
// already happened. Only the first answer of a step counts.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "frame/errors/zq_error.h"

namespace zq {

class InitFlow;

class InitStepResult {
 public:
  // The step is done: the next step starts (within this call).
  void Continue() const;
  // The step failed: the flow ends in the Init scene's error handling.
  void Fail(const ZqError& error) const;

 private:
  friend class InitFlow;
  InitStepResult(std::weak_ptr<InitFlow> flow, size_t step) : flow_(std::move(flow)), step_(step) {}

  std::weak_ptr<InitFlow> flow_;
  size_t step_ = 0;
};

class IInitStep {
 public:
  virtual ~IInitStep() = default;
  // A short name for the log ("login").
  virtual std::string Name() const = 0;
  virtual void Run(InitStepResult result) = 0;
};

// Makes a fresh step for each pass through the Init scene.
using InitStepFactory = std::function<std::unique_ptr<IInitStep>()>;

}  // namespace zq
