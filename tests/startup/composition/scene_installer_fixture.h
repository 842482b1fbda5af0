// SceneInstallerFixture: the project container built by the composition root (with the
// engine's log on), and scenes opened and closed as the scene builders make them: a first object
// carrying the scene's installer. Everything the containers, locator and pools hold is
// forgotten before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/di/container.h"
#include "platform/engine/test_engine.h"
#include "startup/composition/project_context_installer.h"

namespace zq::testing {

class SceneInstallerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Forget();
    ProjectContextSettings settings;
    settings.switchEngineLogOff = false;
    project_ = ProjectContextInstaller::Build(std::move(settings));
  }
  void TearDown() override { Forget(); }
  static void Forget() {
    Containers::Reset();
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
  }

  // A scene's first object with its installer, as the scene builders make it.
  template <class Installer>
  Installer* Open(const char* name) {
    return engine_.CreateGameObject(name)->AddComponent<Installer>();
  }
  void Close(engine::Component* installer) {
    engine_.Destroy(&installer->GetGameObject());
    engine_.Step();
  }

  engine::TestEngine engine_;
  std::shared_ptr<di::Container> project_;
};

}  // namespace zq::testing
