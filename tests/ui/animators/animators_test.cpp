// The concrete animators on the fake clock: each property is read and written where it says,
// animations start from the property's current value, a new one kills the running one without
// completing it, the auto animators' from/to rules, the squad row, the spinner and the
// visibility helper.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/test_engine.h"
#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/animators/auto_canvas_group_animator.h"
#include "ui/animators/auto_rect_transform_animator.h"
#include "ui/animators/camera_animator.h"
#include "ui/animators/canvas_group_extentions.h"
#include "ui/animators/layout_element_animator.h"
#include "ui/animators/squad_layout_element_animator.h"
#include "ui/animators/transform_animator.h"
#include "ui/animators/ui_element_spinner.h"
#include "ui/animators/ui_element_visibility_helper.h"

namespace zq {
namespace {

using engine::Vector2;
using engine::Vector3;

// Puts animators on objects of a test engine, starts an animation, advances the clock by frames or
// seconds and reads the property back from the engine object itself. Sixty frames make one second
// and progress is linear, so midway values follow from simple shares: 15 frames of a one-second
// fade are a quarter of the way. An animator needs its target and property assigned before
// Animate. The flag after the target value makes the change instant, and otherwise it takes the
// stepping of the clock to move anything.
class AnimatorsTest : public ::testing::Test {
 protected:
  void SetUp() override { root_ = engine_.CreateGameObject("Root"); }

  // Gives each axis its own value, so a write to the wrong one shows up. The anchors meet in one
  // point, and the local position under the root reads the same 10 and 20 as the anchored one,
  // which later expectations rely on.
  engine::RectTransform* MakeRect(const char* name) {
    engine::RectTransform* rt = engine::CreateUiObject(name, root_);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({200.f, 100.f});
    rt->SetAnchoredPosition({10.f, 20.f});
    rt->SetLocalScale({1.f, 2.f, 3.f});
    rt->SetLocalEulerAngles({5.f, 6.f, 7.f});
    return rt;
  }

