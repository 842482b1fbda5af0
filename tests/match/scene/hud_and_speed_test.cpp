// The score board's texts, the duel's compared pairs and bar, the ball's shadow, the camera's
// end-of-time move and the speed button's cycle and arrows.
#include <gtest/gtest.h>

#include <optional>

#include "match/scene/match_manager.h"
#include "match/scene/p_gameplay_ball.h"
#include "match/scene/p_match_score.h"
#include "match/scene/p_match_stats.h"
#include "match/scene/p_speed_up_button.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"

namespace zq {
namespace {

// The labels are set on the component's fields by hand before Setup, because Setup already writes
// the clock and both names into them.
TEST(MatchScoreTest, ShowsTheClockTheScoreAndShortenedNames) {
  engine::TestEngine engine;
  engine::RectTransform* root = engine::CreateUiObject("Score");
  auto* score = root->GetGameObject().AddComponent<P_MatchScore>();
  auto label = [root](const char* name) {
    return engine::CreateUiObject(name, &root->GetGameObject())
        ->GetGameObject()
        .AddComponent<engine::Label>();
  };
  score->_timer = label("Timer");
  score->_score = label("ScoreText");
  score->_playerNameText = label("Player");
  score->_opponentNameText = label("Opponent");
  // Nine characters are shown whole. Ten are cut to the first eight plus three dots, so
  // "TenCharsXY" reads "TenChars...", while the match status keeps the full name.
  score->Setup("Ninechars", "TenCharsXY");
  EXPECT_EQ(score->_timer->Text(), "00:00");
  EXPECT_EQ(score->_playerNameText->Text(), "Ninechars");
  EXPECT_EQ(score->_opponentNameText->Text(), "TenChars...");
  EXPECT_EQ(score->GetMatchStatus().OpponentName, "TenCharsXY");
  struct Case {
    float advance;
    const char* text;
  };
  // The advances add up on one clock: 59.5 s, then 2700, 5400 and 5401.5. Fractions are cut, not
  // rounded, so 59.5 reads "00:59", and the clock runs on past ninety minutes.
  for (const Case& c :
       {Case{59.5f, "00:59"}, Case{2640.5f, "45:00"}, Case{2700, "90:00"}, Case{1.5f, "90:01"}}) {
    score->UpdateMatchTime(c.advance);
    EXPECT_EQ(score->_timer->Text(), c.text);
  }
  score->RegisterScore(EPlayerType::PLAYER);
  score->RegisterScore(EPlayerType::PLAYER);
  score->RegisterScore(EPlayerType::OPPONENT);
  EXPECT_EQ(score->_score->Text(), "2 - 1");
}

TEST(MatchStatsTest, ComparesTheSimulationsPairsAndHalvesTheBarForTwoZeros) {
  using A = EFieldAreas;
  using S = EStatType;
  struct Case {
    EPlayerType owner;
    A area;
    TeamPossessionInfo player, opponent;
  };
  // The area is named from the owner's side and mirrored for the other one: DEFENSE faces ATTACK,
  // and MIDFIELD faces itself. The owner compares PASS, or ATTACK once in the attack area, and the
  // side without the ball compares DEFENSE in each row.
  const Case cases[] = {
      {EPlayerType::PLAYER, A::DEFENSE, {A::DEFENSE, S::PASS}, {A::ATTACK, S::DEFENSE}},
      {EPlayerType::PLAYER, A::MIDFIELD, {A::MIDFIELD, S::PASS}, {A::MIDFIELD, S::DEFENSE}},
      {EPlayerType::PLAYER, A::ATTACK, {A::ATTACK, S::ATTACK}, {A::DEFENSE, S::DEFENSE}},
      {EPlayerType::OPPONENT, A::DEFENSE, {A::ATTACK, S::DEFENSE}, {A::DEFENSE, S::PASS}},
      {EPlayerType::OPPONENT, A::MIDFIELD, {A::MIDFIELD, S::DEFENSE}, {A::MIDFIELD, S::PASS}},
      {EPlayerType::OPPONENT, A::ATTACK, {A::DEFENSE, S::DEFENSE}, {A::ATTACK, S::ATTACK}},
  };
  for (const Case& c : cases) {
    const BallPossessionInfo info = P_MatchStats::GetBallPossessionInfo(c.owner, c.area);
    EXPECT_EQ(info.PlayerInfo, c.player);
    EXPECT_EQ(info.OpponentInfo, c.opponent);
  }
  // The cast makes an area that no row above uses; the lookup must throw for it rather than return
  // some pair.
  EXPECT_THROW(P_MatchStats::GetBallPossessionInfo(EPlayerType::PLAYER, static_cast<A>(3)),
               std::out_of_range);
  // Two zeros would give 0 / 0, so they need a case of their own. Otherwise the share is the first
  // value over the sum: 30 / (30 + 10) = 0.75.
  EXPECT_FLOAT_EQ(P_MatchStats::BarShare(0, 0), 0.5f);
  EXPECT_FLOAT_EQ(P_MatchStats::BarShare(30, 30), 0.5f);
  EXPECT_FLOAT_EQ(P_MatchStats::BarShare(30, 10), 0.75f);
}

TEST(GameplayBallTest, TheShadowIsSmallUpToScaleTwoAndGrowsToItsTopAtTheHighestPoint) {
  engine::TestEngine engine;
  engine::RectTransform* field = engine::CreateUiObject("Field");
  engine::RectTransform* rect = engine::CreateUiObject("Ball", &field->GetGameObject());
  engine::RectTransform* shadow = engine::CreateUiObject("Shadow", &field->GetGameObject());
  engine::RectTransform* light = engine::CreateUiObject("Light", &field->GetGameObject());
  // The light hangs straight above the ball's start, so the shadow moves down, away from it, as
  // the ball rises.
  light->SetAnchoredPosition({0, 1000});
  auto* ball = rect->GetGameObject().AddComponent<P_GameplayBall>();
  ball->shadowTransform = shadow;
  ball->lightTransform = light;
  FGRandom random(1);
  ball->Setup({0, 0}, &random);
  struct Case {
    float scale, shadowScale, shadowY;
  };
  // The shadow drops 100 for each whole step of scale above 1: 2.5 gives -150. Its own size stays
  // at 0.8 up to scale 2 and then climbs evenly to 1.2 at scale 3, which puts 2.5 halfway, at 1.0.
  for (const Case& c :
       {Case{1, 0.8f, 0}, Case{2, 0.8f, -100}, Case{2.5f, 1.0f, -150}, Case{3, 1.2f, -200}}) {
    ball->OnScaleUpdated(c.scale);
    EXPECT_NEAR(shadow->LocalScale().x, c.shadowScale, 1e-5f) << c.scale;
    EXPECT_NEAR(shadow->AnchoredPosition().y, c.shadowY, 1e-3f) << c.scale;
  }
  // An instant move takes no draw, a flight two (curve, then spin), a flight without curves one.
  ball->GotoPosition({10, 10}, {}, true);
  // The counts are running totals on one generator: 0, then 0 + 2 = 2, then 2 + 1 = 3. An extra
  // draw anywhere would shift every later number taken from the same seed.
  EXPECT_EQ(random.DrawCount(), 0u);
  ball->GotoPosition({20, 20}, {BallMovementCurves{}, BallMovementCurves{}}, false);
  EXPECT_EQ(random.DrawCount(), 2u);
  ball->GotoPosition({30, 30}, {}, false);
  EXPECT_EQ(random.DrawCount(), 3u);
}

// Builds a speed button with three arrow images and records each speed it raises in changes_, so a
// test can check both the state and the notifications.
class SpeedButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = engine::CreateUiObject("Speed");
    root_->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    root_->SetSizeDelta({100, 60});
    for (int i = 0; i < 3; ++i) {
      engine::RectTransform* arrow =
          engine::CreateUiObject("Arrow" + std::to_string(i), &root_->GetGameObject());
      // Anchored to the left edge, so an arrow's x is measured from there and not from the middle
      // of the container.
      arrow->SetAnchors({0, 0.5f}, {0, 0.5f});
      arrow->SetSizeDelta({20, 20});
      images_.push_back(arrow->GetGameObject().AddComponent<engine::Image>());
    }
    button_ = root_->GetGameObject().AddComponent<P_SpeedUpButton>();
    for (auto* image : images_) button_->ffImages.emplace_back(image);
    button_->OnSpeedChange.Add([this](EGameSpeed s) { changes_.push_back(s); });
  }
  // The query is static and outlives the fixture; clearing it keeps one test's answer out of the
  // next.
  void TearDown() override { P_SpeedUpButton::SetUnlockedSpeedQuery(nullptr); }

