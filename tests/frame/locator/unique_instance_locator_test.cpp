/*
 * Checks a static store of single instances that are made on first request, either directly by
 * class, through a registered builder, or as a component in the scene. The helper classes write
 * their Clear calls to a record shared through gClears, and the tests compare that record to see
 * what was cleared and in which order. The store outlives a single test, so the fixture empties it
 * before and after each one.
 */
#include "frame/locator/unique_instance_locator.h"

#include <gtest/gtest.h>

#include "platform/engine/test_engine.h"

#include <string>
#include <vector>

namespace zq {
namespace {

// Points at the running fixture's record of Clear calls; while it is null, Clear records nothing.
std::vector<std::string>* gClears = nullptr;

class IServerClock : public IUniqueInstance {
 public:
  virtual int Id() const = 0;
};

class ServerClock : public IServerClock {
 public:
  ServerClock() : id_(++made) {}
  int Id() const override { return id_; }
  void Clear() override {
    if (gClears) gClears->push_back("clock" + std::to_string(id_));
  }
  // Counts up over the whole test run, so tests build expected names from Id() and not from fixed
  // numbers.
  static inline int made = 0;

 private:
  int id_;
};

class CacheA : public IUniqueInstance {
 public:
  void Clear() override {
    if (gClears) gClears->push_back("A");
    // Clearing one cache drops and replaces another: the walk must survive it.
    UniqueInstanceLocator::Remove<ServerClock>();
    UniqueInstanceLocator::GetClass<ServerClock>();
  }
};

class CacheB : public IUniqueInstance {
 public:
  void Clear() override {
    if (gClears) gClears->push_back("B");
  }
};

class UniqueInstanceLocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Recording starts last: ClearAll and UnregisterClassBuilder both call Clear on what they
    // drop, and leftovers must not show up in this test's record.
    gClears = nullptr;
    UniqueInstanceLocator::ClearAll();
    UniqueInstanceLocator::UnregisterClassBuilder<IServerClock>();
    gClears = &clears;
  }
  void TearDown() override {
    // Instances in the locator can outlive the fixture, so the pointer to its member is dropped
    // before they are cleared.
    gClears = nullptr;
    UniqueInstanceLocator::ClearAll();
    UniqueInstanceLocator::UnregisterClassBuilder<IServerClock>();
  }
  std::vector<std::string> clears;
};

TEST_F(UniqueInstanceLocatorTest, ClassAndInterfaceAreTwoEntries) {
  UniqueInstanceLocator::RegisterClassBuilder<IServerClock>(
      [] { return std::make_shared<ServerClock>(); });
  auto byInterface = UniqueInstanceLocator::GetRegisteredClass<IServerClock>();
  auto byClass = UniqueInstanceLocator::GetClass<ServerClock>();
  // Instances are kept under the type that was asked for, so the interface and its class give two
  // clocks although both are ServerClock objects.
  EXPECT_NE(byInterface.get(), static_cast<IServerClock*>(byClass.get()));
  EXPECT_EQ(UniqueInstanceLocator::GetRegisteredClass<IServerClock>(), byInterface);
  EXPECT_EQ(UniqueInstanceLocator::GetClass<ServerClock>(), byClass);
  EXPECT_EQ(UniqueInstanceLocator::InstanceCount(), 2u);
}

TEST_F(UniqueInstanceLocatorTest, BuildersSurviveClearAllAndBuildAFreshInstance) {
  int builds = 0;
  UniqueInstanceLocator::RegisterClassBuilder<IServerClock>([&builds] {
    ++builds;
    return std::make_shared<ServerClock>();
  });
  auto first = UniqueInstanceLocator::GetRegisteredClass<IServerClock>();
  UniqueInstanceLocator::ClearAll();
  auto second = UniqueInstanceLocator::GetRegisteredClass<IServerClock>();
  // The test still holds the first clock, so the second cannot reuse its address and the
  // comparison is meaningful.
  EXPECT_NE(first, second);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(clears, (std::vector<std::string>{"clock" + std::to_string(first->Id())}));

  // Registering again replaces the builder without error.
  UniqueInstanceLocator::RegisterClassBuilder<IServerClock>(
      [] { return std::make_shared<ServerClock>(); });
  // The instance made by the old builder stays in use; the new builder does not run while it is
  // there.
  EXPECT_EQ(UniqueInstanceLocator::GetRegisteredClass<IServerClock>(), second);
}

