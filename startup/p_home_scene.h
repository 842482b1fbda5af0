// P_HomeScene: the Home scene's script. Until the home screens exist it only logs that Home was
// reached and reports itself ready, which hides the loading screen.
#pragma once

#include <functional>

#include "frame/scenes/a_scene_script.h"

namespace zq {

class P_HomeScene : public ASceneScript {
 public:
  void Initialize(std::function<void()> pOnComplete) override;
  bool Reached() const { return reached_; }

 private:
  bool reached_ = false;
};

}  // namespace zq
