// P_InitScene: the Init scene's script. For now it only reports that the start-up flow was
// reached; the flow itself (login, initial data, bundles, consents, then Home) is built on it.
#pragma once

#include "frame/scenes/a_scene_script.h"

namespace zq {

class P_InitScene : public ASceneScript {
 public:
  void Initialize(std::function<void()> pOnComplete) override;

  bool IsInitialized() const { return initialized_; }

 private:
  bool initialized_ = false;
};

}  // namespace zq