TEST_F(UniqueInstanceLocatorTest, ClearAllSurvivesAClearThatRemovesAndMakesInstances) {
  auto clock = UniqueInstanceLocator::GetClass<ServerClock>();
  UniqueInstanceLocator::GetClass<CacheA>();
  UniqueInstanceLocator::GetClass<CacheB>();
  const std::string clockName = "clock" + std::to_string(clock->Id());
  // Gives up the test's own reference, so that the clock's life depends on the locator alone when
  // CacheA removes it during the walk.
  clock.reset();

  UniqueInstanceLocator::ClearAll();
  // In the order they were made; the clock removed by A's Clear is still cleared once.
  ASSERT_EQ(clears.size(), 3u);
  EXPECT_EQ(clears[0], clockName);
  EXPECT_EQ(clears[1], "A");
  EXPECT_EQ(clears[2], "B");
  // What A's Clear asked for is a fresh instance, kept.
  EXPECT_EQ(UniqueInstanceLocator::InstanceCount(), 1u);
}

TEST_F(UniqueInstanceLocatorTest, MissingBuilderAndRemoval) {
  try {
    UniqueInstanceLocator::GetRegisteredClass<IServerClock>();
    FAIL() << "expected an exception";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "IServerClock doesn't have registered Builder");
  }
  UniqueInstanceLocator::Remove<CacheB>();  // not present: nothing happens
  auto b = UniqueInstanceLocator::GetClass<CacheB>();
  UniqueInstanceLocator::Remove<CacheB>();
  EXPECT_TRUE(clears.empty());  // removal does not clear
  // Holding b keeps its address taken, so a different pointer proves that a new instance was made.
  EXPECT_NE(UniqueInstanceLocator::GetClass<CacheB>(), b);
}

TEST_F(UniqueInstanceLocatorTest, UnregisteringABuilderClearsAndDropsItsInstance) {
  UniqueInstanceLocator::RegisterClassBuilder<IServerClock>(
      [] { return std::make_shared<ServerClock>(); });
  auto clock = UniqueInstanceLocator::GetRegisteredClass<IServerClock>();
  UniqueInstanceLocator::UnregisterClassBuilder<IServerClock>();
  // Unlike Remove, unregistering the builder calls Clear on the instance before letting it go.
  EXPECT_EQ(clears.size(), 1u);
  // Peek looks without building, so an absent instance gives null where GetRegisteredClass would
  // throw without a builder.
  EXPECT_EQ(UniqueInstanceLocator::Peek<IServerClock>(), nullptr);
  EXPECT_FALSE(UniqueInstanceLocator::HasBuilder<IServerClock>());
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

class P_Background : public engine::Component, public IUniqueInstance {
 public:
  void Clear() override {
    if (gClears) gClears->push_back("background");
  }
};

TEST_F(UniqueInstanceLocatorTest, SceneComponentsAreMadeOnceAndClearedWithTheRest) {
  engine::TestEngine engine;
  auto* first = UniqueInstanceLocator::GetSceneComponent<P_Background>();
  ASSERT_NE(first, nullptr);
  // The game object made for the component is named after the full type name, namespaces included.
  EXPECT_EQ(first->GetGameObject().Name(), "zq::(anonymous namespace)::P_Background");
  EXPECT_EQ(UniqueInstanceLocator::GetSceneComponent<P_Background>(), first);
  // Two requests left one root object in the scene, so the second request made nothing.
  EXPECT_EQ(engine.ActiveScene().RootCount(), 1u);

  // A second registration is refused; the first stays.
  auto* other = engine.CreateGameObject("Other")->AddComponent<P_Background>();
  UniqueInstanceLocator::RegisterSceneComponent<P_Background>(other);
  EXPECT_EQ(UniqueInstanceLocator::GetSceneComponent<P_Background>(), first);

  UniqueInstanceLocator::GetClass<CacheB>();
  UniqueInstanceLocator::ClearAll();
  // The background was made first but is cleared last: plain instances come before scene
  // components. It appears once because the refused second component is not in the registry.
  EXPECT_EQ(clears, (std::vector<std::string>{"B", "background"}));
  EXPECT_EQ(UniqueInstanceLocator::SceneComponentCount(), 0u);

  // Removing a component type takes it out of the component registry.
  auto* again = UniqueInstanceLocator::GetSceneComponent<P_Background>();
  EXPECT_NE(again, first);
  // This also leaves no P_Background registered when the local engine is destroyed, which happens
  // before TearDown runs ClearAll.
  UniqueInstanceLocator::Remove<P_Background>();
  EXPECT_EQ(UniqueInstanceLocator::PeekSceneComponent<P_Background>(), nullptr);
}

}  // namespace
}  // namespace zq
