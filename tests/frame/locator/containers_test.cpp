/*
 * Checks which container the static Containers calls work with: the project container also serves
 * as the scene one until a scene container is set, and lookups then start at the scene and reach
 * the project through its parent. Both are shared state, so the fixture resets them after each
 * test.
 */
#include "frame/locator/containers.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

struct IStorage {
  virtual ~IStorage() = default;
  virtual int Value() const = 0;
};
struct Storage : IStorage {
  explicit Storage(int v) : value(v) {}
  int Value() const override { return value; }
  int value;
};

class ContainersTest : public ::testing::Test {
 protected:
  void TearDown() override { Containers::Reset(); }
};

TEST_F(ContainersTest, SceneFallsBackToTheProjectContainer) {
  EXPECT_EQ(Containers::Scene(), nullptr);
  EXPECT_THROW(Containers::Resolve<IStorage>(), std::logic_error);

  auto project = std::make_shared<di::Container>();
  project->Bind<IStorage>()
      .To<Storage>()
      .FromMethod([](di::Container&) { return std::make_shared<Storage>(1); })
      .AsSingle();
  Containers::SetProject(project);
  EXPECT_EQ(Containers::Scene(), project.get());
  EXPECT_EQ(Containers::SceneOnly(), nullptr);
  EXPECT_EQ(Containers::Resolve<IStorage>()->Value(), 1);

  auto scene = std::make_shared<di::Container>(project.get());
  scene->Bind<IStorage>().WithId("scene").To<Storage>().FromMethod(
      [](di::Container&) { return std::make_shared<Storage>(2); });
  Containers::SetScene(scene);
  EXPECT_EQ(Containers::Scene(), scene.get());
  EXPECT_EQ(Containers::Project(), project.get());
  // Through the scene container, with its parent behind it.
  EXPECT_EQ(Containers::Resolve<IStorage>()->Value(), 1);
  EXPECT_EQ(Containers::ResolveId<IStorage>("scene")->Value(), 2);
  // The scene binding carries an id, so a lookup without one passes it over: one result, from the
  // project, not two.
  EXPECT_EQ(Containers::ResolveAll<IStorage>().size(), 1u);
}

}  // namespace
}  // namespace zq