  // The fixture is built anew for each test, so the clock and the objects start fresh. The tests
  // hold plain pointers into this engine and must not use them beyond its life.
  engine::TestEngine engine_;
  engine::GameObject* root_ = nullptr;
};

// Each property goes through the same steps: note the start, aim 4 higher, look halfway and at the
// end. For SIZE_DELTA_X that is 200, then 202 after 30 frames and 204 at the end, with the height
// still 100.
TEST_F(AnimatorsTest, RectTransformPropertiesTweenFromTheirCurrentValueAndKeepTheRest) {
  using P = RectTransformAnimator::EProprietyToAnimate;
  using RT = engine::RectTransform;
  struct Case {
    P property;
    // Reads straight from the transform, so an animator whose own getter and setter agree on the
    // wrong property is still caught.
    std::function<float(const RT&)> read;
    std::function<void(const RT&)> rest;  // what must stay as MakeRect left it
  };
  // The anchor rows check the neighbouring axis or the opposite corner, since minimum and maximum
  // must move apart from each other. The angles end between 9 and 11 degrees, well away from the
  // wrap at 360.
  const std::vector<Case> cases = {
      {P::SIZE_DELTA_X, [](const RT& r) { return r.SizeDelta().x; },
       [](const RT& r) { EXPECT_FLOAT_EQ(r.SizeDelta().y, 100.f); }},
      {P::SIZE_DELTA_Y, [](const RT& r) { return r.SizeDelta().y; },
       [](const RT& r) { EXPECT_FLOAT_EQ(r.SizeDelta().x, 200.f); }},
      {P::ANCHORED_POSITION_X, [](const RT& r) { return r.AnchoredPosition().x; },
       [](const RT& r) { EXPECT_FLOAT_EQ(r.AnchoredPosition().y, 20.f); }},
      {P::ANCHORED_POSITION_Y, [](const RT& r) { return r.AnchoredPosition().y; },
       [](const RT& r) { EXPECT_FLOAT_EQ(r.AnchoredPosition().x, 10.f); }},
      {P::LOCAL_SCALE_XYZ, [](const RT& r) { return r.LocalScale().x; },
       [](const RT& r) {
         // The value goes to all three.
         EXPECT_FLOAT_EQ(r.LocalScale().y, r.LocalScale().x);
         // The scale starts as 1, 2, 3 and the animation starts from x, so all of them end at 5
         // and the old proportions are lost.
         EXPECT_FLOAT_EQ(r.LocalScale().z, r.LocalScale().x);
       }},
      {P::LOCAL_POSITION_X, [](const RT& r) { return r.LocalPosition().x; },
       [](const RT& r) {
         // The anchored y of 20 shows up here as local y, and z must stay at 0 when only x moves.
         EXPECT_FLOAT_EQ(r.LocalPosition().y, 20.f);
         EXPECT_FLOAT_EQ(r.LocalPosition().z, 0.f);
       }},
      {P::LOCAL_POSITION_Y, [](const RT& r) { return r.LocalPosition().y; },
       [](const RT& r) { EXPECT_FLOAT_EQ(r.LocalPosition().x, 10.f); }},
      {P::WORLD_POSITION_X, [](const RT& r) { return r.WorldPosition().x; },
       [](const RT& r) { EXPECT_FLOAT_EQ(r.AnchoredPosition().y, 20.f); }},
      {P::WORLD_POSITION_Y, [](const RT& r) { return r.WorldPosition().y; },
       [](const RT& r) { EXPECT_FLOAT_EQ(r.AnchoredPosition().x, 10.f); }},
      {P::LOCAL_ROTATION_X, [](const RT& r) { return r.LocalEulerAngles().x; },
       [](const RT& r) { EXPECT_FLOAT_EQ(r.LocalEulerAngles().z, 7.f); }},
      {P::LOCAL_ROTATION_Y, [](const RT& r) { return r.LocalEulerAngles().y; },
       [](const RT& r) { EXPECT_FLOAT_EQ(r.LocalEulerAngles().x, 5.f); }},
      {P::LOCAL_ROTATION_Z, [](const RT& r) { return r.LocalEulerAngles().z; },
       [](const RT& r) { EXPECT_FLOAT_EQ(r.LocalEulerAngles().y, 6.f); }},
      {P::MIN_ANCHOR_X, [](const RT& r) { return r.AnchorMin().x; },
       [](const RT& r) { EXPECT_FLOAT_EQ(r.AnchorMin().y, 0.5f); }},
      {P::MIN_ANCHOR_Y, [](const RT& r) { return r.AnchorMin().y; },
       [](const RT& r) { EXPECT_FLOAT_EQ(r.AnchorMax().y, 0.5f); }},
      {P::MAX_ANCHOR_X, [](const RT& r) { return r.AnchorMax().x; },
       [](const RT& r) { EXPECT_FLOAT_EQ(r.AnchorMin().x, 0.5f); }},
      {P::MAX_ANCHOR_Y, [](const RT& r) { return r.AnchorMax().y; },
       [](const RT& r) { EXPECT_FLOAT_EQ(r.AnchorMax().x, 0.5f); }},
  };
  for (const Case& c : cases) {
    const std::string name = "property " + std::to_string(static_cast<int>(c.property));
    engine::RectTransform* rt = MakeRect(name.c_str());
    // A new object and animator per row, so no tween or value from an earlier property carries
    // over.
    auto* animator = rt->GetGameObject().AddComponent<RectTransformAnimator>();
    animator->rectTransform = rt;
    animator->propertyToAnimate = c.property;
    animator->animationTime = 1.f;
    const float start = c.read(*rt);
    const float target = start + 4.f;
    bool done = false;
    animator->Animate(target, false, [&] { done = true; });
    engine_.RunFrames(30);
    EXPECT_NEAR(c.read(*rt), start + 2.f, 0.01f) << name;
    // Halfway through, the animator must report the live value and not the target.
    EXPECT_NEAR(animator->GetCurrentValue(), c.read(*rt), 1e-4f) << name;
    // One frame more than the remaining half, so rounding in the summed frame times cannot leave
    // the tween just short of its end.
    engine_.RunFrames(31);
    EXPECT_TRUE(done) << name;
    EXPECT_NEAR(c.read(*rt), target, 1e-4f) << name;
    c.rest(*rt);
  }
}

TEST_F(AnimatorsTest, NoPropertyOrNoTargetReadsLowestAndWritesNothing) {
  engine::RectTransform* rt = MakeRect("Panel");
  // Sits on the root and not on the panel, because the panel is destroyed below while the animator
  // has to live on.
  auto* animator = root_->AddComponent<RectTransformAnimator>();
  animator->rectTransform = rt;
  int completions = 0;
  // No property has been chosen yet. The instant request still calls back, so a caller waiting for
  // the end is not left hanging although nothing was written.
  animator->Animate(5.f, true, [&] { ++completions; });
  EXPECT_EQ(animator->GetCurrentValue(), AAnimatorHelper::kLowestFloat);
  EXPECT_FLOAT_EQ(rt->SizeDelta().x, 200.f);
  // A target destroyed under a running animation: the tween plays out on nothing.
  animator->propertyToAnimate = RectTransformAnimator::EProprietyToAnimate::SIZE_DELTA_X;
  animator->Animate(50.f, false, [&] { ++completions; });
  // One frame lets the tween get going before its target goes away; after the Destroy the test no
  // longer touches rt.
  engine_.Step();
  engine::Destroy(&rt->GetGameObject());
  // No animationTime was set, so the default has to fit into this half second for the second
  // completion to arrive.
  engine_.RunFor(0.5);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(animator->GetCurrentValue(), AAnimatorHelper::kLowestFloat);
}

TEST_F(AnimatorsTest, AFadeInterruptedByAnotherStopsWhereItIsAndNeverCompletes) {
  auto* group = root_->AddComponent<engine::CanvasGroup>();
  auto* fade = root_->AddComponent<CanvasGroupAnimator>();
  fade->canvasGroup = group;
  fade->animationTime = 1.f;
  std::vector<std::string> calls;
  fade->Animate(0.f, false, [&] { calls.push_back("out"); });
  engine_.RunFrames(15);
  const float reached = group->Alpha();
  // A quarter of the way from 1 down to 0.
  EXPECT_NEAR(reached, 0.75f, 0.01f);
  fade->Animate(1.f, false, [&] { calls.push_back("in"); });
  engine_.Step();
  // The new fade takes its full second for the distance that is left: from 0.75 the first frame
  // adds 0.25 / 60, giving about 0.754. A restart from 0 or a jump to 1 would miss this.
  EXPECT_NEAR(group->Alpha(), reached + (1.f - reached) / 60.f, 1e-3f);
  // Long enough for the first fade to have ended as well, so its missing "out" shows that it was
  // killed and not merely late.
  engine_.RunFor(1.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"in"}));
  EXPECT_FLOAT_EQ(group->Alpha(), 1.f);

