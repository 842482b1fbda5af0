// The tour progress of the matchmaking panel on the fake clock: the bar over the tour's stages,
// the slide in to the open position over 0.4 s (at once when asked) and out again, and the stage
// that completes the tour.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "screens/home/match_panels.h"

namespace zq {
namespace {

class MatchProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* object = engine_.CreateGameObject("TourProgress");
    object->SetActive(false);
    rect_ = object->AddComponent<engine::RectTransform>();
    progress_ = object->AddComponent<P_MatchProgress>();
    progress_->openPositionY = -1330.f;
    progress_->closedPositionY = -2300.f;
    engine::GameObject* bar = engine_.CreateGameObject("Bar", object);
    bar->AddComponent<engine::RectTransform>();
    progress_->progressBar = engine::Ref<engine::Slider>(bar->AddComponent<engine::Slider>());
    engine::GameObject* text = engine_.CreateGameObject("Text", bar);
    text->AddComponent<engine::RectTransform>();
    progress_->stageText = engine::Ref<engine::Label>(text->AddComponent<engine::Label>());
    object->SetActive(true);
  }
  float Y() const { return rect_->AnchoredPosition().y; }

  engine::TestEngine engine_;
  engine::RectTransform* rect_ = nullptr;
  P_MatchProgress* progress_ = nullptr;
};

TEST_F(MatchProgressTest, ItStartsClosedSlidesInOverItsTimeAndShowsTheStages) {
  EXPECT_FLOAT_EQ(Y(), -2300.f) << "hidden at once when made";
  progress_->Show(2.f, 5.f, false);
  EXPECT_FLOAT_EQ(progress_->progressBar->MaxValue(), 5.f);
  EXPECT_FLOAT_EQ(progress_->progressBar->Value(), 2.f);
  EXPECT_EQ(progress_->stageText->Text(), "2/5");
  engine_.RunFor(0.2);
  EXPECT_GT(Y(), -2300.f);
  EXPECT_LT(Y(), -1330.f);
  engine_.RunFor(0.25);
  EXPECT_FLOAT_EQ(Y(), -1330.f);

  // A hide while showing stops the slide and closes at once.
  progress_->Show(3.f, 5.f, false);
  progress_->Hide(true);
  EXPECT_FLOAT_EQ(Y(), -2300.f);
  engine_.RunFor(0.5);
  EXPECT_FLOAT_EQ(Y(), -2300.f);
  progress_->Show(4.f, 5.f, true);
  EXPECT_FLOAT_EQ(Y(), -1330.f);
}

TEST(MatchProgressStagesTest, TheStageAboutToBePlayedCompletesTheTourWhenItIsTheLast) {
  struct Case {
    int current;
    int total;
    bool completes;
  };
  const Case cases[] = {{0, 5, false}, {3, 5, false}, {4, 5, true}, {5, 5, true}, {0, 1, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(P_MatchProgress::CheckTourCompleted(c.current, c.total), c.completes)
        << c.current << "/" << c.total;
  }
}

}  // namespace
}  // namespace zq
