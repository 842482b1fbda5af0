// SceneScriptStarter: after every scene switch, finds the new scene's ASceneScript and
// initialises it. It stands in for that part of the UI manager until the UI toolkit exists:
// made by the Loading scene, kept across scene loads, a unique scene component that a restart
// clears (its object is destroyed and the next Loading scene makes a new one).
#pragma once

#include <string>

#include "base/event.h"
#include "frame/locator/i_unique_instance.h"
#include "frame/scenes/e_scene.h"
#include "platform/engine/component.h"

namespace zq {

class SceneScriptStarter : public engine::Component, public IUniqueInstance {
 public:
  void Clear() override;

  // Finds the scene's script and initialises it; false when the scene has none.
  bool PrepareScene(EScene scene);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  base::EventHandle subscription_;
};

}  // namespace zq
