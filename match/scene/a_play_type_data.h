// APlayTypeData: the script of one kind of presentation play, a configuration asset: the type
// it writes into its plays, the ball's flight curves, the weighted follow-up plays and whether
// a follow-up chain moves on to the next simulated play. The helpers below are what the fifteen
// scripts are made of; each draw they take is listed in p_gameplay_unit.h and p_team_manager.h.
//
// A selection from an empty token list takes no draw, logs a warning and the play moves nothing
// that needs that token.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/scene/field_types.h"
#include "match/scene/play_type.h"

namespace zq {

class P_GameplayUnit;

class APlayTypeData : public std::enable_shared_from_this<APlayTypeData> {
 public:
  using UnitList = std::vector<P_GameplayUnit*>;

  virtual ~APlayTypeData() = default;
  virtual void Execute(MatchSimulationPlayData& data, const ExtendedPlayData& play) = 0;
  virtual void PlaySound() = 0;

  std::shared_ptr<PlayType> CreatePlay(const ExtendedPlayData& data) {
    return std::make_shared<PlayType>(shared_from_this(), data);
  }

  // The asset's name in the configuration ("TeamPassSideways").
  std::string name;
  EExtendedPlayType playType = EExtendedPlayType::NONE;
  std::vector<BallMovementCurves> ballCurves;
  std::vector<WeightedPlayType> followUpPlays;
  bool useNextPlayForFollowUp = false;

  // Helpers (public for the scripts' tests).
  static void ChangeBallControl(MatchSimulationPlayData& data, P_GameplayUnit* token);
  void MoveBall(MatchSimulationPlayData& data, P_GameplayUnit* token, bool instant) const;
  void MoveBall(MatchSimulationPlayData& data, FieldPoint position, bool instant) const;
  static P_GameplayUnit* GetClosestUnit(const UnitList& list, FieldPoint reference);
  static void ShuffleTeam(const UnitList& list, P_GameplayUnit* goalkeeper,
                          P_GameplayUnit* exclude);
  static void ShuffleTeamAndTryMoveToBall(const UnitList& list, FieldPoint futureBallPosition,
                                          P_GameplayUnit* unitWithBall);
  static void ShuffleTeamWithAdvanceChance(const UnitList& list, P_GameplayUnit* goalkeeper,
                                           P_GameplayUnit* exclude, FGRandom& random,
                                           float advanceChance);
  // One draw; null without a draw (and a warning) for an empty list.
  static P_GameplayUnit* Select(FGRandom& random, const UnitList& list);
  // The excluded token leaves the list for the draw and comes back at its end; one missing from
  // the list is logged ("Item Not Found in List :: ...") and the whole list is drawn from.
  static P_GameplayUnit* SelectAnother(FGRandom& random, UnitList& list, P_GameplayUnit* exclude);

  static EFieldAreas Inverse(EFieldAreas area);
  static EFieldAreas Advance(EFieldAreas area);
  static EFieldAreas GetPlayerFieldArea(const ExtendedPlayData& play);
  static EFieldAreas GetOpponentFieldArea(const ExtendedPlayData& play);
  static EFieldAreas GetPlayerAdvanceFieldArea(const ExtendedPlayData& play);
  static EFieldAreas GetOpponentAdvanceFieldArea(const ExtendedPlayData& play);
};

}  // namespace zq
