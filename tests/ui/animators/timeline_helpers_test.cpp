// The open/close animation and the timeline and video helpers on the fake clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/test_engine.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/timeline.h"
#include "platform/engine/video_player.h"
#include "ui/animators/animation_event_launcher.h"
#include "ui/animators/execute_action_on_video_end.h"
#include "ui/animators/open_close_animation.h"
#include "ui/animators/playable_director_extensions.h"
#include "ui/animators/random_delayed_timeline.h"

namespace zq {
namespace {

// Starts an animation, timeline or video helper, steps a fake clock frame by frame and checks what
// has changed and which callbacks have run. Time moves only when a test steps engine_, so a value
// read straight after a call shows what the call did by itself. A frame lasts 1/60 s, which is how
// durations turn into the frame counts used here. Components that read their fields on enabling
// are added to an inactive object, wired up, and then activated.
class TimelineHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override { root_ = engine_.CreateGameObject("Root"); }

  // Puts the timeline on its own object under root_, so a test can destroy it without touching the
  // others. The name goes to both the object and the asset, and nothing plays yet.
  engine::Timeline* MakeTimeline(const char* name, double duration,
                                 std::vector<std::string> tracks = {}) {
    auto* timeline = engine_.CreateGameObject(name, root_)->AddComponent<engine::Timeline>();
    timeline->SetAsset(engine::TimelineAsset{name, duration, std::move(tracks), {}});
    return timeline;
  }

  engine::TestEngine engine_;
  engine::GameObject* root_ = nullptr;
};

TEST_F(TimelineHelpersTest, AnInterruptedOpenNeverCallsBackAndTheCloseStartsWhereItWas) {
  auto* element = root_->AddComponent<engine::LayoutElement>();
  // Starts at the closed height, so the opening covers the whole way from 100 to 500.
  element->SetPreferredHeight(100.f);
  auto* entry = root_->AddComponent<OpenCloseAnimation>();
  entry->_container = element;
  entry->_openHeight = 500.f;
  entry->_closedHeight = 100.f;
  // Linear easing makes height proportional to time: half way through, the opening stands at 100 +
  // 400 / 2 = 300.
  entry->_openEase = tween::Ease::Linear;
  entry->_closeEase = tween::Ease::Linear;
  std::vector<std::string> calls;
  entry->Open(false, [&] { calls.push_back("opened"); });
  engine_.RunFrames(36);  // half of 1.2 s
  const float reached = element->PreferredHeight();
  EXPECT_NEAR(reached, 300.f, 0.5f);
  // Replaces the running opening, whose callback must now be dropped.
  entry->Close(false, [&] { calls.push_back("closed"); });
  EXPECT_FALSE(entry->IsOpen());
  engine_.RunFrames(36);  // half of the full duration again, from where it was
  // The close takes its full 1.2 s although only 200 units are left, so 36 frames bring it from
  // 300 to 200.
  EXPECT_NEAR(element->PreferredHeight(), (reached + 100.f) / 2.f, 0.5f);
  EXPECT_FLOAT_EQ(element->MinHeight(), element->PreferredHeight());
  // Longer than the 0.6 s the close still needs.
  engine_.RunFor(1.0);
  // Comparing the whole list shows both that "closed" came once and that "opened" did not come at
  // all.
  EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));
  EXPECT_FLOAT_EQ(element->PreferredHeight(), 100.f);

  entry->Toggle();  // closed: opens, not instant
  EXPECT_TRUE(entry->IsOpen());
  // The tween has started but no frame has run, so the height is still the closed one.
  EXPECT_FLOAT_EQ(element->PreferredHeight(), 100.f);
  entry->SetupOpenHeight(250.f);  // read when the next request starts
  entry->Open(true, [&] { calls.push_back("instant"); });
  // An instant open sets the height and calls back before it returns; no frame is stepped in
  // between.
  EXPECT_FLOAT_EQ(element->PreferredHeight(), 250.f);
  EXPECT_EQ(calls.back(), "instant");
  // Longer than a 1.2 s opening, so a surviving tween would have moved the height by now.
  engine_.RunFor(1.5);
  EXPECT_FLOAT_EQ(element->PreferredHeight(), 250.f);  // the toggle's tween was killed
}

