// The boxed gacha's card animation on the fake clock with a seeded generator: the fan's targets,
// the move-out stagger, one report per phase, and a skip in each phase that leaves every card
// face down at rest with the after-shuffle step run once and nothing moving later.
#include "screens/gacha/boxed_gacha_shuffle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/gacha/p_boxed_gacha_card_container.h"

namespace zq {
namespace {

using EPhase = BoxedGachaShuffle::EPhase;

// Fixture around one shuffle on the fake clock. MakeShuffle builds a set of card slots and hands
// them to shuffle_ with callbacks that only count, and the tests then run engine_ and read
// Phase(), the counters and the cards in refs_. A card's slot number is also its index in refs_,
// which the stagger and fan checks rely on.
class BoxedGachaShuffleTest : public ::testing::Test {
 protected:
  // A card slot as the panel's template has it: the slot, its face and its back.
  P_BoxedGachaCardContainer* MakeCard(int32_t slot) {
    engine::GameObject* go = engine_.CreateGameObject("Card" + std::to_string(slot));
    go->SetParent(cards_);
    auto* rect = go->AddComponent<engine::RectTransform>();
    // Three slots to a row, 180 apart, with rows 300 lower: slot 4 is column 1 of row 1 and rests
    // at (180, -300).
    rect->SetAnchoredPosition(
        {180.f * static_cast<float>(slot % 3), -300.f * static_cast<float>(slot / 3)});
    engine::GameObject* face = engine_.CreateGameObject("Face");
    face->SetParent(go);
    engine::GameObject* back = engine_.CreateGameObject("Back");
    back->SetParent(go);
    auto* card = go->AddComponent<P_BoxedGachaCardContainer>();
    card->cardContainerTransform = face->AddComponent<engine::RectTransform>();
    card->cardContainerCanvas = face->AddComponent<engine::CanvasGroup>();
    card->cardBackgroundTransform = back->AddComponent<engine::RectTransform>();
    card->cardBackgroundCanvas = back->AddComponent<engine::CanvasGroup>();
    card->Setup(nullptr, slot, [this](int32_t s) { picked_.push_back(s); });
    card->SetInitialState();
    return card;
  }
  // May be called more than once in a test. cards_ and refs_ are then replaced, but the counters
  // keep their values and the former objects stay in the engine unless the test destroys them.
  void MakeShuffle(int count) {
    cards_ = engine_.CreateGameObject("Cards");
    std::vector<engine::Ref<P_BoxedGachaCardContainer>> refs;
    for (int i = 0; i < count; ++i) refs.emplace_back(MakeCard(i));
    shuffle_.Setup(refs, params_,
                   {.onPoppedIn = [this] { ++poppedIn_; },
                    .onStarted = [this] { ++started_; },
                    .onSkipped = [this] { ++skipped_; },
                    .onShuffleOver = [this] { ++over_; }},
                   20261227u);
    // Moved only after Setup has read the list, so the shuffle and the tests work on the same
    // cards.
    refs_ = std::move(refs);
  }
  // Compares for the exact phase, so asking for one that has already gone by runs out the time and
  // returns false. The limit is fake seconds, which lets a phase that is not reached fail the
  // caller's assertion instead of looping.
  bool RunTo(EPhase phase, double seconds = 10.0) {
    return engine_.RunUntil([&] { return shuffle_.Phase() == phase; }, seconds);
  }