  // The switch acts on the canvas group, which stops taking input.
  fade->SetEnabled(false, false);
  EXPECT_FALSE(group->Interactable());
  EXPECT_FALSE(group->BlocksRaycasts());
  EXPECT_TRUE(fade->Enabled());  // the component's own switch is untouched
}

TEST_F(AnimatorsTest, CameraTransformAndLayoutElementAnimatorsReachTheirProperty) {
  auto* camera = root_->AddComponent<engine::Camera>();
  auto* zoom = root_->AddComponent<CameraAnimator>();
  zoom->myCamera = camera;
  zoom->propertyToAnimate = CameraAnimator::EProprietyToAnimate::ORTOGRAPHIC_SIZE;
  // An instant request needs no frame and no callback: the camera has the value when the call
  // returns.
  zoom->Animate(8.f, true);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 8.f);

  engine::RectTransform* rt = MakeRect("Moved");
  auto* move = root_->AddComponent<TransformAnimator>();
  move->myTransform = rt;
  move->propertyToAnimate = TransformAnimator::EProprietyToAnimate::LOCAL_Z;
  move->Animate(-3.f, true);
  // Changing the property on the same animator must not disturb what it wrote before: z keeps its
  // -3, y its original 20, and only x becomes 40.
  move->propertyToAnimate = TransformAnimator::EProprietyToAnimate::LOCAL_X;
  move->Animate(40.f, true);
  EXPECT_EQ(rt->LocalPosition(), (Vector3{40.f, 20.f, -3.f}));

  auto* element = root_->AddComponent<engine::LayoutElement>();
  auto* grow = root_->AddComponent<LayoutElementAnimator>();
  grow->layoutElement = element;
  using LP = LayoutElementAnimator::EProprietyToAnimate;
  const std::vector<std::pair<LP, std::function<float()>>> sizes = {
      {LP::MIN_HEIGHT, [&] { return element->MinHeight(); }},
      {LP::MIN_WIDTH, [&] { return element->MinWidth(); }},
      {LP::PREFERRED_HEIGHT, [&] { return element->PreferredHeight(); }},
      {LP::PREFERRED_WIDTH, [&] { return element->PreferredWidth(); }},
      {LP::FLEXIBEL_HEIGHT, [&] { return element->FlexibleHeight(); }},
      {LP::FLEXIBEL_WIDTH, [&] { return element->FlexibleWidth(); }},
  };
  // Goes up by 10 for each property, so every one gets a value of its own and a swapped pair, such
  // as minimum and preferred, cannot pass unseen.
  float value = 10.f;
  for (const auto& [property, read] : sizes) {
    grow->propertyToAnimate = property;  // takes effect at the next animation
    grow->Animate(value, true);
    EXPECT_FLOAT_EQ(read(), value) << static_cast<int>(property);
    value += 10.f;
  }
  EXPECT_FLOAT_EQ(element->MinHeight(), 10.f);  // earlier ones stay as written
}

