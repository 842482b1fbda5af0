// The progress bars: the slider bar's captions per view, its extra segment, and the
// two-segment bar's animations, callbacks and instant targets on the fake clock.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scrollbar.h"
#include "platform/engine/ui/slider.h"
#include "ui/manager/general_utils.h"
#include "ui/progress/av_progress_bar.h"
#include "ui/progress/p_progress_bar.h"
#include "ui/progress/p_progressbar_with_extra.h"

namespace zq {
namespace {

// Builds bars by hand and reads back their captions and anchors. MakeBar serves the slider bar:
// the presenter takes the numbers, and the view type V decides how the caption words them.
// BarWithExtraTest, derived from this fixture, sets up the two-segment bar, whose animations move
// only while a test runs the fake clock. There a counter in the completion callback tells a
// finished animation from a dropped one.
class ProgressBarsTest : public ::testing::Test {
 public:
  // A bar object with a slider, a caption and the view V, driven by a presenter.
  template <class V>
  P_ProgressBar* MakeBar() {
    engine::RectTransform* root = engine::CreateUiObject("Bar");
    engine::GameObject& go = root->GetGameObject();
    auto* view = go.AddComponent<V>();
    view->progressBar = go.AddComponent<engine::Slider>();
    view->progressText =
        engine::CreateUiObject("Caption", &go)->GetGameObject().AddComponent<engine::Label>();
    // The presenter goes on last, when the view already has its slider and caption.
    return go.AddComponent<P_ProgressBar>();
  }
  static std::string Caption(P_ProgressBar* bar) { return bar->View()->progressText->Text(); }

