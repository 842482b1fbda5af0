// P_GameplayUnit: one round token of the match field: a unit of one side, its frame by metal,
// its portrait and a glow while it holds the ball. Tokens are pooled instances of the template
// "GameplayUnit" (bundle "gameplay"), placed by their team manager.
//
// Every random placement draws from the match's generator; the count of each operation is part
// of the match (a later half is simulated from the generator's state):
//   GetFootPosition 1; MoveTo / MoveToEndOfTime 1, plus 1 for the reaction delay when animated
//   with useDelay; GetRandomPositionAround 2; GetAdvanceOffset / GetAdvancePosition 1;
//   EnterField 1.
// Animated times are the parameters' durations divided by the speed scale (3, 4 or 5).
#pragma once

#include <memory>
#include <string>

#include "frame/pool/poolable_component.h"
#include "match/engine/random/fg_random.h"
#include "match/engine/simulation/play_data.h"
#include "match/engine/units/unit.h"
#include "match/scene/field_types.h"
#include "match/scene/gameplay_animation_params.h"
#include "match/scene/gameplay_unit_library.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/animators/canvas_group_animator.h"
#include "ui/animators/rect_transform_animator.h"

namespace zq {

class P_GameplayUnit : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_GameplayUnit>& f) {
    f.Add("posXAnimator", &P_GameplayUnit::posXAnimator)
        .Add("posYAnimator", &P_GameplayUnit::posYAnimator)
        .Add("frame", &P_GameplayUnit::frame)
        .Add("ballControlGlow", &P_GameplayUnit::ballControlGlow)
        .Add("portrait", &P_GameplayUnit::portrait)
        .Add("moveInPlaceOffset", &P_GameplayUnit::moveInPlaceOffset);
  }

  void SetInfo(std::shared_ptr<Unit> pUnit, EPlayerType pPlayerType, FGRandom* pRandom,
               const GamePlayFieldNumbers* pFieldNumbers,
               std::shared_ptr<const GameplayAnimationParams> pParams,
               const GameplayUnitLibrary* pLibrary);
  void SetBallControl(bool hasBall, bool instant);
  void SetGameSpeed(float scale);
  void MoveTo(FieldPoint p, bool instant, bool useDelay);
  void MoveToEndOfTime(FieldPoint p, bool instant, bool useDelay);
  void EnterField(float outsideX);

  FieldPoint GetFootPosition();
  FieldPoint GetPosition() const;
  // Half the token's width.
  float GetSize() const;
  FieldPoint GetRandomPositionAround();
  FieldPoint GetRandomPositionAround(FieldPoint p);
  FieldPoint GetAdvanceOffset();
  FieldPoint GetAdvancePosition();
  FieldPoint ClampInsideField(FieldPoint p) const;
  FieldPoint ClampInsideSmallArea(FieldPoint p) const;

  const std::shared_ptr<Unit>& unit() const { return unit_; }
  EPlayerType playerType() const { return playerType_; }
  float gameSpeedScale() const { return gameSpeedScale_; }
  bool HasBallGlow() const { return glowOn_; }
  // "Gameplay Unit :: PlayerType = PLAYER :: Unit = <unit>".
  std::string ToString() const;

  void OnRecycled() override;

  engine::Ref<RectTransformAnimator> posXAnimator;
  engine::Ref<RectTransformAnimator> posYAnimator;
  engine::Ref<engine::Image> frame;
  engine::Ref<CanvasGroupAnimator> ballControlGlow;
  engine::Ref<engine::Image> portrait;
  float moveInPlaceOffset = 35;
  // Where the ball goes when this token receives it; set by each move.
  FieldPoint BallControlPosition;

 private:
  void DefineBallControllPosition(FieldPoint p);
  void Move(FieldPoint p, bool instant, bool useDelay, tween::Ease ease);
  engine::RectTransform* Rect() const;

  std::shared_ptr<Unit> unit_;
  EPlayerType playerType_ = EPlayerType::PLAYER;
  FGRandom* random_ = nullptr;
  const GamePlayFieldNumbers* fieldNumber_ = nullptr;
  std::shared_ptr<const GameplayAnimationParams> params_;
  float gameSpeedScale_ = 1;
  bool glowOn_ = false;
};

}  // namespace zq