// The new duration is scaled by what is left: a quarter has been played, so 75 % of 2 seconds
// gives 1.5 seconds more. The fade must still be visible after 1.45 seconds and be over after
// 1.55.
TEST_F(AnimatorsTest, SetAnimationTimeAdjustsTheRunningTweenOverTheRemainingFraction) {
  auto* group = root_->AddComponent<engine::CanvasGroup>();
  auto* fade = root_->AddComponent<CanvasGroupAnimator>();
  fade->canvasGroup = group;
  fade->animationTime = 1.f;
  bool done = false;
  fade->Animate(0.f, false, [&] { done = true; });
  engine_.RunFrames(15);  // 25 %
  // The second argument asks for the running tween to be adjusted too. That replaces it with one
  // that has lost the callback, so code that waits for the end must not change the time midway.
  fade->SetAnimationTime(2.f, true);
  EXPECT_FLOAT_EQ(fade->GetAnimationTime(), 2.f);
  engine_.RunFor(1.45);
  EXPECT_GT(group->Alpha(), 0.f);
  engine_.RunFor(0.1);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
  EXPECT_FALSE(done);  // the adjusted animation runs without the callbacks
}

TEST_F(AnimatorsTest, AutoAnimatorsFromJumpAtOnceAndToStartsWhereThePropertyIs) {
  auto* group = root_->AddComponent<engine::CanvasGroup>();
  auto* fade = root_->AddComponent<AutoCanvasGroupAnimator>();
  fade->canvasGroup = group;
  fade->type = EAnimationType::FROM;
  fade->FromValue = 0.f;
  fade->ToValue = 1.f;
  // Delay and animation add up to one second, so the checks at 0.45 and 1.05 seconds fall inside
  // the delay and after the end.
  fade->delay = 0.5f;
  fade->animationTime = 0.5f;
  int done = 0;
  // The call goes through the interface, whose Animate takes just the callback; the values, delay
  // and duration come from the fields.
  IAutoAnimator* as_auto = fade;
  as_auto->Animate([&] { ++done; });
  // The start value is applied before the delay and not after it. Otherwise the group would stand
  // at full alpha for half a second and then blink out.
  EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
  engine_.RunFor(0.45);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.f);  // still in its delay
  engine_.RunFor(0.6);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
  EXPECT_EQ(done, 1);

  engine::RectTransform* rt = MakeRect("Slide");
  auto* slide = root_->AddComponent<AutoRectTransformAnimator>();
  slide->rectTransform = rt;
  slide->propertyToAnimate = RectTransformAnimator::EProprietyToAnimate::ANCHORED_POSITION_X;
  slide->type = EAnimationType::TO;
  slide->FromValue = -500.f;
  slide->ToValue = 110.f;
  slide->animationTime = 1.f;
  slide->timing = EAnimationTiming::ON_HIDE;
  // The timing is only reported. Animate below runs all the same, so choosing the right moment is
  // up to the caller.
  EXPECT_EQ(static_cast<IAutoAnimator*>(slide)->GetAnimationTiming(), EAnimationTiming::ON_HIDE);
  // A null callback is accepted.
  static_cast<IAutoAnimator*>(slide)->Animate(nullptr);
  engine_.RunFrames(30);
  // Halfway from 10 to 110 is 60; a start at -500 would give -195. The delay was left at its
  // default, which must be zero for frame 30 to be the midpoint.
  EXPECT_NEAR(rt->AnchoredPosition().x, 60.f, 0.1f);  // from 10, never from -500
}

