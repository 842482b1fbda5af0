#include "frame/locator/containers.h"

#include <stdexcept>

namespace zq {
namespace {

struct Held {
  std::shared_ptr<di::Container> project;
  std::shared_ptr<di::Container> scene;
};

Held& TheHeld() {
  static Held held;
  return held;
}

}  // namespace

di::Container* Containers::Project() {
  return TheHeld().project.get();
}

di::Container* Containers::Scene() {
  Held& held = TheHeld();
  return held.scene ? held.scene.get() : held.project.get();
}

di::Container* Containers::SceneOnly() {
  return TheHeld().scene.get();
}

void Containers::SetProject(std::shared_ptr<di::Container> container) {
  TheHeld().project = std::move(container);
}

void Containers::SetScene(std::shared_ptr<di::Container> container) {
  // The previous scene container goes after the new one is in place: its destruction may
  // dispose services that look the current one up.
  std::shared_ptr<di::Container> previous = std::move(TheHeld().scene);
  TheHeld().scene = std::move(container);
  previous.reset();
}

void Containers::Reset() {
  Held& held = TheHeld();
  std::shared_ptr<di::Container> scene = std::move(held.scene);
  std::shared_ptr<di::Container> project = std::move(held.project);
  held = Held{};
  scene.reset();
  project.reset();
}

di::Container& Containers::Require() {
  di::Container* container = Scene();
  if (!container) throw std::logic_error("no container installed");
  return *container;
}

}  // namespace zq
