// P_TeamManager: one side's tokens on the match field. It places a line-up's units by their
// slots into eight row rectangles (a defense-midfield unit belongs to both the defense and the
// midfield area, a midfield-attack one to both midfield and attack), moves the rows of a field
// area into place for each play, and answers the tokens that play (the current valid tokens).
//
//   team->Setup(lineUp, random, fieldNumbers, params);   // tokens placed, OnSetupComplete
//   auto& placed = team->GotoFieldArea(EFieldAreas::MIDFIELD, /*instant=*/false);
//   P_GameplayUnit* kicker = team->PlayIntroduction(/*hasBallControl=*/true, midfield);
//
// Each placed token takes 2 draws (its random spot) and then its move's draws (1 instant, 2
// animated). Queries that answer a list hand out one scratch list, overwritten by the next query.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "base/event.h"
#include "frame/pool/prefab_pool_helper.h"
#include "match/engine/lineup/line_up.h"
#include "match/engine/random/fg_random.h"
#include "match/scene/field_types.h"
#include "match/scene/gameplay_animation_params.h"
#include "match/scene/gameplay_unit_library.h"
#include "match/scene/p_gameplay_unit.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/rect_transform.h"

namespace zq {

class P_TeamManager : public engine::Component {
 public:
  using Units = std::array<engine::Ref<P_GameplayUnit>, 5>;
  using UnitList = std::vector<P_GameplayUnit*>;
  // Answers the token template, or null when it cannot be loaded.
  using TemplateLoader = std::function<std::shared_ptr<P_GameplayUnit>()>;

  // The eight rows in declared order.
  enum ERow : int {
    attack_Attack,
    attack_MidfieldAttack,
    midfield_MidfieldAttack,
    midfield_Midfield,
    midfield_DefenseMidfield,
    defense_DefenseMidfield,
    defense_Defense,
    defense_Goalkeeper,
    kRowCount
  };

  static void DescribeFields(engine::FieldList<P_TeamManager>& f);
  // The loader every team uses; by default "GameplayUnit" of bundle "gameplay", synchronously.
  static void SetTemplateLoader(TemplateLoader loader);

  void Setup(std::shared_ptr<LineUp> lineUp, FGRandom* random,
             const GamePlayFieldNumbers* fieldNumbers,
             std::shared_ptr<const GameplayAnimationParams> params = nullptr,
             const GameplayUnitLibrary* library = nullptr);  // null: the shipped frames
  void UpdateLineUp(std::shared_ptr<LineUp> lineUp);
  const UnitList& GotoFieldArea(EFieldAreas area, bool instant);
  void SetBallControl();
  P_GameplayUnit* PlayIntroduction(bool hasBallControl, FieldPoint midfield);
  P_GameplayUnit* GetKickOffUnit();
  void SetGameSpeed(float scale);
  void GoToOutOfField();
  const UnitList& GetCurrentValidUnits(bool excludeGoalKeeper);
  P_GameplayUnit* GetGoalKeeper() const;
  FieldRect GetFieldAreaRect(EFieldAreas area) const;
  void Clear();

  // The token of each of the 24 slots (null for an empty slot).
  const std::vector<P_GameplayUnit*>& LineUpGameplayUnits() const { return _lineUpGameplayUnits; }
  const Units& RowUnits(ERow row) const { return rows_[row]; }
  const FieldAreaRects& fieldAreaRects() const { return fieldAreaRects_; }

  base::Event<void()> OnSetupComplete;

  EPlayerType playerType = EPlayerType::PLAYER;
  engine::Ref<engine::RectTransform> unitContainer;
  engine::Ref<engine::RectTransform> outOfFieldPositionReference;
  // The eight row rectangles, in ERow order (attack_AttackArea ... defense_GoalkeeperArea).
  std::vector<engine::Ref<engine::RectTransform>> areas;
  float outOfFieldPosition = -700;

 private:
  void InstantiateUnitsOnInitialPosition();
  void AddToArea(P_GameplayUnit* token, int slot);
  void AddToAreaFromSynergy(int slotFrom, int slotTo);
  void PositionUnitsInRow(ERow row, ERowAreas rowArea, bool instant);
  void BuildFieldAreaRects();
  void RecycleTokens();
  engine::Vector2 RowPosition(ERow row) const;

  std::shared_ptr<LineUp> _lineUp;
  FGRandom* _random = nullptr;
  const GamePlayFieldNumbers* _fieldNumbers = nullptr;
  std::shared_ptr<const GameplayAnimationParams> params_;
  const GameplayUnitLibrary* library_ = nullptr;
  std::shared_ptr<P_GameplayUnit> template_;
  std::shared_ptr<PrefabPoolHelper<P_GameplayUnit>> _unitPrefabHelper;
  std::array<Units, kRowCount> rows_;
  std::vector<P_GameplayUnit*> _lineUpGameplayUnits;
  UnitList _validUnitsForCurrentPlay;
  UnitList _tempUnitList;
  FieldAreaRects fieldAreaRects_;
};

}  // namespace zq
