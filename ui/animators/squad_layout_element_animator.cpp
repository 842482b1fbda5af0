/*
 * Moves one height through a tween that reads with Read and writes with Write; finalValue holds
 * the latest target and currentValue the last height written. Awake has to fetch the layout
 * element first, since both functions go through it. An instant request writes directly and calls
 * neither OnUpdate nor OnComplete.
 */
#include "ui/animators/squad_layout_element_animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zq {
namespace {

// The engine's approximate float equality: within a millionth of the larger magnitude, or
// within eight times the smallest float step near zero.
bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  // Two zeros give a scale of 0, and the strict comparison then holds only through the denormal
  // term. At 320 the tolerance is about 0.00032.
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.f);
}

}  // namespace

void SquadLayoutElementAnimator::DescribeFields(engine::FieldList<SquadLayoutElementAnimator>& f) {
  f.Add("animationTime", &SquadLayoutElementAnimator::animationTime)
      .Add("easeFunction", &SquadLayoutElementAnimator::easeFunction);
}

void SquadLayoutElementAnimator::Awake() {
  layoutElement_ = GetComponent<engine::LayoutElement>();
}

void SquadLayoutElementAnimator::Animate(float pValue, bool pInstant, float speed) {
  if (pInstant) {
    if (animationTween_.IsActive()) animationTween_.Kill(false);
    finalValue = pValue;
    Write(pValue);
    return;
  }
  // Compared with the target, not the present height: a repeated request leaves the running tween
  // its old duration.
  if (Approximately(pValue, finalValue)) return;
  if (animationTween_.IsActive()) animationTween_.Kill(false);
  finalValue = pValue;
  // Zero stays a duration of 0; -1 gives animationTime.
  const float duration = speed < 0.f ? animationTime : speed;
  tween::Tween t =
      tween::To([this] { return Read(); }, [this](float v) { Write(v); }, pValue, duration)
          .SetEase(easeFunction)
          .OnUpdate([this] {
            if (OnUpdate) OnUpdate(currentValue);
          })
          .OnComplete([this] {
            if (OnComplete) OnComplete(currentValue);
          });
  animationTween_ = LinkTween(std::move(t));
}

float SquadLayoutElementAnimator::Read() const {
  const engine::LayoutElement* element = layoutElement_.Get();
  return element ? element->MinHeight() : 0.f;
}

void SquadLayoutElementAnimator::Write(float value) {
  engine::LayoutElement* element = layoutElement_.Get();
  if (!element) return;
  currentValue = value;
  element->SetPreferredHeight(value);
  element->SetMinHeight(value);
}

}  // namespace zq
