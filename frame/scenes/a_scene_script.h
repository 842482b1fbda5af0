// ASceneScript: the base of every scene's root script (PreInit, Init, CleanUp, Home, Gameplay).
// After each switch the scene's script is found and initialised; the script calls the callback
// it was given when the scene is ready (which hides the loading screen).
#pragma once

#include <functional>

#include "platform/engine/component.h"

namespace zq {

class ASceneScript : public engine::Component {
 public:
  // Stores the callback in OnInitComplete; scripts override it, call the base, set themselves
  // up and call OnInitComplete when ready.
  virtual void Initialize(std::function<void()> pOnComplete) {
    OnInitComplete = std::move(pOnComplete);
  }

  std::function<void()> OnInitComplete;
};

}  // namespace zq