  // Answers at once, inside the call, so the tests can read the button right after Setup. An empty
  // optional takes the failure path. The value is captured by copy because the query runs after
  // this method has returned.
  void Unlocked(std::optional<EGameSpeed> unlocked) {
    P_SpeedUpButton::SetUnlockedSpeedQuery([unlocked](auto ok, auto fail) {
      if (unlocked) {
        ok(*unlocked);
      } else {
        fail(ZqError(ZqErrorCode::Unknown, "no unlocks"));
      }
    });
  }

  engine::TestEngine engine_;
  engine::RectTransform* root_ = nullptr;
  std::vector<engine::Image*> images_;
  P_SpeedUpButton* button_ = nullptr;
  std::vector<EGameSpeed> changes_;
};

TEST_F(SpeedButtonTest, CyclesThroughTheUnlockedSpeeds) {
  using G = EGameSpeed;
  struct Case {
    G unlocked;
    std::vector<G> cycle;
  };
  // Each click goes one speed up and wraps to NORMAL after the fastest unlocked one. With only
  // NORMAL unlocked a click stays there, yet still raises a change.
  for (const Case& c :
       {Case{G::NORMAL, {G::NORMAL, G::NORMAL}}, Case{G::DOUBLE, {G::DOUBLE, G::NORMAL, G::DOUBLE}},
        Case{G::QUAD, {G::DOUBLE, G::QUAD, G::NORMAL, G::DOUBLE}}}) {
    SCOPED_TRACE(static_cast<int>(c.unlocked));
    Unlocked(c.unlocked);
    // One button serves all cases. Cleared before Setup, the list also proves that Setup to NORMAL
    // raises nothing, since it must equal the clicks alone.
    changes_.clear();
    button_->Setup(G::NORMAL);
    EXPECT_EQ(button_->CanBeInteractable(), c.unlocked > G::NORMAL);
    for (G expected : c.cycle) {
      button_->OnButtonClicked();
      EXPECT_EQ(button_->currentGameSpeed, expected);
    }
    EXPECT_EQ(changes_, c.cycle);  // no claim service: the change is raised at once
  }
}

