// Routines and tweens tied to a component's life.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log/log.h"
#include "platform/engine/ref.h"
#include "platform/engine/test_engine.h"
#include "platform/routines/scheduler.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_engine.h"

namespace engine {
namespace {

// Sets a flag when destroyed: shows when a routine's frame goes away.
struct Sentinel {
  bool* destroyed;
  ~Sentinel() { *destroyed = true; }
};

// Counts through `this` every half second, as game code does.
class Ticker : public Component {
 public:
  int steps = 0;
  float alpha = 0;
  bool* frame_destroyed = nullptr;

  routines::Routine Count() {
    Sentinel sentinel{frame_destroyed};
    for (;;) {
      co_await routines::WaitSeconds(0.5f);
      ++steps;
    }
  }
  routines::Handle Begin() { return StartRoutine(Count()); }
};

class ComponentRoutinesTest : public ::testing::Test {
 protected:
  Ticker* Make(const std::string& name) {
    Ticker* t = engine_.CreateGameObject(name)->AddComponent<Ticker>();
    t->frame_destroyed = &destroyed_;
    return t;
  }
  bool destroyed_ = false;
  // A second flag for a routine still running when the test ends: the engine, going first,
  // sets it as it frees the routine's frame.
  bool other_destroyed_ = false;
  TestEngine engine_{0.1f};
};

TEST_F(ComponentRoutinesTest, RoutineRunsUntilItsComponentIsDestroyedMidWait) {
  Ticker* t = Make("a");
  routines::Handle h = t->Begin();
  ASSERT_TRUE(h);
  engine_.RunFrames(5);
  EXPECT_EQ(t->steps, 1);
  engine_.RunFrames(2);  // mid-wait
  Destroy(&t->GetGameObject());
  engine_.Step();  // the destroy happens at the end of this frame
  EXPECT_TRUE(destroyed_);
  EXPECT_FALSE(engine_.Routines().IsRunning(h));
  engine_.RunFrames(20);  // ASan reports any step through the freed component
}

TEST_F(ComponentRoutinesTest, DestroyingOnlyTheComponentKillsItsRoutines) {
  Ticker* t = Make("a");
  routines::Handle h = t->Begin();
  engine_.RunFrames(2);
  Destroy(t);
  engine_.Step();
  EXPECT_TRUE(destroyed_);
  EXPECT_FALSE(engine_.Routines().IsRunning(h));
  engine_.RunFrames(10);
}

// Disabling the component or deactivating its object kills its routines at once; enabling it
// again does not bring them back.
TEST_F(ComponentRoutinesTest, DisableAndDeactivateKillRoutines) {
  for (bool deactivate : {false, true}) {
    destroyed_ = false;
    Ticker* t = Make("a");
    routines::Handle h = t->Begin();
    engine_.RunFrames(5);
    EXPECT_EQ(t->steps, 1);
    if (deactivate) {
      t->GetGameObject().SetActive(false);
    } else {
      t->SetEnabled(false);
    }
    EXPECT_TRUE(destroyed_) << deactivate;
    EXPECT_FALSE(engine_.Routines().IsRunning(h));
    t->GetGameObject().SetActive(true);
    t->SetEnabled(true);
    engine_.RunFrames(20);
    EXPECT_EQ(t->steps, 1);
  }
}

TEST_F(ComponentRoutinesTest, StopRoutineAndStopAllRoutines) {
  Ticker* t = Make("a");
  Ticker* other = Make("b");
  other->frame_destroyed = &other_destroyed_;
  routines::Handle first = t->Begin();
  routines::Handle second = t->Begin();
  routines::Handle foreign = other->Begin();
  EXPECT_FALSE(t->StopRoutine(foreign));  // not one of its own
  EXPECT_TRUE(t->StopRoutine(first));
  EXPECT_FALSE(t->StopRoutine(first));
  EXPECT_TRUE(engine_.Routines().IsRunning(second));
  t->StopAllRoutines();
  EXPECT_FALSE(engine_.Routines().IsRunning(second));
  EXPECT_TRUE(engine_.Routines().IsRunning(foreign));
  EXPECT_FALSE(other_destroyed_);
}

TEST_F(ComponentRoutinesTest, RefusedOnAnInactiveObject) {
  Log::Capture log;
  Ticker* t = Make("a");
  t->GetGameObject().SetActive(false);
  EXPECT_FALSE(t->Begin());
  EXPECT_EQ(engine_.Routines().Count(), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "StartRoutine refused"));
}

// A routine whose first step disables its component goes with the component's other routines.
class SelfDisabler : public Component {
 public:
  bool resumed = false;
  routines::Routine Run() {
    SetEnabled(false);
    co_await routines::NextFrame();
    resumed = true;
  }
};

TEST_F(ComponentRoutinesTest, RoutineDisablingItsComponentInItsFirstStepEnds) {
  auto* c = engine_.CreateGameObject("a")->AddComponent<SelfDisabler>();
  routines::Handle h = c->StartRoutine(c->Run());
  EXPECT_FALSE(engine_.Routines().IsRunning(h));
  engine_.RunFrames(3);
  EXPECT_FALSE(c->resumed);
}

TEST_F(ComponentRoutinesTest, LinkedTweenStopsWhenItsObjectIsDestroyed) {
  Ticker* t = Make("a");
  bool completed = false;
  int updates = 0;
  tween::Tween fade = tween::To([t] { return t->alpha; }, [t](float a) { t->alpha = a; }, 1.f, 1.f)
                          .SetEase(tween::Ease::Linear)
                          .OnUpdate([&] { ++updates; })
                          .OnComplete([&] { completed = true; });
  t->LinkTween(fade);
  engine_.RunFrames(3);
  EXPECT_TRUE(fade.IsActive());
  // A linked tween plays on while its object is inactive: only a destroy ends it.
  t->GetGameObject().SetActive(false);
  engine_.RunFrames(1);
  EXPECT_TRUE(fade.IsActive());
  t->GetGameObject().SetActive(true);
  const int updates_at_destroy = updates + 1;  // the destroy frame still updates it
  Destroy(&t->GetGameObject());
  engine_.Step();
  EXPECT_FALSE(fade.IsActive());
  engine_.RunFrames(20);
  fade.Complete();
  EXPECT_FALSE(completed);
  EXPECT_EQ(updates, updates_at_destroy);
}

TEST_F(ComponentRoutinesTest, LinkToAnObjectAndLinkATemporary) {
  Ticker* t = Make("a");
  GameObject* other = engine_.CreateGameObject("other");
  float value = 0;
  tween::Tween a = tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f);
  LinkTo(a, *other);
  tween::Tween b =
      t->LinkTween(tween::To([&] { return value; }, [&](float v) { value = v; }, 2.f, 1.f));
  Destroy(other);
  engine_.Step();
  EXPECT_FALSE(a.IsActive());
  EXPECT_TRUE(b.IsActive());
  Destroy(t);
  engine_.Step();
  EXPECT_FALSE(b.IsActive());
}

}  // namespace
}  // namespace engine
