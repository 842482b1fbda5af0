#include "ui/animators/ui_element_spinner.h"

#include <cmath>

#include "platform/engine/time.h"

namespace zq {

void UIElementSpinner::DescribeFields(engine::FieldList<UIElementSpinner>& f) {
  f.Add("loading", &UIElementSpinner::loading)
      .Add("rotationSpeed", &UIElementSpinner::rotationSpeed)
      .Add("isAnimating", &UIElementSpinner::isAnimating);
}

void UIElementSpinner::Update() {
  if (!isAnimating) return;
  engine::RectTransform* mark = loading.Get();
  if (!mark) return;
  engine::Vector3 euler = mark->LocalEulerAngles();
  // Composing a turn about z adds its angle; kept in [0, 360) so that it never loses precision.
  float z = std::fmod(euler.z + engine::Time::DeltaTime() * rotationSpeed, 360.f);
  if (z < 0.f) z += 360.f;
  if (!std::isfinite(z)) z = 0.f;
  euler.z = z;
  mark->SetLocalEulerAngles(euler);
}

}  // namespace zq
