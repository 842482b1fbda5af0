// Each of the fifteen shipped play scripts drawn on the shipped field: both teams placed from a
// fixed seed, the kick-off played, then the play under test started from the area it belongs to
// and drawn half a second in (a throw-in, whose thrower walks to the line after a delay, later),
// when its tokens and the ball are on their way. Each script's number of generator draws is
// pinned with its picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "match/scene/a_play_type_data.h"
#include "match/scene/play_type.h"
#include "tests/match/scene/host_scene.h"
#include "tests/platform/engine/render/golden_picture.h"

namespace zq {
namespace {

using testing::ElevenLineUp;

struct PlayCase {
  EExtendedPlayType type;
  EFieldAreas area;  // where the play starts
  EPlayerType side;  // the side holding the ball when it starts
  // The generator draws the script takes from there (placements, picks, the ball's flight):
  // the second half is simulated from what the first half's plays left.
  uint64_t draws;
  // The play before it, when it needs one (a throw-in comes after the ball went out).
  EExtendedPlayType before = EExtendedPlayType::NONE;
  EPlayerType beforeSide = EPlayerType::PLAYER;
  // Frames of 1/60 s from the play's start to the picture.
  int frames = 30;
};

class PlayTypePicturesTest : public testing::HostScene,
                             public ::testing::WithParamInterface<PlayCase> {
 protected:
  // The teams, ball and HUD set up as at the start of a half, without its match manager.
  void Place() {
    random_ = std::make_shared<FGRandom>(seed_);
    auto player = ElevenLineUp("p");
    auto opponent = ElevenLineUp("o");
    player->GetUnitAtPosition(0)->metal = Rarity::GOLD;
    opponent->GetUnitAtPosition(12)->metal = Rarity::SILVER;
    player_->Setup(player, random_.get(), &numbers_, params_);
    opponent_->Setup(opponent, random_.get(), &numbers_, params_);
    ball_->Setup(numbers_.MidfieldPosition, random_.get());
    stats_->Setup(player, opponent, EFieldAreas::MIDFIELD);
    score_->Setup("Lions FC", "Harbour Town");
    camera_->Setup(EFieldAreas::MIDFIELD, params_);
    data_ = {};
    data_.random = random_;
    data_.playerTeam = player_;
    data_.opponentTeam = opponent_;
    data_.ball = ball_;
    data_.matchStats = stats_;
    data_.matchScore = score_;
    data_.gameCamera = camera_;
    data_.goalFeedback = goal_;
    data_.faultFeedback = fault_;
    data_.fieldNumbers = &numbers_;
    data_.introduction = intro_;
  }

  std::shared_ptr<APlayTypeData> Asset(EExtendedPlayType type) {
    for (const auto& [name, asset] : generator_.assets) {
      if (asset && asset->playType == type) return asset;
    }
    return nullptr;
  }

  void Play(EExtendedPlayType type, EFieldAreas area, EPlayerType side) {
    std::shared_ptr<APlayTypeData> asset = Asset(type);
    ASSERT_NE(asset, nullptr) << ToString(type);
    ExtendedPlayData play;
    play.fieldArea = area;
    play.ballControllPlayer = side;
    play.extendedPlayType = type;
    asset->CreatePlay(play)->Execute(data_);
  }
};

TEST_P(PlayTypePicturesTest, ThePlayUnderWayMatchesItsGoldenPicture) {
  const PlayCase& c = GetParam();
  Place();
  Play(EExtendedPlayType::MIDFIELD_KICK_OFF, EFieldAreas::MIDFIELD, EPlayerType::PLAYER);
  for (int i = 0; i < 90; ++i) Frame(1 / 60.f);
  if (c.before != EExtendedPlayType::NONE) {
    Play(c.before, c.area, c.beforeSide);
    for (int i = 0; i < 90; ++i) Frame(1 / 60.f);
  }
  // The camera where the advance into the play's area would have left it.
  camera_->GotoFieldArea(c.area, true);
  const uint64_t before = random_->DrawCount();
  Play(c.type, c.area, c.side);
  EXPECT_EQ(random_->DrawCount() - before, c.draws) << ToString(c.type);
  for (int i = 0; i < c.frames; ++i) Frame(1 / 60.f);
  engine::testing_render::ExpectMatchesGolden(
      Draw(),
      std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/match/plays/" + ToString(c.type) + ".png");
}

INSTANTIATE_TEST_SUITE_P(
    EachType, PlayTypePicturesTest,
    ::testing::Values(
        PlayCase{EExtendedPlayType::ADVANCE_FIELD_AREA, EFieldAreas::MIDFIELD, EPlayerType::PLAYER,
                 119},
        PlayCase{EExtendedPlayType::BALL_STEAL_INTERCEPTION, EFieldAreas::MIDFIELD,
                 EPlayerType::OPPONENT, 35},
        PlayCase{EExtendedPlayType::BALL_STEAL_KICK_BALL_OUTSIDE, EFieldAreas::MIDFIELD,
                 EPlayerType::OPPONENT, 32},
        PlayCase{EExtendedPlayType::BALL_STEAL_BAD_PASS, EFieldAreas::ATTACK, EPlayerType::OPPONENT,
                 26},
        PlayCase{EExtendedPlayType::GOAL_KICK_GOAL, EFieldAreas::ATTACK, EPlayerType::PLAYER, 3},
        PlayCase{EExtendedPlayType::GOAL_KICK_MISS_GOAL, EFieldAreas::ATTACK, EPlayerType::PLAYER,
                 33},
        PlayCase{EExtendedPlayType::GOAL_KICK_DEFEND, EFieldAreas::ATTACK, EPlayerType::PLAYER, 32},
        PlayCase{EExtendedPlayType::TEAM_PASS_ADVANCE_LINE, EFieldAreas::MIDFIELD,
                 EPlayerType::PLAYER, 33},
        PlayCase{EExtendedPlayType::TEAM_PASS_SIDEWAYS, EFieldAreas::MIDFIELD, EPlayerType::PLAYER,
                 31},
        PlayCase{EExtendedPlayType::TEAM_PASS_FAULT, EFieldAreas::MIDFIELD, EPlayerType::PLAYER,
                 26},
        PlayCase{EExtendedPlayType::TEAM_PASS_THROW_IN, EFieldAreas::MIDFIELD, EPlayerType::PLAYER,
                 35, EExtendedPlayType::BALL_STEAL_KICK_BALL_OUTSIDE, EPlayerType::OPPONENT, 75},
        PlayCase{EExtendedPlayType::TEAM_PASS_GOAL_KICK, EFieldAreas::DEFENSE, EPlayerType::PLAYER,
                 31},
        PlayCase{EExtendedPlayType::MIDFIELD_KICK_OFF, EFieldAreas::MIDFIELD, EPlayerType::OPPONENT,
                 35},
        PlayCase{EExtendedPlayType::GOAL_FEEDBACK, EFieldAreas::ATTACK, EPlayerType::PLAYER, 91},
        PlayCase{EExtendedPlayType::FAULT_FEEDBACK, EFieldAreas::MIDFIELD, EPlayerType::PLAYER,
                 16}),
    [](const ::testing::TestParamInfo<PlayCase>& info) {
      return std::string(ToString(info.param.type));
    });

}  // namespace
}  // namespace zq
