// The call to action's gleam on the fake clock: the run's timing (pause, growth, colour out and
// back), the number of runs, a second enable during a run, shared gleams driving many call to
// actions in step, private ones stopped at once, and the library's JSON.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/effects/call_to_action.h"
#include "ui/effects/gleam_effect.h"
#include "ui/effects/gleam_effect_factory.h"
#include "ui/effects/gleam_effect_library.h"

namespace zq {
namespace {

using engine::Color;
using engine::Vector3;

constexpr float kGleamFrame = 1 / 60.f;

// Fixed pauses (min = max) so that the timing is exact: 0.5 s before the first run, 1 s between.
std::shared_ptr<const GleamEffectConfiguration> Config(int32_t loops, bool shared = false) {
  return std::make_shared<const GleamEffectConfiguration>(
      shared, 1.0f, 0.5f, 0.5f, 1.0f, 1.0f, Vector3{1, 1, 1}, Vector3{2, 2, 1}, tween::Ease::Linear,
      Color{1, 1, 1, 0}, Color{1, 1, 1, 1}, loops);
}

class GleamEffectTest : public ::testing::Test {
 protected:
  void TearDown() override {
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
  }

  // A gleam from the factory, recording every published value.
  std::shared_ptr<GleamEffect> Gleam(std::shared_ptr<const GleamEffectConfiguration> config) {
    auto gleam = GleamEffectFactory::Get()->GetGleamEffect(config);
    gleam->SetPositions({0, 0, 0}, {100, 0, 0});
    gleam->SuscribeToUpdate(recorder_);
    return gleam;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Tick(kGleamFrame);
  }
  // Runs seen: a run ends when the colour returns to transparent after being visible.
  int RunsSeen() const {
    int runs = 0;
    bool visible = false;
    for (const Color& c : colors_) {
      if (c.a > 0.5f) visible = true;
      if (visible && c.a == 0.0f) {
        ++runs;
        visible = false;
      }
    }
    return runs;
  }

