// P_CleanUpScene: the CleanUp scene's script, reached only through a restart. It empties the
// object pool, clears and drops every unique instance, kills every running tween, and loads
// Splash in single mode, so the chain starts again; the project container survives.
#pragma once

#include "frame/scenes/a_scene_script.h"

namespace zq {

class P_CleanUpScene : public ASceneScript {
 public:
  void Initialize(std::function<void()> pOnComplete) override;
  // Only the final load of Splash (an entry for a button or an animation event).
  void LoadOther();
};

}  // namespace zq
