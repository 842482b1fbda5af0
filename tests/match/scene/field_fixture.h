// FieldFixture: a match field built in code on the fake clock: both teams with their eight row
// rectangles, a token template, the ball, the score board, the duel and the camera, and a
// line-up of eleven (or the given) units per side, placed. Tests drive plays and halves on it
// and count the generator's draws.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "match/engine/lineup/line_up.h"
#include "match/scene/extended_match_generator.h"
#include "match/scene/match_scene_components.h"
#include "match/scene/match_simulation_play_data.h"
#include "match/scene/p_gameplay_ball.h"
#include "match/scene/p_gameplay_camera.h"
#include "match/scene/p_gameplay_unit.h"
#include "match/scene/p_match_score.h"
#include "match/scene/p_match_stats.h"
#include "match/scene/p_team_manager.h"
#include "match/scene/play_type_assets.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/rect_transform.h"
#include "tests/match/engine/test_helpers.h"

namespace zq::testing {

// 4-4-2 on the grid: keeper 0, defense 1-4, midfield 11-14, attack 21-22.
inline std::shared_ptr<LineUp> ElevenLineUp(const std::string& prefix,
                                            std::vector<int> slots = {0, 1, 2, 3, 4, 11, 12, 13, 14,
                                                                      21, 22}) {
  // The mask and the placed units come from the same slot list, so the formation has a position
  // for each unit whatever slots a test passes.
  auto formation = MakeFormation("442", Mask(slots));
  std::vector<std::pair<int, std::shared_ptr<Unit>>> placed;
  for (int slot : slots) {
    // The slot number decides the type: 0 is the keeper, 1 to 10 defenders, 11 to 20 midfielders,
    // higher ones forwards. Slot 12 with the prefix "p" becomes the midfielder "p12" with 30 + 12
    // = 42 as its first figure, so units of one side differ from each other.
    const EUnitType type = slot == 0    ? EUnitType::GOALKEEPER
                           : slot <= 10 ? EUnitType::DEFENDER
                           : slot <= 20 ? EUnitType::MIDFIELDER
                                        : EUnitType::FORWARD;
    placed.push_back(
        {slot, MakeUnit(prefix + std::to_string(slot), "1001", type, 30 + slot, 40, 50)});
  }
  return std::make_shared<LineUp>(0, formation, Slots(placed));
}

// SetUp builds the objects but leaves the teams empty. A test must call PlaceTeams before it uses
// data_, whose pointers are null or unset until then.
class FieldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterMatchSceneComponents();
    // The fixed seed makes each run take the same draws, so a test can rely on their count.
    random_ = std::make_shared<FGRandom>(20240601u);
    numbers_.MidfieldPosition = {0, 0};
    numbers_.FieldWidth = 480;
    numbers_.FieldHeight = 800;
    // Both goals and both small areas are centred on x = 0: -90 + 180 / 2 and -160 + 320 / 2 are
    // both 0. The two sides differ in the sign of y alone.
    numbers_.PlayerGoal = {-90, -800, 180, 40};
    numbers_.OpponentGoal = {-90, 800, 180, 40};
    numbers_.PlayerGoalSmallArea = {-160, -800, 320, 120};
    numbers_.OpponentGoalSmallArea = {-160, 800, 320, 120};
    root_ = engine::CreateUiObject("Field");
    root_->SetSizeDelta({1080, 1920});
    tokenTemplate_ = engine::CreateUiObject("GameplayUnit", &root_->GetGameObject());
    tokenTemplate_->SetSizeDelta({90, 90});
    tokenTemplate_->GetGameObject().AddComponent<P_GameplayUnit>();
    tokenTemplate_->GetGameObject().SetActive(false);
    P_GameplayUnit* tokenComponent = tokenTemplate_->GetGameObject().GetComponent<P_GameplayUnit>();
    // The engine's object tree owns the template component, so the shared pointer gets a deleter
    // that does nothing. With the default one, the last release would delete an object the tree
    // still holds.
    P_TeamManager::SetTemplateLoader([tokenComponent] {
      return std::shared_ptr<P_GameplayUnit>(tokenComponent, [](P_GameplayUnit*) {});
    });
    player_ = MakeTeam("PlayerTeam", EPlayerType::PLAYER);
    opponent_ = MakeTeam("OpponentTeam", EPlayerType::OPPONENT);
    engine::RectTransform* ball = engine::CreateUiObject("Ball", &root_->GetGameObject());
    ball->SetSizeDelta({40, 40});
    ball_ = ball->GetGameObject().AddComponent<P_GameplayBall>();
    score_ = engine::CreateUiObject("Score", &root_->GetGameObject())
                 ->GetGameObject()
                 .AddComponent<P_MatchScore>();
    stats_ = engine::CreateUiObject("Stats", &root_->GetGameObject())
                 ->GetGameObject()
                 .AddComponent<P_MatchStats>();
    camera_ = engine::CreateUiObject("Camera", &root_->GetGameObject())
                  ->GetGameObject()
                  .AddComponent<P_GameplayCamera>();
  }

  void TearDown() override {
    // The loader captured a pointer into this test's object tree, and the locator and the pool are
    // shared by the whole process. Clearing all three keeps one test's objects from reaching the
    // next.
    P_TeamManager::SetTemplateLoader(nullptr);
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
  }

  P_TeamManager* MakeTeam(const std::string& name, EPlayerType side) {
    engine::RectTransform* team = engine::CreateUiObject(name, &root_->GetGameObject());
    auto* manager = team->GetGameObject().AddComponent<P_TeamManager>();
    manager->playerType = side;
    manager->unitContainer = team;
    // Rows from the own goal (keeper) to the attack; the opponent's mirrored.
    const float sign = side == EPlayerType::PLAYER ? 1.f : -1.f;
    // One y for each row. The sign puts the player's keeper row at 520 and the opponent's at -520.
    // If kRowCount grew without new values here, the extra rows would be filled with 0 and land on
    // the middle line.
    const float y[P_TeamManager::kRowCount] = {520, 300, 300, 0, -300, -300, -520, -700};
    for (int r = 0; r < P_TeamManager::kRowCount; ++r) {
      engine::RectTransform* row =
          engine::CreateUiObject(name + "Row" + std::to_string(r), &team->GetGameObject());
      row->SetSizeDelta({960, 180});
      row->SetAnchoredPosition({0, sign * y[r]});
      manager->areas.emplace_back(row);
    }
    engine::RectTransform* out = engine::CreateUiObject(name + "Out", &team->GetGameObject());
    // Well to the side of the rows, whose half width is 480, so a unit standing here can be told
    // from one on the field.
    out->SetAnchoredPosition({-700, 0});
    manager->outOfFieldPositionReference = out;
    return manager;
  }

  // The line-ups are kept in members so they live as long as the test. The set-ups share one
  // generator, so their order decides which draws each can take; swapping two of them may change
  // both placements.
  void PlaceTeams(std::shared_ptr<LineUp> player, std::shared_ptr<LineUp> opponent) {
    playerLineUp_ = std::move(player);
    opponentLineUp_ = std::move(opponent);
    player_->Setup(playerLineUp_, random_.get(), &numbers_);
    opponent_->Setup(opponentLineUp_, random_.get(), &numbers_);
    ball_->Setup(numbers_.MidfieldPosition, random_.get());
    stats_->Setup(playerLineUp_, opponentLineUp_, EFieldAreas::MIDFIELD);
    score_->Setup("Player", "Opponent");
    camera_->Setup(EFieldAreas::MIDFIELD);
    // data_ refers to the same objects the test sees, so what a play does to the ball, the score
    // or the teams can be checked through the fixture's members.
    data_.random = random_;
    data_.playerTeam = player_;
    data_.opponentTeam = opponent_;
    data_.ball = ball_;
    data_.matchStats = stats_;
    data_.matchScore = score_;
    data_.gameCamera = camera_;
    data_.fieldNumbers = &numbers_;
  }

  // Counts from the generator's creation, placement included. To measure one play, take the
  // difference between two readings.
  uint64_t Draws() const { return random_->DrawCount(); }

  // Declared first and so destroyed last, after the members that refer to objects made through it.
  engine::TestEngine engine_;
  std::shared_ptr<FGRandom> random_;
  GamePlayFieldNumbers numbers_;
  engine::RectTransform* root_ = nullptr;
  engine::RectTransform* tokenTemplate_ = nullptr;
  P_TeamManager* player_ = nullptr;
  P_TeamManager* opponent_ = nullptr;
  P_GameplayBall* ball_ = nullptr;
  P_MatchScore* score_ = nullptr;
  P_MatchStats* stats_ = nullptr;
  P_GameplayCamera* camera_ = nullptr;
  std::shared_ptr<LineUp> playerLineUp_;
  std::shared_ptr<LineUp> opponentLineUp_;
  MatchSimulationPlayData data_;
};

