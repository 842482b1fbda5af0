// The presentation plays of a match half. A simulated half (a few PlayData) is expanded by the
// ExtendedMatchGenerator into PlayType entries, each pairing an APlayTypeData asset (the script:
// which tokens move where, where the ball flies, which sound plays) with the data of the play
// (field area, holder, type). The fifteen scripts are in play_type_assets.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/engine/simulation/play_data.h"
#include "match/scene/field_types.h"
#include "match/scene/match_simulation_play_data.h"

namespace zq {

enum class EExtendedPlayType : int32_t {
  NONE = 0,
  ADVANCE_FIELD_AREA = 1,
  BALL_STEAL_INTERCEPTION = 10,
  BALL_STEAL_KICK_BALL_OUTSIDE = 11,
  BALL_STEAL_BAD_PASS = 12,
  GOAL_KICK_GOAL = 20,
  GOAL_KICK_MISS_GOAL = 21,
  GOAL_KICK_DEFEND = 22,
  TEAM_PASS_ADVANCE_LINE = 30,
  TEAM_PASS_SIDEWAYS = 31,
  TEAM_PASS_FAULT = 32,
  TEAM_PASS_THROW_IN = 33,
  TEAM_PASS_GOAL_KICK = 34,
  MIDFIELD_KICK_OFF = 40,
  GOAL_FEEDBACK = 41,
  FAULT_FEEDBACK = 42,
};

const char* ToString(EExtendedPlayType type);
// The type of a name ("TEAM_PASS_SIDEWAYS"); NONE for an unknown name.
EExtendedPlayType ExtendedPlayTypeFromName(const std::string& name);

struct ExtendedPlayData {
  EFieldAreas fieldArea = EFieldAreas::MIDFIELD;
  EPlayerType ballControllPlayer = EPlayerType::PLAYER;
  EExtendedPlayType extendedPlayType = EExtendedPlayType::NONE;

  ExtendedPlayData() = default;
  ExtendedPlayData(const PlayData& play, EExtendedPlayType type)
      : fieldArea(play.fieldArea), ballControllPlayer(play.ballControl), extendedPlayType(type) {}
  // "[ExtendedPlayData] FieldArea = MIDFIELD :: BallControlPlayer = PLAYER :: ExtendedPlayType =
  // ...".
  std::string ToString() const;
};

class APlayTypeData;

struct WeightedPlayType {
  std::shared_ptr<APlayTypeData> playType;
  int32_t weigth = 0;
};

class PlayType {
 public:
  PlayType(std::shared_ptr<APlayTypeData> data, ExtendedPlayData extended)
      : playTypeData(std::move(data)), extendedPlayData(extended) {}

  // The holder's team on top, the HUD duel for this play, then the asset's script.
  void Execute(MatchSimulationPlayData& data);
  EExtendedPlayType GetExtendedPlayType() const;
  bool GetFollowUpPlay() const;
  std::string ToString() const { return extendedPlayData.ToString(); }

  std::shared_ptr<APlayTypeData> playTypeData;
  ExtendedPlayData extendedPlayData;
};

}  // namespace zq
