// V_RankUpUnitBox: the box of a rank-up that opens under the card: the old and the new star
// count (one of five children of each container shown) and the cost with its currency sprite.
// Show and Hide animate the box's height (minimum and preferred together) over `openTime`; a
// new animation stops the running one where it is.
#pragma once

#include <string>

#include "platform/engine/fields.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/tween/tween.h"

namespace zq {

class V_RankUpUnitBox : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<V_RankUpUnitBox>& f);

  void Setup();
  void Show();
  void Hide();
  void SetCost(float pCost, const std::string& currency);
  void SetStars(int32_t oldStars, int32_t oldMetal, int32_t newStars, int32_t newMetal);
  float Height() const;

  float boxHeight = 250.0f;
  float openTime = 0.4f;
  engine::Ref<engine::LayoutElement> upgradeBoxLayout;
  engine::Ref<engine::RectTransform> oldStarsContainer;
  engine::Ref<engine::RectTransform> newStarsContainer;
  engine::Ref<engine::Label> rankUpCost;

 protected:
  void OnDestroy() override;

 private:
  void SetHeight(float height);
  void AnimateHeight(float target);

  tween::Tween boxHeightAnimation;
};

}  // namespace zq