TEST_F(TimelineHelpersTest, EndStepsThroughEveryFrameToTheLast) {
  engine::Timeline* timeline = MakeTimeline("Wheel", 1.0);
  const int64_t before = timeline->EvaluationCount();
  PlayableDirectorExtensions::End(timeline);
  // One second at 60 frames per second is frames 0 to 60 with both ends evaluated, hence 61 and
  // not 60.
  EXPECT_EQ(timeline->EvaluationCount() - before, 61);
  EXPECT_DOUBLE_EQ(timeline->Time(), 1.0);

  // From half way: frames 30 to 60.
  timeline->SetTime(0.5);
  const int64_t mid = timeline->EvaluationCount();
  PlayableDirectorExtensions::End(timeline);
  EXPECT_EQ(timeline->EvaluationCount() - mid, 31);

  // A broken duration from a bundle jumps to the end instead of looping for ever.
  engine::Timeline* huge = MakeTimeline("Huge", 1e12);
  const int64_t h = huge->EvaluationCount();
  PlayableDirectorExtensions::End(huge);
  // Stepping through 1e12 s would take 6e13 evaluations; a single one means the jump was taken.
  EXPECT_EQ(huge->EvaluationCount() - h, 1);
  // A null timeline must be accepted; returning without a crash is the whole check.
  PlayableDirectorExtensions::End(nullptr);
}

TEST_F(TimelineHelpersTest, PlayCallsBackOnceTheTimelineNoLongerPlays) {
  struct Case {
    const char* name;
    double duration;
    // An empty function marks the case that is paused from inside the stepping loop.
    std::function<void(engine::Timeline*)> after_start;
    int frames_to_callback;  // the frame in which the callback runs
  };
  // The expected frames follow from the steps: 0.5 s is 30 frames, a stop before the first step is
  // noticed in frame 1, and a pause after ten steps is noticed in frame 11.
  const std::vector<Case> cases = {
      {"plays to its end", 0.5, [](engine::Timeline*) {}, 30},
      {"stopped by someone else at once", 2.0, [](engine::Timeline* t) { t->Stop(); }, 1},
      {"paused later", 2.0, nullptr, 11},
  };
  for (const Case& c : cases) {
    engine::Timeline* timeline = MakeTimeline(c.name, c.duration);
    int calls = 0;
    int frame = 0;
    PlayableDirectorExtensions::Play(timeline, [&] { ++calls; });
    EXPECT_TRUE(timeline->IsPlaying()) << c.name;
    if (c.after_start) c.after_start(timeline);
    EXPECT_EQ(calls, 0) << c.name << ": never inside the call";
    // The limit of 300 ends the loop if the callback is lost; the longest case needs 30.
    while (calls == 0 && frame < 300) {
      if (!c.after_start && frame == 10) timeline->Pause();
      engine_.Step();
      ++frame;
    }
    EXPECT_EQ(frame, c.frames_to_callback) << c.name;
    // A few more frames would reveal a second callback.
    engine_.RunFrames(5);
    EXPECT_EQ(calls, 1) << c.name;
  }
}

TEST_F(TimelineHelpersTest, PlayWithAnotherAssetAndADirectorThatDies) {
  engine::Timeline* timeline = MakeTimeline("Own", 5.0);
  int calls = 0;
  PlayableDirectorExtensions::Play(timeline, engine::TimelineAsset{"Short", 0.1, {}, {}},
                                   [&] { ++calls; });
  EXPECT_EQ(timeline->Asset().name, "Short");
  // Enough for the 0.1 s asset but not for the 5 s one, so the callback proves that the
  // replacement was played.
  engine_.RunFor(0.3);
  EXPECT_EQ(calls, 1);

  PlayableDirectorExtensions::Play(timeline, [&] { ++calls; });
  engine_.Step();
  // One frame has run, so the wait for the end is under way when its object goes.
  engine::Destroy(&timeline->GetGameObject());
  engine_.RunFor(6.0);
  EXPECT_EQ(calls, 1);  // its routine went with it
}

