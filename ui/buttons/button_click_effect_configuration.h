// ButtonClickEffectConfiguration: the look of every button's press feedback, held once by the
// CommonButtonLibrary asset. EffectType is a set of flags: Scale (1) shrinks or grows the button
// while pressed, Color (2) tints its image; both (3) or none (0).
#pragma once

#include <cstdint>

#include "platform/engine/math.h"

namespace zq {

enum class EEffectType : int32_t {
  None = 0,
  Scale = 1,
  Color = 2,
  ScaleAndColor = 3,
};

// Every bit of `flag` is present in `set`.
constexpr bool HasEffect(EEffectType set, EEffectType flag) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

class ButtonClickEffectConfiguration {
 public:
  ButtonClickEffectConfiguration() = default;
  ButtonClickEffectConfiguration(EEffectType effectType, float duration, float endScale,
                                 engine::Color pressedColor, engine::Color disabledColor)
      : effectType(effectType),
        duration(duration),
        endScale(endScale),
        pressedColor(pressedColor),
        disabledColor(disabledColor) {}

  EEffectType EffectType() const { return effectType; }
  float Duration() const { return duration; }
  float EndScale() const { return endScale; }
  engine::Color PressedColor() const { return pressedColor; }
  engine::Color DisabledColor() const { return disabledColor; }

  EEffectType effectType = EEffectType::Scale;
  float duration = 0.1f;
  float endScale = 0.92f;
  engine::Color pressedColor{0.85f, 0.85f, 0.85f, 1.f};
  engine::Color disabledColor{0.55f, 0.55f, 0.55f, 1.f};
};

}  // namespace zq