TEST_F(AnimatorsTest, SquadRowIgnoresRequestsForWhereItIsHeading) {
  engine::GameObject* row = engine_.CreateGameObject("Row", root_);
  auto* element = row->AddComponent<engine::LayoutElement>();
  // The tween starts from this height, so zero makes the later shares easy to work out.
  element->SetMinHeight(0.f);
  auto* animator = row->AddComponent<SquadLayoutElementAnimator>();
  std::vector<float> updates;
  std::vector<float> completions;
  // Both callbacks are fields that stay set across requests, unlike the callback other animators
  // take with each Animate.
  animator->OnUpdate = [&](float v) { updates.push_back(v); };
  animator->OnComplete = [&](float v) { completions.push_back(v); };

  animator->Animate(0.f, false, 1.f);  // a fresh animator is heading to 0 already
  EXPECT_FALSE(animator->IsAnimating());

  animator->Animate(300.f, false, 1.f);
  engine_.RunFrames(30);
  // Half of 300 after half of the second, with the preferred height kept equal to the minimum so
  // that the layout has no room to choose another size.
  EXPECT_NEAR(element->MinHeight(), 150.f, 0.5f);
  EXPECT_FLOAT_EQ(element->PreferredHeight(), element->MinHeight());
  animator->Animate(300.f, false, 1.f);  // ignored: the running tween is not restarted
  // Together 61 frames since the first request, enough to finish. Had the repeat restarted the
  // tween from 150, it would be near 227 now and nothing would have completed.
  engine_.RunFrames(31);
  EXPECT_EQ(completions, (std::vector<float>{300.f}));
  EXPECT_FALSE(updates.empty());
  // The final value is passed to OnUpdate as well, so a listener that follows only the updates
  // still ends on the exact height.
  EXPECT_FLOAT_EQ(updates.back(), 300.f);

  // A negative speed takes animationTime; an instant request kills it without completion.
  animator->animationTime = 0.5f;
  animator->Animate(100.f, false, -1.f);
  engine_.RunFrames(15);
  // From 300 to 100 in half a second, so 15 frames give the midpoint of 200.
  EXPECT_NEAR(element->MinHeight(), 200.f, 0.5f);
  animator->Animate(40.f, true, 0.f);
  // Time enough for the earlier tween to pull the height towards 100 if it were still alive.
  engine_.RunFor(1.0);
  EXPECT_FLOAT_EQ(element->MinHeight(), 40.f);
  EXPECT_FLOAT_EQ(animator->currentValue, 40.f);
  // Still only the completion at 300: neither the killed tween nor the instant request calls
  // OnComplete.
  EXPECT_EQ(completions.size(), 1u);
}

