// SceneRegistry: what the feature scenes of the build start with, filled by the features that
// own them before the scene chain is registered with the engine. The frame builds the transit
// machinery (Splash, Loading, CleanUp, Empty) itself; PreInit, Init, Home and Gameplay belong to
// the layers above, which register their builders here from app/.
//
//   zq::ClientBootOptions boot;
//   boot.sceneChain.scenes.RegisterSceneScript<P_HomeScene>(zq::EScene::Home);
//   zq::BootClient(engine, boot);
//
// A registered builder replaces the frame's own for that scene; a feature scene nobody
// registered starts with one empty object named after it. The registry is a plain value: it
// holds builders, not scenes, and is read once by RegisterSceneChain.
#pragma once

#include <functional>
#include <map>

#include "frame/scenes/e_scene.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace zq {

class SceneRegistry {
 public:
  // Fills a freshly loaded scene with its objects.
  using SceneBuilder = std::function<void(engine::Scene)>;

  // Sets the builder of `scene`, replacing one registered earlier. An empty builder, or a
  // scene outside the build (None or a value that is not a member), is refused: false.
  bool Register(EScene scene, SceneBuilder builder);

  // The common case: the scene starts with one object, named after the scene, that holds the
  // scene script TScript.
  template <class TScript>
  bool RegisterSceneScript(EScene scene) {
    return Register(scene, [scene](engine::Scene loaded) {
      loaded.CreateGameObject(ESceneName(scene))->AddComponent<TScript>();
    });
  }

  // The builder registered for `scene`, or null.
  const SceneBuilder* Find(EScene scene) const;
  bool Contains(EScene scene) const { return Find(scene) != nullptr; }

 private:
  std::map<EScene, SceneBuilder> builders_;
};

}  // namespace zq