TEST_F(TimelineHelpersTest, GenericBindingsGoByObjectNameAndLeaveOtherTracksAlone) {
  auto* arrow = engine_.CreateGameObject("Arrow", root_)->AddComponent<engine::LayoutElement>();
  // Its object name matches none of the tracks, so it must be passed over.
  auto* stray = engine_.CreateGameObject("Nothing", root_)->AddComponent<engine::LayoutElement>();
  auto* kept = engine_.CreateGameObject("Kept", root_)->AddComponent<engine::LayoutElement>();
  engine::Timeline* timeline = MakeTimeline("Wheel", 1.0, {"Arrow", "Light"});
  // Bound beforehand and absent from the list given below, so it must survive.
  timeline->SetGenericBinding("Light", kept);
  PlayableDirectorExtensions::SetGenericBindings(timeline,
                                                 PlayableDirectorAnimatorBindings({arrow, stray}));
  EXPECT_EQ(timeline->GetGenericBinding("Arrow"), arrow);
  EXPECT_EQ(timeline->GetGenericBinding("Light"), kept);
  EXPECT_EQ(timeline->GetGenericBinding("Nothing"), nullptr);

  // Two animators on objects of one name: the first wins, nothing breaks.
  auto* twin = engine_.CreateGameObject("Arrow", root_)->AddComponent<engine::LayoutElement>();
  const auto byName = PlayableDirectorAnimatorBindings({arrow, twin, nullptr}).ToDictionary();
  // The twin and the null entry are both left out, which leaves one name.
  ASSERT_EQ(byName.size(), 1u);
  EXPECT_EQ(byName.at("Arrow"), arrow);
}

TEST_F(TimelineHelpersTest, RandomDelayedTimelineWithEqualBoundsReplaysAtAFixedPeriod) {
  engine::Timeline* timeline = MakeTimeline("Shine", 0.1);
  std::vector<int> played_at;
  int frame = 0;
  // Captures frame by reference, so each start is stamped with the loop's current value.
  timeline->Played().Add([&](engine::Timeline&) { played_at.push_back(frame); });
  engine::GameObject* go = engine_.CreateGameObject("Decoration", root_);
  go->SetActive(false);
  auto* shine = go->AddComponent<RandomDelayedTimeline>();
  shine->_timeline = timeline;
  // Equal bounds leave one possible delay, 0.5 s or 30 frames.
  shine->_minTimeBetweenGleam = 0.5f;
  shine->_maxTimeBetweenGleam = 0.5f;
  go->SetActive(true);
  for (; frame < 200; ++frame) engine_.Step();
  ASSERT_GE(played_at.size(), 5u);
  for (size_t i = 1; i < played_at.size(); ++i) {
    // The period runs from start to start: the 6 frames the timeline itself plays are not added to
    // the 30.
    EXPECT_NEAR(played_at[i] - played_at[i - 1], 30, 1) << i;
  }
}

TEST_F(TimelineHelpersTest, EventLauncherRaisesOnEveryEnable) {
  engine::GameObject* go = engine_.CreateGameObject("Flash", root_);
  // Inactive until the listener is attached, so the first activation is counted too.
  go->SetActive(false);
  auto* launcher = go->AddComponent<AnimationEventLauncher>();
  int raised = 0;
  launcher->Event.Add([&] { ++raised; });
  go->SetActive(true);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(raised, 2);
}

TEST_F(TimelineHelpersTest, PlayVideoOnVideoEndChainsTheSecondVideo) {
  auto* first = engine_.CreateGameObject("Intro", root_)->AddComponent<engine::VideoPlayer>();
  first->SetClip(engine::VideoClip{"intro", 10, 60.0});
  engine::GameObject* second_go = engine_.CreateGameObject("Loop", root_);
  auto* second = second_go->AddComponent<engine::VideoPlayer>();
  second->SetClip(engine::VideoClip{"loop", 10, 60.0});
  second_go->SetActive(false);
  engine::GameObject* chain_go = engine_.CreateGameObject("Chain", root_);
  // Kept inactive until both players are set, so the chain is enabled with its fields complete.
  chain_go->SetActive(false);
  auto* chain = chain_go->AddComponent<PlayVideoOnVideoEnd>();
  chain->_videoPlayer = first;
  chain->_videoPlayerToPlay = second;
  chain_go->SetActive(true);
  first->Play();
  ASSERT_TRUE(engine_.RunUntil([&] { return second->IsPlaying(); }, 2.0));
  // The end of the first video switches its object off and the second one's on before playing it.
  EXPECT_FALSE(first->GetGameObject().ActiveSelf());
  EXPECT_TRUE(second_go->ActiveSelf());

  // Destroying the chain first leaves the player safe to finish.
  engine::Destroy(chain_go);
  engine_.Step();
  second->Play();
  // Nothing is expected here beyond the second video running on without the chain.
  engine_.RunFor(0.5);
}

}  // namespace
}  // namespace zq