  engine::TestEngine engine_;
};

TEST_F(ProgressBarsTest, EachViewWritesItsCaption) {
  P_ProgressBar* counts = MakeBar<V_ProgressBar>();
  counts->SetMinMax(0, 10);
  // The caption rounds to whole numbers, 3.4 to 3 and 6.6 to 7 below, while the slider keeps the
  // exact value.
  counts->SetProgress(3.4f);
  EXPECT_EQ(Caption(counts), "3 / 10");
  EXPECT_FLOAT_EQ(counts->View()->progressBar->Value(), 3.4f);
  // A text of its own stays until the next rewrite.
  counts->SetText("Loading");
  EXPECT_EQ(Caption(counts), "Loading");
  counts->SetProgress(6.6f);
  EXPECT_EQ(Caption(counts), "7 / 10");

  P_ProgressBar* stages = MakeBar<V_ProgressBarTourStage>();
  stages->SetMinMax(0, 4);  // five stages
  stages->SetProgress(2);
  // The maximum given is the last stage's index, 4, so the view adds one for both the caption and
  // the slider's own maximum. The progress is shown as given.
  EXPECT_EQ(Caption(stages), "2 / 5");
  EXPECT_FLOAT_EQ(stages->View()->progressBar->MaxValue(), 5.f);

  P_ProgressBar* countdown = MakeBar<V_ProgressBarTimeCountdown>();
  countdown->SetMinMax(0, 400000);
  // 3725 = 1 * 3600 + 2 * 60 + 5.
  countdown->SetProgress(3725);
  // The value just given, not the bar's previous one.
  EXPECT_EQ(Caption(countdown), "01:02:05");
  countdown->SetProgress(59.9f);
  EXPECT_EQ(Caption(countdown), "00:00:59");

  P_ProgressBar* bytes = MakeBar<V_ProgressBarBytes>();
  bytes->SetMinMax(0, 12.f * 1024 * 1024);
  bytes->SetProgress(1536.f * 1024);
  EXPECT_EQ(Caption(bytes), GeneralUtils::BytesToReadableString(int64_t{1536 * 1024}) + " / " +
                                GeneralUtils::BytesToReadableString(int64_t{12 * 1024 * 1024}));
  // 1536 KB is 1.5 MB. The check above only ties the caption to GeneralUtils; this one fixes the
  // text itself.
  EXPECT_EQ(Caption(bytes), "1.50MB / 12.00MB");
}

TEST_F(ProgressBarsTest, TheCountdownFormatsHoursMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Fractions are dropped, hours run on past 24 (360000 / 3600 = 100) and negative times show as
  // zero. The 1e30 row stops at 10^15 seconds: 277777777777 hours, 46 minutes and 40 seconds add
  // up to exactly that.
  const Case cases[] = {{0.f, "00:00:00"},
                        {59.9f, "00:00:59"},
                        {60.f, "00:01:00"},
                        {3725.f, "01:02:05"},
                        {360000.f, "100:00:00"},
                        {-5.f, "00:00:00"},
                        {1e30f, "277777777777:46:40"}};
  for (const Case& c : cases) {
    EXPECT_EQ(V_ProgressBarTimeCountdown::FormatCountdown(c.seconds), c.text) << c.seconds;
  }
}

TEST_F(ProgressBarsTest, TheExtraSegmentSitsRightAfterTheFill) {
  P_ProgressBar* bar = MakeBar<V_ProgressBar>();
  engine::GameObject& go = bar->GetGameObject();
  auto* extra = go.AddComponent<engine::Scrollbar>();
  auto* handle = engine::CreateUiObject("Handle", &go);
  extra->SetHandleRect(handle);
  bar->View()->extraBar = extra;
  bar->SetMinMax(0, 10);
  struct Case {
    float progress;
    float extra;
  };
  // Progress is in the bar's own units, 0 to 10, but the extra is a fraction of the whole bar.
  // Progress 2 with extra 0.3 must therefore cover 0.2 to 0.5.
  const Case cases[] = {{2.f, 0.3f}, {5.f, 0.2f}, {7.f, 0.25f}, {0.f, 0.5f}};
  for (const Case& c : cases) {
    bar->SetProgress(c.progress);
    bar->SetExtra(c.extra);
    const float fillEnd = c.progress / 10.f;
    EXPECT_NEAR(handle->AnchorMin().x, fillEnd, 1e-3) << c.progress << " + " << c.extra;
    EXPECT_NEAR(handle->AnchorMax().x, fillEnd + c.extra, 1e-3) << c.progress << " + " << c.extra;
  }
  // Without an extra bar nothing happens.
  P_ProgressBar* plain = MakeBar<V_ProgressBar>();
  // This view's extraBar was never set, so the call must return without touching it.
  plain->SetExtra(0.5f);
}

class BarWithExtraTest : public ProgressBarsTest {
 public:
  void SetUp() override {
    engine::RectTransform* root = engine::CreateUiObject("Bar");
    fill_ = engine::CreateUiObject("Fill", &root->GetGameObject());
    extraFill_ = engine::CreateUiObject("Extra", &root->GetGameObject());
    bar_ = root->GetGameObject().AddComponent<P_ProgressbarWithExtra>();
    bar_->fill = fill_;
    bar_->extraFill = extraFill_;
    // Called by hand once both segments are assigned, because the component was added before it
    // had them.
    bar_->Reset();
  }