TEST_F(SpeedButtonTest, AStoredSpeedAboveTheUnlockedOneIsLoweredOnceAndAFailedQueryLeavesNormal) {
  Unlocked(EGameSpeed::DOUBLE);
  // QUAD is above the unlocked DOUBLE, so Setup lowers it and raises that one change.
  button_->Setup(EGameSpeed::QUAD);
  EXPECT_EQ(button_->currentGameSpeed, EGameSpeed::DOUBLE);
  EXPECT_EQ(changes_, std::vector<EGameSpeed>{EGameSpeed::DOUBLE});
  // Two arrows centred: container 100, image 20, spacing 2.
  EXPECT_TRUE(images_[0]->GetGameObject().ActiveSelf());
  EXPECT_TRUE(images_[1]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(images_[2]->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(
      images_[0]->GetGameObject().GetComponent<engine::RectTransform>()->AnchoredPosition().x, 28);
  // The second arrow stands one width and one gap further on: 28 + 20 + 2 = 50.
  EXPECT_FLOAT_EQ(
      images_[1]->GetGameObject().GetComponent<engine::RectTransform>()->AnchoredPosition().x, 50);

  changes_.clear();
  Unlocked(std::nullopt);
  // Resets what the first half left behind, so its DOUBLE cannot pass for the outcome of the
  // failed query.
  button_->fastestUnlockedSpeed = EGameSpeed::PAUSED;
  button_->Setup(EGameSpeed::QUAD);
  EXPECT_EQ(button_->currentGameSpeed, EGameSpeed::NORMAL);
  EXPECT_FALSE(button_->CanBeInteractable());
  // Falling back to NORMAL after a failure is silent, unlike the lowering to DOUBLE above.
  EXPECT_TRUE(changes_.empty());
}

// The names are not ratios: DOUBLE runs at 4/3 of NORMAL and QUAD at 5/3.
TEST(MatchManagerScalesTest, SpeedScalesAreThreeFourAndFive) {
  EXPECT_EQ(MatchManager::SpeedScale(EGameSpeed::PAUSED), 0);
  EXPECT_EQ(MatchManager::SpeedScale(EGameSpeed::NORMAL), 3);
  EXPECT_EQ(MatchManager::SpeedScale(EGameSpeed::DOUBLE), 4);
  EXPECT_EQ(MatchManager::SpeedScale(EGameSpeed::QUAD), 5);
}

}  // namespace
}  // namespace zq
