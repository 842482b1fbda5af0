/*
 * Checks the component that passes the engine's frame and focus events on to registered objects.
 * Recorders write their names into one shared list, and the tests compare that list with the
 * expected order after stepping the engine. The cases cover order, repeated registration, changes
 * made during a pass, destroyed receivers, clearing and scene loads. The system comes from the
 * instance locator, which is cleared after each test so that the next one starts without old
 * registrations.
 */
#include "frame/callbacks/engine_callbacks_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

// One list for all recorders, so it shows the order of calls across objects and not just how often
// each was called.
std::vector<std::string> gCalls;

// Stands in for a game object that listens both to frames and to focus changes.
class Recorder : public IUpdatable, public IFocusTrigger {
 public:
  explicit Recorder(std::string name) : name_(std::move(name)) {}
  void BetterUpdate() override {
    // The name is written before the hook runs, so a recorder that removes itself in the hook
    // still shows up for that frame.
    gCalls.push_back(name_);
    if (onUpdate) onUpdate();
  }
  void OnLoseFocus() override { gCalls.push_back(name_ + ":lost"); }
  void OnRecoverFocus(int64_t millis) override {
    gCalls.push_back(name_ + ":back");
    lastMillis = millis;
  }
  std::function<void()> onUpdate;
  // -1 means that no return of focus has been reported yet.
  int64_t lastMillis = -1;

 private:
  std::string name_;
};

using Calls = std::vector<std::string>;

class EngineCallbacksSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    callbacks = UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>();
  }
  // Runs before the recorders of the fixture are destroyed, since gtest calls TearDown ahead of
  // the destructor.
  void TearDown() override { UniqueInstanceLocator::ClearAll(); }

  // Clears the list first, so the result holds the calls of exactly one engine step.
  Calls Frame() {
    gCalls.clear();
    engine.Step();
    return gCalls;
  }

  engine::TestEngine engine;
  EngineCallbacksSystem* callbacks = nullptr;
  Recorder a{"a"}, b{"b"}, c{"c"};
};

TEST_F(EngineCallbacksSystemTest, CallsEveryFrameInRegistrationOrderAndPublishesTheDelta) {
  ASSERT_NE(callbacks, nullptr);
  EXPECT_EQ(UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>(), callbacks);
  callbacks->AddUpdateTrigger(&b);
  callbacks->AddUpdateTrigger(&a);
  callbacks->AddUpdateTrigger(&c);
  EXPECT_EQ(Frame(), (Calls{"b", "a", "c"}));
  EXPECT_FLOAT_EQ(EngineCallbacksSystem::deltaTime, 1.f / 60.f);

  // The old entry goes and a new one is added at the back: b, a, c becomes a, c, b.
  callbacks->AddUpdateTrigger(&b);  // unique: moved to the end
  EXPECT_EQ(Frame(), (Calls{"a", "c", "b"}));
  // Without the unique flag the first entry of a stays in place and a second one is added at the
  // end.
  callbacks->AddUpdateTrigger(&a, /*isUnique=*/false);  // twice per frame
  EXPECT_EQ(Frame(), (Calls{"a", "c", "b", "a"}));
  // One call takes away one registration: of a, c, b, a the front a goes and the last one keeps
  // being called.
  callbacks->RemoveUpdateTrigger(&a);  // the first registration
  EXPECT_EQ(Frame(), (Calls{"c", "b", "a"}));
}

TEST_F(EngineCallbacksSystemTest, ChangesDuringThePassTakeEffectAtOnce) {
  callbacks->AddUpdateTrigger(&a);
  callbacks->AddUpdateTrigger(&b);
  callbacks->AddUpdateTrigger(&c);
  // a ends itself: the entry behind it (b) moves into its place and skips this frame.
  a.onUpdate = [&] { callbacks->RemoveUpdateTrigger(&a); };
  EXPECT_EQ(Frame(), (Calls{"a", "c"}));
  // The skip lasts for one frame only: the list is now b, c, and the next pass starts from its
  // front.
  EXPECT_EQ(Frame(), (Calls{"b", "c"}));

  // Registered during the pass behind the current index: runs in the same frame.
  Recorder late("late");
  c.onUpdate = [&] {
    callbacks->AddUpdateTrigger(&late);
    c.onUpdate = nullptr;
  };
  EXPECT_EQ(Frame(), (Calls{"b", "c", "late"}));
  callbacks->RemoveUpdateTrigger(&late);
}

TEST_F(EngineCallbacksSystemTest, DestroyedObjectsAreSkippedAndDropped) {
  auto gone = std::make_unique<Recorder>("gone");
  callbacks->AddUpdateTrigger(&a);
  callbacks->AddUpdateTrigger(gone.get());
  callbacks->AddUpdateTrigger(&b);
  callbacks->AddFocusTrigger(gone.get());
  // The object dies without being removed from either list, so the system itself has to notice
  // that it is gone.
  gone.reset();
  EXPECT_EQ(Frame(), (Calls{"a", "b"}));
  // The pass has dropped the dead entry, which takes the count from three to two.
  EXPECT_EQ(callbacks->UpdateCount(), 2u);
  gCalls.clear();
  engine.LoseFocus();  // the destroyed focus receiver is not called
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(EngineCallbacksSystemTest, FocusLostAndRegainedWithTheTimeInBackground) {
  callbacks->AddFocusTrigger(&a);
  callbacks->AddFocusTrigger(&b);
  engine.RunFrames(3);
  gCalls.clear();
  engine.LoseFocus();
  EXPECT_EQ(gCalls, (Calls{"a:lost", "b:lost"}));
  gCalls.clear();
  // The engine is told 2.5 seconds, while the receivers get whole milliseconds.
  engine.RegainFocus(2.5);
  EXPECT_EQ(gCalls, (Calls{"a:back", "b:back"}));
  // The float product, truncated: about 2500.
  EXPECT_GE(a.lastMillis, 2499);
  EXPECT_LE(a.lastMillis, 2500);
  EXPECT_EQ(b.lastMillis, a.lastMillis);
}

TEST_F(EngineCallbacksSystemTest, ClearEndsEveryRegistrationAndTheObject) {
  callbacks->AddUpdateTrigger(&a);
  callbacks->AddFocusTrigger(&a);
  // The reference follows the object's lifetime, so it can show the destruction after the locator
  // has let go of it.
  engine::Ref<EngineCallbacksSystem> old(callbacks);
  UniqueInstanceLocator::ClearAll();
  EXPECT_EQ(Frame(), Calls{});
  EXPECT_FALSE(old);  // its object is destroyed at the end of the frame

  auto* fresh = UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>();
  ASSERT_NE(fresh, nullptr);
  // Asking the locator after a clear builds a new system, and the registrations of the old one do
  // not carry over.
  EXPECT_EQ(fresh->UpdateCount(), 0u);
  fresh->AddUpdateTrigger(&b);
  EXPECT_EQ(Frame(), (Calls{"b"}));
}

TEST_F(EngineCallbacksSystemTest, KeptAcrossSceneLoads) {
  engine.RegisterScene(0, "First", [](engine::Scene) {});
  engine.RegisterScene(1, "Second", [](engine::Scene) {});
  callbacks->AddUpdateTrigger(&a);
  // Each load gets one step to finish, so the second scene replaces the first before the check.
  engine.LoadSceneAsync(0);
  engine.Step();
  engine.LoadSceneAsync(1);
  engine.Step();
  // The same object survives both loads, and with it the registration of a.
  EXPECT_EQ(UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>(), callbacks);
  EXPECT_EQ(Frame(), (Calls{"a"}));
}

}  // namespace
}  // namespace zq
