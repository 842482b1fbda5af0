/*
 * Opens and closes the rank-up box by tweening its layout height, and fills in its stars and cost.
 * Setup puts the box in its closed state, inactive and at zero height; Show activates it before
 * growing it, while Hide shrinks it and leaves it active. Both go through one shared tween handle,
 * so whichever is called last takes over.
 */
#include "ui/cards/v_rank_up_unit_box.h"

#include <cmath>

#include "platform/engine/game_object.h"

namespace zq {
namespace {

// Child i stands for i + 1 stars: with stars = 3, child 2 is activated and the other children
// among the first five are deactivated. A count of 0 deactivates them all.
void ShowOnly(engine::RectTransform* container, int32_t stars) {
  if (!container) return;
  engine::GameObject& box = container->GetGameObject();
  for (size_t i = 0; i < box.ChildCount() && i < 5; ++i) {
    box.Child(i)->SetActive(static_cast<int32_t>(i) + 1 == stars);
  }
}

}  // namespace

void V_RankUpUnitBox::DescribeFields(engine::FieldList<V_RankUpUnitBox>& f) {
  f.Add("boxHeight", &V_RankUpUnitBox::boxHeight)
      .Add("openTime", &V_RankUpUnitBox::openTime)
      .Add("upgradeBoxLayout", &V_RankUpUnitBox::upgradeBoxLayout)
      .Add("oldStarsContainer", &V_RankUpUnitBox::oldStarsContainer)
      .Add("newStarsContainer", &V_RankUpUnitBox::newStarsContainer)
      .Add("rankUpCost", &V_RankUpUnitBox::rankUpCost);
}

void V_RankUpUnitBox::Setup() {
  GetGameObject().SetActive(false);
  SetHeight(0.0f);
}

void V_RankUpUnitBox::Show() {
  GetGameObject().SetActive(true);
  AnimateHeight(boxHeight);
}

void V_RankUpUnitBox::Hide() {
  AnimateHeight(0.0f);
}

// Reads back what SetHeight wrote, so a tween started midway continues from the current height.
float V_RankUpUnitBox::Height() const {
  return upgradeBoxLayout ? upgradeBoxLayout->PreferredHeight() : 0.0f;
}

void V_RankUpUnitBox::SetHeight(float height) {
  if (!upgradeBoxLayout) return;
  upgradeBoxLayout->SetMinHeight(height);
  upgradeBoxLayout->SetPreferredHeight(height);
}

void V_RankUpUnitBox::AnimateHeight(float target) {
  // Two live tweens would both write the height, so the old one ends before its handle is
  // overwritten.
  if (boxHeightAnimation.IsActive()) boxHeightAnimation.Kill();
  // The callbacks hold this reference and test it on each call, instead of capturing a bare this.
  engine::Ref<V_RankUpUnitBox> self(this);
  boxHeightAnimation = tween::To([self] { return self ? self->Height() : 0.0f; },
                                 [self](float h) {
                                   if (self) self->SetHeight(h);
                                 },
                                 target, openTime);
}

void V_RankUpUnitBox::OnDestroy() {
  if (boxHeightAnimation.IsActive()) boxHeightAnimation.Kill();
}

void V_RankUpUnitBox::SetCost(float pCost, const std::string& currency) {
  if (!rankUpCost) return;
  if (pCost == 0.0f) {
    rankUpCost->SetText(std::string());
    return;
  }
  // Rounds to the nearest whole number, halves away from zero: 1250.5 is shown as -1251 after the
  // sprite tag.
  const long long rounded = std::llround(pCost);
  rankUpCost->SetText("<sprite name=" + currency + "> -" + std::to_string(rounded));
}

void V_RankUpUnitBox::SetStars(int32_t oldStars, int32_t, int32_t newStars, int32_t) {
  ShowOnly(oldStarsContainer.Get(), oldStars);
  ShowOnly(newStarsContainer.Get(), newStars);
}

}  // namespace zq
