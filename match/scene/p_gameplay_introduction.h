// P_GameplayIntroduction: the names-and-VS introduction of a match's first half: both names
// (shortened to 9 characters) slide in, the VS mark grows and fades in, grows a little more, and
// everything leaves together.
#pragma once

#include <memory>
#include <string>

#include "match/scene/gameplay_animation_params.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "ui/animators/canvas_group_animator.h"
#include "ui/animators/rect_transform_animator.h"

namespace zq {

class P_GameplayIntroduction : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_GameplayIntroduction>& f);

  void Setup(const std::string& playerName, const std::string& opponentName,
             std::shared_ptr<const GameplayAnimationParams> params = nullptr);
  void PlayIntroduction();

  engine::Ref<engine::Label> playerNameTextField;
  engine::Ref<RectTransformAnimator> playerTransformAnimator;
  float playerOutPosition = -1200;
  float playerInPosition = -260;
  engine::Ref<engine::Label> opponentNameTextField;
  engine::Ref<RectTransformAnimator> opponentTransformAnimator;
  float opponentOutPosition = 1200;
  float opponentInPosition = 260;
  engine::Ref<RectTransformAnimator> vsTransformAnimator;
  engine::Ref<CanvasGroupAnimator> vsCanvasAnimator;
  float vsInitialScale = 0.2f;
  float vsMiddleScale = 1;
  float vsFinalScale = 1.2f;

 private:
  void OnVSMiddleComplete();
  void OnVSFinalComplete();
  const GameplayAnimationParams& Params() const;

  std::shared_ptr<const GameplayAnimationParams> params_;
};

}  // namespace zq