  engine::TestEngine engine_;
  std::vector<Color> colors_;
  std::vector<Vector3> positions_;
  std::vector<Vector3> scales_;
  GleamEffect::UpdateHandler recorder_ = [this](Color c, Vector3 p, Vector3 s) {
    colors_.push_back(c);
    positions_.push_back(p);
    scales_.push_back(s);
  };
};

TEST_F(GleamEffectTest, ARunWaitsItsPauseThenGrowsTravelsAndFlashesInTwoHalves) {
  auto gleam = Gleam(Config(1));
  gleam->SetEnable(true);
  // Reset at once: the initial values are published.
  ASSERT_EQ(colors_.size(), 1u);
  EXPECT_EQ(scales_[0], Vector3(1, 1, 1));
  EXPECT_TRUE(gleam->InProgress());

  Frames(30);  // 0.5 s: still in the pause
  EXPECT_NEAR(gleam->CurrentScale().x, 1.0f, 1e-3f);
  EXPECT_NEAR(gleam->CurrentColor().a, 0.0f, 1e-3f);
  Frames(30);  // half-way through the run: colour at its middle, scale and position half-way
  EXPECT_NEAR(gleam->CurrentColor().a, 1.0f, 0.05f);
  EXPECT_NEAR(gleam->CurrentScale().x, 1.5f, 0.05f);
  EXPECT_NEAR(gleam->CurrentPosition().x, 50.0f, 2.0f);
  Frames(15);  // three quarters: the colour on its way back
  EXPECT_NEAR(gleam->CurrentColor().a, 0.5f, 0.05f);
  Frames(20);  // done: back to the initial values, not in progress
  EXPECT_FALSE(gleam->InProgress());
  EXPECT_EQ(gleam->CurrentScale(), Vector3(1, 1, 1));
  EXPECT_EQ(gleam->CurrentPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(positions_.back(), Vector3(0, 0, 0));
}

TEST_F(GleamEffectTest, LoopsCountRunsAndNegativeRunsUntilDisabled) {
  struct Case {
    int32_t loops;
    int runs;  // within 10 s
  };
  // A run with its pause takes 1.5 s then 2 s each: 10 s hold 5 runs of an endless gleam.
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{-1, 5}}) {
    colors_.clear();
    auto gleam = Gleam(Config(c.loops));
    gleam->SetEnable(true);
    Frames(600);
    EXPECT_EQ(RunsSeen(), c.runs) << "loops " << c.loops;
    EXPECT_EQ(gleam->InProgress(), c.loops < 0) << "loops " << c.loops;
    gleam->SetEnable(false);
    const size_t published = colors_.size();
    Frames(180);
    EXPECT_EQ(colors_.size(), published) << "loops " << c.loops;
    GleamEffectFactory::Get()->RecycleGleam(gleam);
  }
}

TEST_F(GleamEffectTest, ASecondEnableDuringARunResetsButStartsNoSecondSequence) {
  auto gleam = Gleam(Config(2));
  gleam->SetEnable(true);
  Frames(45);  // a quarter into the first run
  gleam->SetEnable(true);
  EXPECT_EQ(gleam->CurrentLoop(), 2);            // the loop count is reset...
  EXPECT_EQ(colors_.back(), Color(1, 1, 1, 0));  // ...and so are the values
  // Only one sequence drives the values: each frame publishes once.
  const size_t before = colors_.size();
  Frames(10);
  EXPECT_EQ(colors_.size(), before + 10);
}

TEST_F(GleamEffectTest, APrivateGleamDisabledMidRunStopsAtOnceAndRestartsFresh) {
  auto gleam = Gleam(Config(1));
  gleam->SetEnable(true);
  Frames(60);
  gleam->SetEnable(false);
  EXPECT_FALSE(gleam->InProgress());
  const Color last = colors_.back();
  Frames(120);
  EXPECT_EQ(colors_.back(), last);  // the last values stay on the subscribers
  colors_.clear();
  gleam->SetEnable(true);
  EXPECT_EQ(colors_.back(), Color(1, 1, 1, 0));
  EXPECT_EQ(gleam->CurrentLoop(), 0);  // one run left, being taken
  Frames(120);
  EXPECT_EQ(RunsSeen(), 1);
}

class CallToActionTest : public GleamEffectTest {
 protected:
  engine::Image* MakeImage(const std::string& name, float x) {
    engine::RectTransform* rt = engine::CreateUiObject(name, nullptr);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetLocalPosition({x, 0, 0});
    return rt->GetGameObject().AddComponent<engine::Image>();
  }
};

TEST_F(CallToActionTest, CallToActionsOnASharedConfigurationMoveInStep) {
  auto config = Config(-1, /*shared=*/true);
  engine::Image* a = MakeImage("A", 0);
  engine::Image* b = MakeImage("B", 0);
  engine::RectTransform* target = engine::CreateUiObject("Target", nullptr);
  target->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  target->SetLocalPosition({200, 0, 0});
  auto first = ObjectPool::Get<CallToAction>();
  auto second = ObjectPool::Get<CallToAction>();
  first->Setup(a, target, config);
  second->Setup(b, target, config);
  EXPECT_FALSE(a->Enabled());
  ASSERT_EQ(first->Gleam(), second->Gleam());
  first->SetEnabled(true);
  second->SetEnabled(true);
  EXPECT_TRUE(a->Enabled());
  EXPECT_FALSE(first->Gleam()->InProgress());  // a shared gleam is its owner's to start
  first->Gleam()->SetEnable(true);
  Frames(60);
  EXPECT_EQ(a->GetColor(), b->GetColor());
  EXPECT_EQ(a->GetRectTransform()->LocalScale(), b->GetRectTransform()->LocalScale());
  EXPECT_GT(a->GetColor().a, 0.5f);
  EXPECT_NEAR(a->GetRectTransform()->LocalPosition().x, 100.0f, 4.0f);

  // Disabling one leaves the other following the gleam.
  first->SetEnabled(false);
  EXPECT_FALSE(a->Enabled());
  const Color frozen = a->GetColor();
  Frames(15);
  EXPECT_EQ(a->GetColor(), frozen);
  EXPECT_NE(b->GetColor(), frozen);
  EXPECT_TRUE(first->Gleam()->InProgress());
  first->SetEnabled(true);
  first->SetEnabled(true);  // subscribed once however often enabled
  EXPECT_EQ(first->Gleam()->OnUpdateEffectHandler.Count(), 2u);

  // A restart forgets the shared gleams: the next call to action gets a new one.
  auto old = first->Gleam();
  UniqueInstanceLocator::ClearAll();
  auto third = ObjectPool::Get<CallToAction>();
  third->Setup(MakeImage("C", 0), target, config);
  EXPECT_NE(third->Gleam(), old);
}

TEST_F(CallToActionTest, TheComponentRunsItsPrivateGleamAndRecyclesItWhenDestroyed) {
  engine::Image* image = MakeImage("Gleam", 10);
  engine::RectTransform* target = engine::CreateUiObject("Target", nullptr);
  target->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  target->SetLocalPosition({300, 0, 0});
  engine::GameObject* host = engine_.CreateGameObject("Card");
  host->SetActive(false);
  auto* cta = host->AddComponent<CallToActionComponent>();
  cta->gleamImage = image;
  cta->target = target;
  auto library = std::make_shared<GleamEffectLibrary>();
  library->gleamEffectConfiguration = *Config(-1);
  cta->SetLibrary(library);
  host->SetActive(true);
  ASSERT_TRUE(cta->GetCallToAction());
  EXPECT_TRUE(image->Enabled());
  std::shared_ptr<GleamEffect> gleam = cta->GetCallToAction()->Gleam();
  EXPECT_TRUE(gleam->InProgress());
  Frames(60);
  EXPECT_GT(image->GetRectTransform()->LocalPosition().x, 100.0f);
  engine::Destroy(host);
  Frames(1);
  EXPECT_TRUE(gleam->IsParked());
  EXPECT_FALSE(gleam->InProgress());
  EXPECT_EQ(gleam->Configuration(), nullptr);
  const engine::Vector3 where = image->GetRectTransform()->LocalPosition();
  Frames(60);
  EXPECT_EQ(image->GetRectTransform()->LocalPosition(), where);
}

TEST(GleamEffectLibraryTest, ReadsItsConfigurationAndRefusesBadValues) {
  std::string error;
  auto library = GleamEffectLibrary::FromJson(
      R"({"gleamEffectConfiguration": {"isSharedEffect": true, "duration": 0.8, "loops": 3,
          "finalScale": [1.5, 1.5], "middleColor": [1, 0.9, 0.5, 0.7], "easeCurve": "OutQuad"}})",
      &error);
  ASSERT_TRUE(library) << error;
  const GleamEffectConfiguration& c = library->GleamEffectConfiguration();
  EXPECT_TRUE(c.IsSharedEffect());
  EXPECT_FLOAT_EQ(c.Duration(), 0.8f);
  EXPECT_EQ(c.Loops(), 3);
  EXPECT_EQ(c.FinalScale(), Vector3(1.5f, 1.5f, 1.0f));
  EXPECT_EQ(c.MiddleColor(), Color(1, 0.9f, 0.5f, 0.7f));
  EXPECT_EQ(c.EaseCurve(), tween::Ease::OutQuad);
  for (const char* bad : {R"([1])", R"({"gleamEffectConfiguration": {"duration": -1}})",
                          R"({"gleamEffectConfiguration": {"easeCurve": "Wobble"}})",
                          R"({"gleamEffectConfiguration": {"loops": 1.5}})",
                          R"({"gleamEffectConfiguration": {"initialColor": [1]}})"}) {
    error.clear();
    EXPECT_FALSE(GleamEffectLibrary::FromJson(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace zq