// A generator whose seven lists hold one asset of each type named, every asset with one curve.
inline ExtendedMatchGenerator SimpleGenerator() {
  // With a single entry of weight 1 in each list the picked type is certain, yet the pick still
  // costs its draw. Tests can therefore foresee the types and count the draws at once.
  ExtendedMatchGenerator g;
  auto add = [&g](EExtendedPlayType type) {
    auto asset = MakePlayTypeData(type);
    asset->name = ToString(type);
    asset->ballCurves.push_back({});
    // The map and the list share one asset, so a change made through either is seen through both.
    g.assets[asset->name] = asset;
    return WeightedPlayType{asset, 1};
  };
  g.midfieldKickoff = {add(EExtendedPlayType::MIDFIELD_KICK_OFF)};
  g.goalFeedback = {add(EExtendedPlayType::GOAL_FEEDBACK)};
  g.goalKickGoal = {add(EExtendedPlayType::GOAL_KICK_GOAL)};
  g.advanceFieldArea = {add(EExtendedPlayType::ADVANCE_FIELD_AREA)};
  g.teamPassesOptions = {add(EExtendedPlayType::TEAM_PASS_SIDEWAYS)};
  g.ballStealOptions = {add(EExtendedPlayType::BALL_STEAL_INTERCEPTION)};
  g.attackBallStealOptions = {add(EExtendedPlayType::BALL_STEAL_BAD_PASS)};
  return g;
}

}  // namespace zq::testing
