// BootClient: what the client does before its first frame: registers the built-in resources,
// reads the logger settings from them, registers the scene chain with the feature scenes the
// caller put in `sceneChain.scenes`, makes sure the frame's services exist (the project
// container, the localization manager's builder), and asks for the Splash scene. The features'
// own services are bound by their wiring in app/, into Containers::Project() once this returns.
//
//   engine::Engine engine;
//   zq::ClientBootOptions boot{.resourcesFolder = "content/resources"};
//   RegisterFeatureScenes(boot.sceneChain.scenes);          // each feature, from app/
//   zq::BootClient(engine, boot);
//   while (running) engine.Tick(dt);
#pragma once

#include <filesystem>

#include "frame/scenes/scene_chain.h"
#include "platform/engine/engine.h"

namespace zq {

struct ClientBootOptions {
  std::filesystem::path resourcesFolder = "content/resources";
  SceneChainOptions sceneChain;
};

void BootClient(engine::Engine& engine, const ClientBootOptions& options = {});

}  // namespace zq
