// BootClient: what the client does before its first frame: registers the built-in resources,
// reads the logger settings from them, registers the scene chain, makes sure the start-up has
// the services it calls (the project container, the localization manager's builder; stand-ins
// where nothing real is installed yet), and asks for the Splash scene.
//
//   engine::Engine engine;
//   zq::BootClient(engine, {.resourcesFolder = "content/resources"});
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
