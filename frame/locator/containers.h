// Containers: the static holder of the project container and of the current scene's container,
// the main service locator for code the container does not build.
//
//   Containers::SetProject(projectContainer);    // the project installer, first thing
//   Containers::SetScene(sceneContainer);        // each scene installer, first thing
//   auto storage = Containers::Resolve<ILocalStorage>();
//
// Scene() is the container of the scene installed last, or the project container while no
// scene installer has run; resolves through it fall back to the project container through the
// container's parent. The project container is set once per process and survives restarts; the
// scene container is replaced by each scene that has an installer and kept while scenes without
// one are shown. Containers are shared: a container stays alive while it is held here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/di/container.h"

namespace zq {

class Containers {
 public:
  static di::Container* Project();
  // The scene container, or the project container when no scene installer has run.
  static di::Container* Scene();
  // The scene container only (null before the first scene installer).
  static di::Container* SceneOnly();

  static void SetProject(std::shared_ptr<di::Container> container);
  static void SetScene(std::shared_ptr<di::Container> container);

  // Resolve through Scene(), with the container's errors. Without any container:
  // std::logic_error (a programming error).
  template <class T>
  static std::shared_ptr<T> Resolve() {
    return Require().Resolve<T>();
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> ResolveAll() {
    return Require().ResolveAll<T>();
  }
  template <class T>
  static std::shared_ptr<T> ResolveId(const std::string& id) {
    return Require().ResolveId<T>(id);
  }
  template <class T>
  static std::shared_ptr<T> TryResolve() {
    di::Container* container = Scene();
    return container ? container->TryResolve<T>() : nullptr;
  }

  // Drops both containers (tests, process end).
  static void Reset();

 private:
  static di::Container& Require();
};

}  // namespace zq