// The tween runs its 0.2 seconds and reports its end even with nothing to resize. OnComplete
// therefore does not prove that a height was reached, and currentValue stays 0 instead of 80.
TEST_F(AnimatorsTest, SquadRowWithoutALayoutElementWritesNothing) {
  auto* animator =
      engine_.CreateGameObject("Bare", root_)->AddComponent<SquadLayoutElementAnimator>();
  int completions = 0;
  animator->OnComplete = [&](float) { ++completions; };
  animator->Animate(80.f, false, 0.2f);
  engine_.RunFor(0.3);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(animator->currentValue, 0.f);
}

TEST_F(AnimatorsTest, SpinnerTurnsOnlyWhileAnimating) {
  engine::RectTransform* mark = MakeRect("Mark");
  // MakeRect leaves the mark tilted on all axes; cleared here so that the z angle read later is
  // the spin alone.
  mark->SetLocalEulerAngles({0.f, 0.f, 0.f});
  auto* spinner = root_->AddComponent<UIElementSpinner>();
  spinner->loading = mark;
  // Degrees per second, negative for clockwise: 60 frames turn the mark by -90, which reads back
  // as 270.
  spinner->rotationSpeed = -90.f;
  engine_.RunFrames(10);
  EXPECT_FLOAT_EQ(mark->LocalEulerAngles().z, 0.f);
  spinner->StartAnimating();
  engine_.RunFrames(60);
  EXPECT_NEAR(mark->LocalEulerAngles().z, 270.f, 0.01f);  // a quarter turn clockwise
  spinner->StopAnimating();
  // The mark stays at the angle it had reached; stopping does not turn it back to zero.
  engine_.RunFrames(10);
  EXPECT_NEAR(mark->LocalEulerAngles().z, 270.f, 0.01f);
}

// Two states are kept apart: the one requested through SetVisible and the forced one laid over it.
// Forcing changes what is on screen but not the request, so restoring can go back to hidden.
TEST_F(AnimatorsTest, VisibilityHelperForcesAndRestoresTheRequestedState) {
  auto* group = root_->AddComponent<engine::CanvasGroup>();
  auto* helper = root_->AddComponent<UIElementVisibilityHelper>();
  helper->canvasGroup = group;
  // Alpha and both input flags must change together, or a hidden element could still catch clicks.
  // The step name tells which call failed.
  auto expect_shown = [&](bool shown, const char* step) {
    EXPECT_FLOAT_EQ(group->Alpha(), shown ? 1.f : 0.f) << step;
    EXPECT_EQ(group->Interactable(), shown) << step;
    EXPECT_EQ(group->BlocksRaycasts(), shown) << step;
  };
  helper->SetVisible(false);
  expect_shown(false, "set hidden");
  helper->ForceVisibility(true);
  expect_shown(true, "forced shown");
  // IsVisible answers with the request and not with what is on screen, so during a force the two
  // may differ.
  EXPECT_FALSE(helper->IsVisible());
  EXPECT_TRUE(helper->IsForcedVisible());
  helper->RestoreVisibility();
  expect_shown(false, "restored");
  helper->SetVisible(true);
  expect_shown(true, "set shown");

  // The shortcut works on the group directly and needs no helper component.
  CanvasGroupExtentions::SetActive(group, false);
  expect_shown(false, "shortcut");
  CanvasGroupExtentions::SetActive(nullptr, true);  // nothing to do, no crash
}

}  // namespace
}  // namespace zq
