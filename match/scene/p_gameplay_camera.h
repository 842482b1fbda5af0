// P_GameplayCamera: the view over the match field. It moves along the field's long axis from
// field area to field area (a field offset per area) and zooms (a scale): the introduction
// sweeps from its own place and zoom to midfield, the end of a half returns to midfield over
// endMatchTimeCameraDuration whatever the speed, and area moves are divided by the speed scale.
//
// The animators act on the field's content: transformAnimator on its y, cameraAnimator on its
// scale, so a position is where the content stands when the camera looks at that area.
#pragma once

#include <memory>

#include "frame/global/global_values.h"
#include "match/engine/simulation/play_data.h"
#include "match/scene/gameplay_animation_params.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "ui/animators/rect_transform_animator.h"

namespace zq {

class P_GameplayCamera : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_GameplayCamera>& f);

  void Setup(EFieldAreas area, std::shared_ptr<const GameplayAnimationParams> params = nullptr);
  void GotoFieldArea(EFieldAreas area, bool instant);
  void PlayIntroduction();
  void PlayEndOfTime();
  void SetGameSpeed(float scale);
  float GetScaledAnimationDuration(float duration) const { return duration / gameSpeedScale_; }
  void FaintAdvanceFieldArea(EFieldAreas area, EPlayerType owner);
  float gameSpeedScale() const { return gameSpeedScale_; }
  // The position of an area; the current one for a value that is no area.
  float AreaPosition(EFieldAreas area) const;

  engine::Ref<RectTransformAnimator> transformAnimator;
  engine::Ref<RectTransformAnimator> cameraAnimator;
  float attackPosition = -500;
  float midFieldPosition = 0;
  float defensePosition = 500;
  float introductionPosition = -900;
  float introductionSize = 0.8f;
  float gameplaySize = 1;

 private:
  const GameplayAnimationParams& Params() const;

  std::shared_ptr<const GameplayAnimationParams> params_;
  float gameSpeedScale_ = 1;
  EFieldAreas originalFieldAreaForFaint_ = EFieldAreas::MIDFIELD;
};

}  // namespace zq
