/*
 * Checks pooling of components copied from templates: ObjectPool keeps a separate stack of parked
 * components for each template, and PrefabPoolHelper hands out copies of one template and
 * remembers which ones it lent. V_Entry counts its pool callbacks, so the tests can tell reuse
 * from new copies and see a recycle that should not happen. Pool and logger are static, so the
 * fixture clears them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/pool/object_pool.h"
#include "frame/pool/prefab_pool_helper.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/log/log.h"
#include "platform/engine/template.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

class V_Entry : public PoolableComponent {
 public:
  // Counts calls to show that a component is set up once, when copied, and not again on reuse.
  void PoolInit(bool) override { ++inits; }
  void OnRecycled() override { ++recycles; }
  int inits = 0;
  int recycles = 0;
};

class ComponentPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The templates parsed below name their component by this string, so the type is registered
    // first.
    engine::ComponentRegistry::Global().Register<V_Entry>("V_Entry");
    ObjectPool::Clear();
    first = Parse("First");
    second = Parse("Second");
    parent = engine.CreateGameObject("List");
  }
  void TearDown() override {
    // Runs while the engine member is still alive, since parked components belong to game objects
    // in it.
    ObjectPool::Clear();
    // One test starts the logger with its own settings, which must not carry over to the next.
    LoggerUtil::ResetForTesting();
  }
  std::shared_ptr<engine::Template> Parse(const std::string& name) {
    auto parsed = engine::Template::Parse(
        R"({"name": ")" + name + R"(", "components": [{"type": "V_Entry"}]})", name);
    EXPECT_TRUE(parsed) << parsed.error;
    return parsed.value;
  }

  engine::TestEngine engine;
  std::shared_ptr<engine::Template> first;
  std::shared_ptr<engine::Template> second;
  engine::GameObject* parent = nullptr;
};

TEST_F(ComponentPoolTest, EachTemplateHasItsOwnStack) {
  // The component inside the template serves as the pattern to copy, and its instance id selects
  // the stack.
  const V_Entry& firstTemplate = *first->GetComponent<V_Entry>();
  const V_Entry& secondTemplate = *second->GetComponent<V_Entry>();
  V_Entry* a = ObjectPool::Get<V_Entry>(firstTemplate, parent, false);
  V_Entry* b = ObjectPool::Get<V_Entry>(secondTemplate, parent, false);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->GetGameObject().Parent(), parent);
  EXPECT_EQ(a->inits, 1);

  a->ForceRecycle();
  b->ForceRecycle();
  b->ForceRecycle();  // a component stack does not take the same component twice
  EXPECT_FALSE(a->GetGameObject().ActiveSelf());
  EXPECT_EQ(ObjectPool::ParkedComponentCount(firstTemplate.InstanceId()), 1u);
  // Two recycle calls for b left one parked entry. A duplicate would let two later callers receive
  // the same component.
  EXPECT_EQ(ObjectPool::ParkedComponentCount(secondTemplate.InstanceId()), 1u);

  // Taken again by template: the parked one of that template, re-parented and active.
  engine::GameObject* other = engine.CreateGameObject("Other");
  EXPECT_EQ(ObjectPool::Get<V_Entry>(secondTemplate, other, false), b);
  EXPECT_EQ(b->GetGameObject().Parent(), other);
  EXPECT_TRUE(b->GetGameObject().ActiveSelf());
  // Still 1 after the second loan, so reuse did not run PoolInit again.
  EXPECT_EQ(b->inits, 1);
  EXPECT_EQ(ObjectPool::Get<V_Entry>(firstTemplate, parent, false), a);
  // An empty stack makes a new copy.
  EXPECT_NE(ObjectPool::Get<V_Entry>(firstTemplate, parent, false), a);
}

TEST_F(ComponentPoolTest, ClearDestroysParkedComponents) {
  V_Entry* a = ObjectPool::Get<V_Entry>(*first->GetComponent<V_Entry>(), parent, false);
  // The reference turns empty when its component is destroyed, so it can be tested where the raw
  // pointer could not.
  engine::Ref<V_Entry> ref(a);
  a->ForceRecycle();
  ObjectPool::Clear();
  // The check waits for one engine step, so destruction may be completed there and not inside
  // Clear.
  engine.Step();
  EXPECT_FALSE(ref);
}

TEST_F(ComponentPoolTest, HelperRecyclesOnlyWhatItHandedOut) {
  engine::Log::Capture capture;
  LoggerUtil::ResetForTesting();
  LoggerSettings settings;
  settings.LoggerPropertiesEntries.resize(5);
  // Errors must be enabled, or the helper's complaint would not reach the captured log.
  for (auto& entry : settings.LoggerPropertiesEntries) entry.Error = true;
  LoggerUtil::Start(settings);

  auto helper = ObjectPool::Get<PrefabPoolHelper<V_Entry>>();
  auto otherHelper = ObjectPool::Get<PrefabPoolHelper<V_Entry>>();
  helper->RegisterPrefab(first->GetComponent<V_Entry>());
  // Both helpers share one template and so one stack; what separates their instances is each
  // helper's own list.
  otherHelper->RegisterPrefab(first->GetComponent<V_Entry>());
  EXPECT_TRUE(helper->HasPrefab());
  V_Entry* mine = helper->GetNewInstance(parent);
  V_Entry* theirs = otherHelper->GetNewInstance(parent);
  // A third copy that the test does not keep; it is the one left in the helper's list after mine
  // is recycled.
  helper->GetNewInstance(parent);

  helper->RecycleInstance(theirs);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                               "Trying to recycle an object that was not created using the "
                               "PoolHelper! : Type = zq::(anonymous namespace)::V_Entry"));
  // The refused component stays active with its borrower.
  EXPECT_TRUE(theirs->GetGameObject().ActiveSelf());

  helper->RecycleInstance(mine);
  EXPECT_EQ(helper->GetAllInstances().size(), 1u);
  helper->RecycleAllInstances();
  EXPECT_TRUE(helper->GetAllInstances().empty());
  // Mine and the unnamed third copy are parked; theirs is still lent out, so the count is 2 and
  // not 3.
  EXPECT_EQ(ObjectPool::ParkedComponentCount(first->GetComponent<V_Entry>()->InstanceId()), 2u);

  helper->ForceRecycle();  // forgets its template
  EXPECT_FALSE(helper->HasPrefab());
}

TEST_F(ComponentPoolTest, HelperLeavesAnInstanceThatWentBackAndServesSomeoneElse) {
  auto helper = ObjectPool::Get<PrefabPoolHelper<V_Entry>>();
  helper->RegisterPrefab(first->GetComponent<V_Entry>());
  V_Entry* entry = helper->GetNewInstance(parent);
  ASSERT_NE(entry, nullptr);
  // The entry goes back by itself and the pool lends it to another list.
  entry->ForceRecycle();
  V_Entry* reused = ObjectPool::Get<V_Entry>(*first->GetComponent<V_Entry>(), parent, false);
  ASSERT_EQ(reused, entry);
  // Taken after the first recycle, so any further recycle by the helper shows as a higher count.
  const int recyclesBefore = entry->recycles;

  // The helper's list still points to the entry, but that loan has ended. Recycling by pointer
  // alone would take the component from its new user, so the helper must drop the record and leave
  // the entry active.
  helper->RecycleAllInstances();
  EXPECT_TRUE(helper->GetAllInstances().empty());
  EXPECT_TRUE(entry->GetGameObject().ActiveSelf());
  EXPECT_FALSE(entry->IsParked());
  EXPECT_EQ(entry->recycles, recyclesBefore);
}

}  // namespace
}  // namespace zq