  engine::RectTransform* fill_ = nullptr;
  engine::RectTransform* extraFill_ = nullptr;
  P_ProgressbarWithExtra* bar_ = nullptr;
};

TEST_F(BarWithExtraTest, HalfABarTakesHalfTheTimeAndCallsBackOnce) {
  int done = 0;
  bar_->SetValuePercent(0.5f, false, [&done] { ++done; });
  EXPECT_EQ(done, 0);
  // The whole bar takes two seconds, so a move from 0 to 0.5 takes one. At 0.9 seconds the fill is
  // still on its way; at 1.1 it has arrived and called back.
  engine_.RunFor(0.9);
  EXPECT_EQ(done, 0);
  EXPECT_GT(fill_->AnchorMax().x, 0.f);
  EXPECT_LT(fill_->AnchorMax().x, 0.5f);
  engine_.RunFor(0.2);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(fill_->AnchorMax().x, 0.5f);
  // Time goes on after the end to show that the callback does not fire again.
  engine_.RunFor(2.0);
  EXPECT_EQ(done, 1);

  // The extra segment always takes the whole time, and starts where the fill ends.
  int extraDone = 0;
  bar_->SetExtraValuePercent(0.1f, false, [&extraDone] { ++extraDone; });
  // A tenth of the bar still needs the full two seconds: not done after 1.9, done after 2.1. It
  // then covers 0.5 to 0.5 + 0.1.
  engine_.RunFor(1.9);
  EXPECT_EQ(extraDone, 0);
  engine_.RunFor(0.2);
  EXPECT_EQ(extraDone, 1);
  EXPECT_FLOAT_EQ(extraFill_->AnchorMin().x, 0.5f);
  EXPECT_NEAR(extraFill_->AnchorMax().x, 0.6f, 1e-5);
}

TEST_F(BarWithExtraTest, TinyOrInstantTargetsApplyAtOnceAndZeroHidesTheFill) {
  struct Case {
    float target;
    bool instant;
    bool shown;
  };
  // The rows share one bar, so each starts where the last one ended. Going from 0.005 back to 0 is
  // again a tiny step, the 0.8 row must switch the hidden fill on again, and 1.5 is cut to a full
  // bar.
  const Case cases[] = {{0.005f, false, true},
                        {0.f, false, false},
                        {0.8f, true, true},
                        {0.f, true, false},
                        {1.5f, true, true}};
  for (const Case& c : cases) {
    int done = 0;
    bar_->SetValuePercent(c.target, c.instant, [&done] { ++done; });
    // The clock has not moved, so the callback must have run inside the call itself.
    EXPECT_EQ(done, 1) << c.target;
    EXPECT_EQ(fill_->GetGameObject().ActiveSelf(), c.shown) << c.target;
    EXPECT_LE(fill_->AnchorMax().x, 1.f);
  }
}

TEST_F(BarWithExtraTest, ANewRequestDropsTheRunningOneAndForceJumpsToTheTargets) {
  int first = 0;
  int second = 0;
  bar_->SetValuePercent(1.f, false, [&first] { ++first; });
  engine_.RunFor(0.5);
  // Replaces the first animation a quarter of the way through its time. The first callback is
  // discarded, not run early, so callers can't count on it when they send a new target.
  bar_->SetValuePercent(0.6f, false, [&second] { ++second; });
  engine_.RunFor(3.0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FLOAT_EQ(fill_->AnchorMax().x, 0.6f);

  int dropped = 0;
  bar_->SetValuePercent(0.9f, false, [&dropped] { ++dropped; });
  bar_->SetExtraValuePercent(0.05f, false, [&dropped] { ++dropped; });
  bar_->ForceFinalValues();
  EXPECT_FLOAT_EQ(fill_->AnchorMax().x, 0.9f);
  // The extra segment is placed from the fill's target, not from where the fill had got to: 0.9 +
  // 0.05.
  EXPECT_NEAR(extraFill_->AnchorMax().x, 0.95f, 1e-5);
  engine_.RunFor(3.0);
  // Forcing the values drops both callbacks, and the unchanged fill below shows that no animation
  // is left running.
  EXPECT_EQ(dropped, 0);
  EXPECT_FLOAT_EQ(fill_->AnchorMax().x, 0.9f);

  // Destroyed under a running animation: nothing is touched afterwards.
  bar_->SetValuePercent(0.2f, false, [&dropped] { ++dropped; });
  // From here on the fixture's pointers into the bar must not be read; the counter is the only
  // thing left to check.
  engine::Destroy(&bar_->GetGameObject());
  engine_.RunFor(3.0);
  EXPECT_EQ(dropped, 0);
}

}  // namespace
}  // namespace zq