  // Declared first and so destroyed last: the shuffle and the card references go while the engine
  // still exists.
  engine::TestEngine engine_;
  engine::GameObject* cards_ = nullptr;
  BoxedGachaAnimationParams params_;
  BoxedGachaShuffle shuffle_;
  std::vector<engine::Ref<P_BoxedGachaCardContainer>> refs_;
  std::vector<int32_t> picked_;
  int poppedIn_ = 0, started_ = 0, skipped_ = 0, over_ = 0;
};

TEST_F(BoxedGachaShuffleTest, TheFanTargetsLieInTheirAnglesAndDistancesAroundTheCentre) {
  MakeShuffle(2);
  struct Case {
    int32_t index;
    float minAngle, maxAngle;
  };
  // The index turns the fan by 40 degrees with 25 to either side: card 0 covers -25 to 25, card 1
  // covers 40 - 25 = 15 to 40 + 25 = 65.
  for (const Case c : {Case{0, -25.f, 25.f}, Case{1, 15.f, 65.f}}) {
    for (int draw = 0; draw < 300; ++draw) {
      // Card and draw in one number: 1007 is draw 7 of card 1.
      SCOPED_TRACE(c.index * 1000 + draw);
      // Another MoveOut takes a new draw. The clock is not run in between, so the target and
      // duration are read as drawn, without any movement.
      refs_[c.index]->MoveOut(0.f, c.index);
      const engine::Vector2 t = refs_[c.index]->LastMoveOutTarget();
      const float dx = t.x - P_BoxedGachaCardContainer::kCentreX;
      const float dy = t.y - P_BoxedGachaCardContainer::kCentreY;
      const float distance = std::sqrt(dx * dx + dy * dy);
      const float angle = std::atan2(dy, dx) * 180.f / std::numbers::pi_v<float>;
      // The hundredth allows for float rounding, since the distance is worked back from a target
      // that already had the centre added to it.
      EXPECT_GE(distance, 300.f - 0.01f);
      EXPECT_LE(distance, 400.f + 0.01f);
      EXPECT_GE(angle, c.minAngle - 0.01f);
      EXPECT_LE(angle, c.maxAngle + 0.01f);
      const float duration = refs_[c.index]->LastMoveOutDuration();
      EXPECT_GE(duration, params_.moveOutTime);
      EXPECT_LE(duration, params_.moveOutTime + params_.moveOutRandomTime);
    }
  }
  // The extremes of the draws.
  const engine::Vector2 far = P_BoxedGachaCardContainer::FanTarget(1, 100.f, 25.f);
  // A draw of 100 gives distance 300 + 100 = 400 and one of 25 gives angle 40 + 25 = 65 degrees,
  // so the target is about (745.05, -311.48). The literals 576 and -674 also pin the centre, which
  // the loop above takes from the constants.
  EXPECT_NEAR(far.x, 576.f + 400.f * std::cos(65.f * std::numbers::pi_v<float> / 180.f), 0.01f);
  EXPECT_NEAR(far.y, -674.f + 400.f * std::sin(65.f * std::numbers::pi_v<float> / 180.f), 0.01f);
}

TEST_F(BoxedGachaShuffleTest, TheSameSeedPlaysTheSameFan) {
  auto fan = [this](uint32_t seed) {
    MakeShuffle(3);
    // Set up a second time to replace MakeShuffle's fixed seed with the one under test. Fresh
    // cards for each run keep earlier moves out of the comparison.
    shuffle_.Setup(refs_, params_, {}, seed);
    std::vector<float> drawn;
    for (auto& card : refs_) {
      // The cards draw in slot order, and that order is part of what the seed must reproduce.
      card->MoveOut(0.f, card->slotPosition());
      drawn.push_back(card->LastMoveOutTarget().x);
      drawn.push_back(card->LastMoveOutTarget().y);
      drawn.push_back(card->LastMoveOutDuration());
    }
    shuffle_.Reset();
    return drawn;
  };
  const std::vector<float> first = fan(7);
  EXPECT_EQ(fan(7), first);
  // One differing value among the nine (x, y and duration of three cards) is enough.
  EXPECT_NE(fan(8), first);
}

TEST_F(BoxedGachaShuffleTest, AWholeRunReportsEachPhaseOnceAndEndsAtRestWithoutCallbacks) {
  MakeShuffle(6);
  // Read before anything moves, as the final positions are compared with these.
  const std::vector<engine::Vector2> resting = shuffle_.RestingPositions();
  shuffle_.PopIn();
  for (auto& card : refs_) EXPECT_NEAR(card->Scale(), params_.initialPopInScale, 1e-4f);
  engine_.RunFor(0.4);
  EXPECT_EQ(poppedIn_, 0);  // the fixed delay before the pop-in
  ASSERT_TRUE(RunTo(EPhase::WaitingForStart, 3.0));
  EXPECT_EQ(poppedIn_, 1);
  for (auto& card : refs_) {
    EXPECT_FLOAT_EQ(card->Scale(), 1.f);
    EXPECT_FALSE(card->HasStepCallback());
    EXPECT_FALSE(card->ButtonEnabled());
  }
  shuffle_.Start();
  // Checked without running the clock: Start reports before it returns.
  EXPECT_EQ(started_, 1);
  ASSERT_TRUE(RunTo(EPhase::MovingOut));
  // The move out is staggered by slot: 0, 0.1, ... 0.5 s.
  for (size_t i = 0; i < refs_.size(); ++i) {
    EXPECT_FLOAT_EQ(refs_[i]->LastMoveOutDelay(), 0.1f * static_cast<float>(i)) << i;
    EXPECT_TRUE(refs_[i]->HasStepCallback());
  }
  ASSERT_TRUE(RunTo(EPhase::MovingBack));
  // Together at the centre (the last card's Y may lack its final frame: its X reports first).
  for (auto& card : refs_) {
    EXPECT_NEAR(card->GetCurrentPosition().x, P_BoxedGachaCardContainer::kCentreX, 1.f);
    EXPECT_NEAR(card->GetCurrentPosition().y, P_BoxedGachaCardContainer::kCentreY, 1.f);
  }
  ASSERT_TRUE(RunTo(EPhase::Over));
  // One more second past the end, so that a late tween or a second report would show in the checks
  // below.
  engine_.RunFor(1.0);
  EXPECT_EQ(over_, 1);
  EXPECT_EQ(skipped_, 0);
  for (size_t i = 0; i < refs_.size(); ++i) {
    EXPECT_NEAR(refs_[i]->GetCurrentPosition().x, resting[i].x, 0.01f) << i;
    EXPECT_NEAR(refs_[i]->GetCurrentPosition().y, resting[i].y, 0.01f) << i;
    // The run ends at the move-back scale, not at the 1 the cards had after the pop-in.
    EXPECT_FLOAT_EQ(refs_[i]->Scale(), params_.moveBackScale);
    EXPECT_FLOAT_EQ(refs_[i]->BackAlpha(), 1.f);
    EXPECT_FALSE(refs_[i]->HasStepCallback());
    EXPECT_FALSE(refs_[i]->IsMoving());
  }
}

TEST_F(BoxedGachaShuffleTest, ASkipInAnyPhaseEndsFaceDownAtRestOnceAndNothingMovesLater) {
  struct Case {
    EPhase phase;
    double after;  // seconds into the phase
  };
  // An early and a late moment of the flip and of the move out, so that a skip meets cards still
  // waiting for their stagger as well as cards under way.
  for (const Case c :
       {Case{EPhase::Flipping, 0.05}, Case{EPhase::Flipping, 0.7}, Case{EPhase::MovingOut, 0.2},
        Case{EPhase::MovingOut, 1.2}, Case{EPhase::MovingBack, 0.1}}) {
    SCOPED_TRACE(static_cast<int>(c.phase) * 100 + static_cast<int>(c.after * 10));
    // MakeShuffle leaves the counters alone, so each case clears them itself.
    poppedIn_ = started_ = skipped_ = over_ = 0;
    MakeShuffle(6);
    shuffle_.PopIn();
    ASSERT_TRUE(RunTo(EPhase::WaitingForStart));
    shuffle_.Start();
    ASSERT_TRUE(RunTo(c.phase));
    engine_.RunFor(c.after);
    // Guards the case itself: if changed timings let the phase end sooner, the skip would be
    // testing another phase.
    ASSERT_EQ(shuffle_.Phase(), c.phase);
    const std::vector<engine::Vector2> resting = shuffle_.RestingPositions();
    shuffle_.Skip();
    EXPECT_EQ(skipped_, 1);
    EXPECT_EQ(over_, 1);
    EXPECT_EQ(shuffle_.Phase(), EPhase::Over);
    shuffle_.Skip();  // a second press after the end does nothing
    engine_.RunFor(3.0);
    EXPECT_EQ(over_, 1);
    EXPECT_EQ(skipped_, 1);
    for (size_t i = 0; i < refs_.size(); ++i) {
      P_BoxedGachaCardContainer& card = *refs_[i];
      // Exact to float precision, where the unskipped run allows 0.01: a skip has to put the cards
      // at rest, not merely near it.
      EXPECT_FLOAT_EQ(card.GetCurrentPosition().x, resting[i].x) << i;
      EXPECT_FLOAT_EQ(card.GetCurrentPosition().y, resting[i].y) << i;
      EXPECT_FLOAT_EQ(card.Scale(), params_.moveBackScale);
      EXPECT_FLOAT_EQ(card.Rotation(), 0.f);
      EXPECT_FLOAT_EQ(card.BackAlpha(), 1.f);
      EXPECT_FLOAT_EQ(card.FaceAlpha(), 0.f);
      EXPECT_EQ(card.GetUnit(), nullptr);
      EXPECT_FALSE(card.HasStepCallback());
      EXPECT_FALSE(card.IsMoving());
    }
    // The shuffle lets go of its cards before their objects are destroyed, and the engine takes a
    // step before the next case builds new ones.
    shuffle_.Reset();
    engine::Destroy(cards_);
    engine_.Step();
  }
}

TEST_F(BoxedGachaShuffleTest, AStartBeforeThePopInEndedAndASkipBeforeTheStartAreIgnored) {
  MakeShuffle(3);
  shuffle_.PopIn();
  // Both calls come while the cards are still popping in, and neither may change the phase or be
  // remembered for later.
  shuffle_.Start();
  shuffle_.Skip();
  EXPECT_EQ(shuffle_.Phase(), EPhase::PoppingIn);
  EXPECT_EQ(started_ + skipped_ + over_, 0);
  ASSERT_TRUE(RunTo(EPhase::WaitingForStart));
  EXPECT_EQ(poppedIn_, 1);
}

TEST_F(BoxedGachaShuffleTest, AFlipFaceUpShowsTheFaceAndReportsOnce) {
  MakeShuffle(1);
  int steps = 0;
  refs_[0]->RotateShowBackground(0.f);
  // Registered after the flip has begun, which is in time because the report comes when the flip
  // ends.
  refs_[0]->SetOnAnimationStepComplete([&] { ++steps; });
  engine_.RunFor(1.5);
  EXPECT_EQ(steps, 1);
  refs_[0]->RotateShowCard();
  engine_.RunFor(1.5);
  // The callback was not registered again, so it stays in place after its first report and counts
  // the second flip too.
  EXPECT_EQ(steps, 2);
  EXPECT_FLOAT_EQ(refs_[0]->FaceAlpha(), 1.f);
  EXPECT_FALSE(refs_[0]->IsMoving());
}

}  // namespace
}  // namespace zq
