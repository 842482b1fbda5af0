/*
 * Pins down the order in which the engine calls component hooks through frames, activation,
 * reparenting, focus changes and destruction. Recorder components append lines such as "a.Update"
 * to a shared Journal, which the tests clear before a step and compare after it. Awake, OnEnable
 * and OnDisable run inside the call that changes the state, while Start, the updates and
 * destruction wait for Step. The update order tests at the end check that this order follows
 * changes made between frames or in the middle of one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/diagnostics.h"
#include "platform/engine/engine.h"
#include "platform/engine/ref.h"
#include "platform/engine/sibling_order.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/time.h"
#include "platform/routines/scheduler.h"
#include "platform/tween/tween_engine.h"
#include "tests/platform/engine/recorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testing::Journal;
using testing::Recorder;

class LifecycleTest : public ::testing::Test {
 protected:
  Journal journal_;  // outlives the engine, whose teardown still writes to it
  TestEngine engine_;

  // The pointer is not owned by the caller and dangles once the object is destroyed at a frame's
  // end, so tests that look afterwards hold a Ref.
  Recorder* Make(const std::string& label, GameObject* parent = nullptr) {
    GameObject* go = engine_.CreateGameObject(label, parent);
    return go->AddComponent<Recorder>(&journal_, label);
  }
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
  Make("a");
  EXPECT_THAT(journal_, ElementsAre("a.Awake", "a.OnEnable"));
  journal_.clear();
  engine_.Step();
  EXPECT_THAT(journal_, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
  journal_.clear();
  engine_.Step();
  EXPECT_THAT(journal_, ElementsAre("a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentMadeDuringUpdateStartsNextFrame) {
  Recorder* a = Make("a");
  // Keeps a's own update lines out of the journal; on_update is still called.
  a->record_updates = false;
  GameObject* made = nullptr;
  a->on_update = [&](Recorder& r) {
    // on_update runs again in the second frame, where a second b would spoil the expected lines.
    if (made != nullptr) return;
    made = engine_.CreateGameObject("b");
    made->AddComponent<Recorder>(&journal_, "b");
  };
  journal_.clear();
  engine_.Step();
  // b wakes at once, inside a's Update, but this frame neither starts nor updates it, although its
  // Update and LateUpdate loops are not over yet.
  EXPECT_THAT(journal_, ElementsAre("a.Start", "b.Awake", "b.OnEnable"));
  journal_.clear();
  engine_.Step();
  EXPECT_THAT(journal_, ElementsAre("b.Start", "b.Update", "b.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledBeforeStartStartsOnlyOnceEnabledAgain) {
  Recorder* a = Make("a");
  a->SetEnabled(false);
  engine_.RunFrames(2);
  EXPECT_THAT(journal_, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
  journal_.clear();
  // Each switch calls its hook at once, yet the Start still owed runs a single time in the next
  // Step, after the last OnEnable.
  a->SetEnabled(true);
  a->SetEnabled(false);
  a->SetEnabled(true);
  engine_.Step();
  EXPECT_THAT(journal_, ElementsAre("a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start",
                                    "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
  GameObject* go = engine_.CreateGameObject("a");
  // Must come before AddComponent, which would otherwise call Awake and OnEnable on the spot.
  go->SetActive(false);
  go->AddComponent<Recorder>(&journal_, "a");
  engine_.RunFrames(2);
  EXPECT_THAT(journal_, IsEmpty());
  go->SetActive(true);
  EXPECT_THAT(journal_, ElementsAre("a.Awake", "a.OnEnable"));
}

TEST_F(LifecycleTest, SetActivePropagatesToDescendantsAndRespectsTheirOwnFlags) {
  Recorder* root = Make("root");
  Recorder* child = Make("child", &root->GetGameObject());
  Recorder* grandchild = Make("grandchild", &child->GetGameObject());
  Recorder* off = Make("off", &root->GetGameObject());
  // Its OnDisable is written here and cleared below. From now on its own flag is off, whatever its
  // parent does.
  off->GetGameObject().SetActive(false);
  engine_.Step();
  journal_.clear();

  root->GetGameObject().SetActive(false);
  // Parent before child, all within the SetActive call. off is missing because it was disabled
  // already and has no state to leave.
  EXPECT_THAT(journal_, ElementsAre("root.OnDisable", "child.OnDisable", "grandchild.OnDisable"));
  EXPECT_FALSE(grandchild->GetGameObject().ActiveInHierarchy());
  // ActiveSelf is the object's own flag, which a parent's change leaves alone; ActiveInHierarchy
  // also depends on the ancestors.
  EXPECT_TRUE(grandchild->GetGameObject().ActiveSelf());
  journal_.clear();
  engine_.Step();
  EXPECT_THAT(journal_, IsEmpty());

  root->GetGameObject().SetActive(true);
  EXPECT_THAT(journal_, ElementsAre("root.OnEnable", "child.OnEnable", "grandchild.OnEnable"));
  // Activating the root restores only what the root had switched off, so a child with its own flag
  // off stays out.
  EXPECT_FALSE(off->GetGameObject().IsLive());
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndRefsReadNullAfter) {
  Recorder* a = Make("a");
  Recorder* child = Make("child", &a->GetGameObject());
  Ref<GameObject> ref_go(&a->GetGameObject());
  Ref<Recorder> ref_child(child);
  engine_.Step();
  journal_.clear();

  bool alive_after_destroy_call = false;
  a->on_update = [&](Recorder& self) {
    Destroy(&self.GetGameObject());
    // Read right after the Destroy call, inside the same hook, where both references must still be
    // valid.
    alive_after_destroy_call = ref_go && ref_child;
  };
  engine_.Step();
  // The object stays until the frame ends (its subtree no longer updates); then disable before
  // destroy, parent before child.
  EXPECT_TRUE(alive_after_destroy_call);
  // The subtree is passed over twice: each OnDisable comes before the first OnDestroy, so no
  // object is destroyed while a relative is still enabled.
  EXPECT_THAT(journal_, ElementsAre("a.Update", "a.OnDisable", "child.OnDisable", "a.OnDestroy",
                                    "child.OnDestroy"));
  EXPECT_EQ(ref_go, nullptr);
  EXPECT_FALSE(ref_child);
  EXPECT_EQ(engine_.ActiveScene().RootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyRequestedBetweenFramesWaitsForTheNextFrameEnd) {
  Recorder* a = Make("a");
  Ref<Recorder> ref(a);
  Destroy(&a->GetGameObject());
  EXPECT_TRUE(ref);
  engine_.Step();
  EXPECT_FALSE(ref);
  // Waiting to be destroyed, it neither started nor updated.
  EXPECT_THAT(journal_, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyFromOnDestroyRunsInTheSameFrame) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  Ref<Recorder> ref_b(b);
  // This request arrives while the destruction at the frame's end is already under way, so that
  // work has to pick up new entries until none are left. Otherwise b would live on for another
  // frame.
  a->on_destroy = [&](Recorder&) { Destroy(ref_b.Get()); };
  Destroy(&a->GetGameObject());
  engine_.Step();
  EXPECT_FALSE(ref_b);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  Recorder* a = Make("a");
  auto* second = a->GetGameObject().AddComponent<Recorder>(&journal_, "a2");
  Ref<Recorder> ref(second);
  engine_.Step();
  journal_.clear();
  Destroy(second);
  engine_.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(a->GetGameObject().ComponentCount(), 1u);
  // Destroy came before the Step, so a2 gets no update in it, while a on the same object runs as
  // usual.
  EXPECT_THAT(journal_, ElementsAre("a.Update", "a.LateUpdate", "a2.OnDisable", "a2.OnDestroy"));
}

TEST_F(LifecycleTest, NeverAwakenedObjectGetsNoOnDestroy) {
  GameObject* go = engine_.CreateGameObject("sleeper");
  go->SetActive(false);
  go->AddComponent<Recorder>(&journal_, "sleeper");
  Destroy(go);
  engine_.Step();
  // Hooks come in pairs: without an Awake there is no OnDestroy, and without an OnEnable no
  // OnDisable.
  EXPECT_THAT(journal_, IsEmpty());
}

TEST_F(LifecycleTest, SetParentMovesBetweenActiveAndInactiveBranches) {
  GameObject* off = engine_.CreateGameObject("off");
  off->SetActive(false);
  Recorder* a = Make("a");
  journal_.clear();
  a->GetGameObject().SetParent(off);
  // Moving under an inactive parent counts as deactivation and takes effect inside SetParent.
  EXPECT_THAT(journal_, ElementsAre("a.OnDisable"));
  EXPECT_EQ(a->GetGameObject().Parent(), off);
  a->GetGameObject().SetParent(nullptr);
  // Coming back calls OnEnable but no second Awake, since an object wakes once in its life.
  EXPECT_THAT(journal_, ElementsAre("a.OnDisable", "a.OnEnable"));
  // The roots are off and a, so the null parent has put a back at the top level.
  EXPECT_EQ(engine_.ActiveScene().RootCount(), 2u);
}

TEST_F(LifecycleTest, SetParentRefusesACycle) {
  ScopedEngineErrorCapture errors;
  GameObject* a = engine_.CreateGameObject("a");
  GameObject* b = engine_.CreateGameObject("b", a);
  // b is already below a, so accepting this would cut both off from the roots. The call changes
  // neither link and reports one error.
  a->SetParent(b);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(b->Parent(), a);
  EXPECT_EQ(errors.Messages().size(), 1u);
}

TEST_F(LifecycleTest, LookupsInChildrenAndParents) {
  Recorder* root = Make("root");
  Recorder* child = Make("child", &root->GetGameObject());
  GameObject* leaf = engine_.CreateGameObject("leaf", &child->GetGameObject());
  // The path starts below the object it is called on, one name for each level.
  EXPECT_EQ(root->GetGameObject().Find("child/leaf"), leaf);
  // leaf has no Recorder itself, so the search climbs to the nearest ancestor with one and stops
  // there, short of root.
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), child);
  // The search includes the object it starts from.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), root);
  child->GetGameObject().SetActive(false);
  // Inactive objects are left out unless the argument is true: with child off, root alone makes 1,
  // and both make 2.
  EXPECT_EQ(root->GetGameObject().GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->GetGameObject().GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(engine_.FindObjectOfType<Recorder>(), root);
  EXPECT_EQ(engine_.FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, FocusLostAndRegainedWithSecondsInBackground) {
  Recorder* a = Make("a");
  Recorder* off = Make("off");
  off->SetEnabled(false);
  std::vector<bool> events;
  engine_.FocusChanged().Add([&](bool focus) { events.push_back(focus); });
  engine_.RunFrames(3);
  journal_.clear();
  double real_before = Time::RealtimeSinceStartupAsDouble();
  float time_before = Time::Elapsed();

  engine_.LoseFocus();
  engine_.RegainFocus(2.5);
  EXPECT_THAT(journal_, ElementsAre("a.OnFocusLost", "a.OnFocusRegained"));
  EXPECT_DOUBLE_EQ(a->last_background_seconds, 2.5);
  // Still -1, so the disabled component was not told about the focus.
  EXPECT_EQ(off->last_background_seconds, -1.0);
  EXPECT_THAT(events, ElementsAre(false, true));
  // Real time ran on; frame time did not.
  EXPECT_NEAR(Time::RealtimeSinceStartupAsDouble() - real_before, 2.5, 1e-9);
  EXPECT_EQ(Time::Elapsed(), time_before);
}

TEST_F(LifecycleTest, TweensRunBetweenUpdateAndLateUpdate) {
  // Code that asks for the current scheduler or tween engine gets those of the engine in this
  // fixture.
  EXPECT_EQ(routines::Scheduler::Current(), &engine_.Routines());
  EXPECT_EQ(tween::TweenEngine::Current(), &engine_.Tweens());
  Make("a");
  engine_.Step();
  journal_.clear();
  // The delay must be shorter than one frame of the test engine, so that the call falls due in the
  // very next Step.
  engine_.Tweens().DelayedCall(0.01f, [&] { journal_.push_back("tween"); });
  engine_.Step();
  EXPECT_THAT(journal_, ElementsAre("a.Update", "tween", "a.LateUpdate"));
}

TEST_F(LifecycleTest, RefComparisonsAndUpcast) {
  Recorder* a = Make("a");
  Ref<Recorder> r1(a);
  // The upcast copy follows the same object, so it reads null below together with r1.
  Ref<Component> r2 = r1;
  Ref<Recorder> empty;
  EXPECT_EQ(r1, a);
  EXPECT_TRUE(r2 == Ref<Component>(a));
  EXPECT_EQ(empty, nullptr);
  EXPECT_NE(r1, empty);
  Destroy(&a->GetGameObject());
  engine_.Step();
  // A reference whose object is gone equals one that never had an object.
  EXPECT_EQ(r1, empty);
  EXPECT_EQ(r2, nullptr);
}

// The frame keeps its list of components to update between frames: each change of the hierarchy
// or of a component's state, between frames or inside a hook, shows in the order of the frames
// after it, and a freed object is never called.
TEST(UpdateOrderTest, EachChangeShowsInTheNextFrames) {
  // What a change may touch. The pointers in r are plain ones, good only as long as their objects
  // live, and an unknown label makes at() throw.
  struct Objects {
    TestEngine& engine;
    Journal& journal;
    std::map<std::string, Recorder*> r;
    GameObject& Go(const std::string& label) { return r.at(label)->GetGameObject(); }
  };
  // first and then differ only where the change comes too late for the frame in which it is made.
  struct Case {
    const char* what;
    std::function<void(Objects&)> change;
    std::vector<std::string> first;  // the updates of the frame after the change
    std::vector<std::string> then;   // and of the frame after that
  };
  const std::vector<std::string> all = {"a", "b", "b1", "b2", "c"};
  // Each case starts from the roots a, b and c, with b1 and b2 under b. Updates go depth first, a
  // parent before its children and siblings in their order, so c moved under b1 gives a, b, b1, c,
  // b2. Components of one object run in the order they were added.
  const Case cases[] = {
      {"nothing", [](Objects&) {}, all, all},
      {"a child moved last",
       [](Objects& o) { SetAsLastSibling(o.Go("b1")); },
       {"a", "b", "b2", "b1", "c"},
       {"a", "b", "b2", "b1", "c"}},
      {"a root moved first",
       [](Objects& o) { SetAsFirstSibling(o.Go("c")); },
       {"c", "a", "b", "b1", "b2"},
       {"c", "a", "b", "b1", "b2"}},
      {"a root moved under a child",
       [](Objects& o) { o.Go("c").SetParent(&o.Go("b1")); },
       {"a", "b", "b1", "c", "b2"},
       {"a", "b", "b1", "c", "b2"}},
      {"an object deactivated",
       [](Objects& o) { o.Go("b").SetActive(false); },
       {"a", "c"},
       {"a", "c"}},
      {"a component disabled",
       [](Objects& o) { o.r.at("b1")->SetEnabled(false); },
       {"a", "b", "b2", "c"},
       {"a", "b", "b2", "c"}},
      {"a component added",
       [](Objects& o) { o.Go("a").AddComponent<Recorder>(&o.journal, "a2"); },
       {"a", "a2", "b", "b1", "b2", "c"},
       {"a", "a2", "b", "b1", "b2", "c"}},
      {"an object made under another",
       [](Objects& o) {
         // Made between frames, b3 starts and updates within the next one, unlike an object made
         // during an Update.
         o.engine.CreateGameObject("b3", &o.Go("b"))->AddComponent<Recorder>(&o.journal, "b3");
       },
       {"a", "b", "b1", "b2", "b3", "c"},
       {"a", "b", "b1", "b2", "b3", "c"}},
      // Waiting to be destroyed, they no longer update.
      {"an object destroyed", [](Objects& o) { Destroy(&o.Go("b")); }, {"a", "c"}, {"a", "c"}},
      {"a component destroyed",
       [](Objects& o) { Destroy(o.r.at("b2")); },
       {"a", "b", "b1", "c"},
       {"a", "b", "b1", "c"}},
      {"a root moved to the persistent scene",
       [](Objects& o) { DontDestroyOnLoad(&o.Go("a")); },
       {"b", "b1", "b2", "c", "a"},
       {"b", "b1", "b2", "c", "a"}},
      {"a scene loaded beside",
       [](Objects& o) {
         // The load finishes early enough in the next Step for x to update in that same frame,
         // after the objects of the scene already there.
         o.engine.RegisterScene(1, "Extra", [&o](Scene scene) {
           o.engine.CreateGameObject("x", scene)->AddComponent<Recorder>(&o.journal, "x");
         });
         o.engine.LoadSceneAsync(1, LoadSceneMode::Additive);
       },
       {"a", "b", "b1", "b2", "c", "x"},
       {"a", "b", "b1", "b2", "c", "x"}},
      {"a component disabled by an earlier one's Update",
       [](Objects& o) {
         // a runs before b2, so b2 must drop out of the frame in progress, not just out of the
         // next one.
         o.r.at("a")->on_update = [&o](Recorder&) { o.r.at("b2")->SetEnabled(false); };
       },
       {"a", "b", "b1", "c"},
       {"a", "b", "b1", "c"}},
      {"a component enabled by a later one's Update",
       [](Objects& o) {
         // a comes first in the order, so by the time c enables it again its turn in this frame
         // has passed. It is back in front in the frame after.
         o.r.at("a")->SetEnabled(false);
         o.r.at("c")->on_update = [&o](Recorder&) { o.r.at("a")->SetEnabled(true); };
       },
       {"b", "b1", "b2", "c"},
       all},
      {"an object destroyed by an earlier one's Update",
       [](Objects& o) {
         // The hook runs again in the second frame, when b has been freed. The captured Ref then
         // reads null, where a plain pointer would dangle.
         Ref<GameObject> b(&o.Go("b"));
         o.r.at("a")->on_update = [b](Recorder&) { Destroy(b); };
       },
       {"a", "c"},
       {"a", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new journal and engine for each case keep changes from adding up. The journal is declared
    // first so that it outlives the engine that writes to it.
    Journal journal;
    TestEngine engine;
    Objects o{engine, journal, {}};
    for (const char* label : {"a", "b", "c"}) {
      o.r[label] = engine.CreateGameObject(label)->AddComponent<Recorder>(&journal, label);
    }
    for (const char* label : {"b1", "b2"}) {
      o.r[label] =
          engine.CreateGameObject(label, &o.Go("b"))->AddComponent<Recorder>(&journal, label);
    }
    // Lets the objects start and the order settle, so the change meets a list already used for
    // several frames.
    engine.RunFrames(3);
    auto updates_of_a_frame = [&] {
      journal.clear();
      engine.Step();
      std::vector<std::string> updates;
      for (const std::string& line : journal) {
        // Cuts the 7 characters of ".Update", turning "b1.Update" into "b1". LateUpdate lines do
        // not match, since no dot stands right before their "Update".
        if (line.ends_with(".Update")) updates.push_back(line.substr(0, line.size() - 7));
      }
      return updates;
    };
    c.change(o);
    EXPECT_THAT(updates_of_a_frame(), ElementsAreArray(c.first));
    EXPECT_THAT(updates_of_a_frame(), ElementsAreArray(c.then));
  }
}

// Hooks a component does not override are the base's empty ones: leaving the component out of
// that loop must not leave it out of the other, nor change the order of the rest.
TEST(UpdateOrderTest, ComponentsWithOneHookKeepIt) {
  Journal journal;
  TestEngine engine;
  class OnlyUpdate : public Component {
   public:
    explicit OnlyUpdate(Journal* journal) : journal_(journal) {}
    void Update() override { journal_->push_back("u.Update"); }
    Journal* journal_;
  };
  class OnlyLate : public Component {
   public:
    explicit OnlyLate(Journal* journal) : journal_(journal) {}
    void LateUpdate() override { journal_->push_back("l.LateUpdate"); }
    Journal* journal_;
  };
  class Neither : public Component {};
  GameObject* go = engine.CreateGameObject("go");
  go->AddComponent<Neither>();
  go->AddComponent<OnlyLate>(&journal);
  // Made before OnlyUpdate is added to the parent, so order of creation and order in the hierarchy
  // disagree.
  engine.CreateGameObject("child", go)->AddComponent<Recorder>(&journal, "r");
  go->AddComponent<OnlyUpdate>(&journal);
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    journal.clear();
    engine.Step();
    // Only the first frame holds Recorder's Start. Checking and removing it lets one expectation
    // serve the four frames.
    if (frame == 0) {
      ASSERT_FALSE(journal.empty());
      EXPECT_EQ(journal.front(), "r.Start");
      journal.erase(journal.begin());
    }
    // u comes before r although it was added later, because an object's own components go before
    // those of its children. Neither leaves no trace and shifts nobody.
    EXPECT_THAT(journal, ElementsAre("u.Update", "r.Update", "l.LateUpdate", "r.LateUpdate"));
  }
}

}  // namespace
}  // namespace engine
