// P_InitScene: the Init scene's script. When initialised it starts the start-up flow: the steps
// the scene's builder handed it, run in order by an InitFlow (today the backend login; the rest
// of the start-up up to Home joins that list). A failed step ends the flow in the scene's error
// handling, which logs which step failed and tells the failure handler, if one was given.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/scenes/a_scene_script.h"
#include "startup/init/init_flow.h"

namespace zq {

class P_InitScene : public ASceneScript {
 public:
  void Initialize(std::function<void()> pOnComplete) override;

  using FailureHandler = std::function<void(const std::string& step, const ZqError& error)>;

  // The steps the flow runs, set by the scene's builder before the scene is initialised, and who
  // is told when one fails.
  void SetSteps(std::vector<std::unique_ptr<IInitStep>> steps, FailureHandler onFailed = {});

  bool IsInitialized() const { return flow_ != nullptr; }
  // The flow, from Initialize until the scene goes; null otherwise.
  const InitFlow* Flow() const { return flow_.get(); }

 protected:
  void OnDestroy() override;

 private:
  void OnInitError(const IInitStep& step, const ZqError& error);

  std::vector<std::unique_ptr<IInitStep>> steps_;
  FailureHandler onFailed_;
  std::shared_ptr<InitFlow> flow_;
};

}  // namespace zq
