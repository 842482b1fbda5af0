// The signals that keep the letterbox bars filled: the screens inside the letterboxed camera tell
// a full-screen background canvas behind it what their backgrounds look like, so that the bars
// above and below show a copy instead of empty space. All three are declared on the project
// container's signal bus with optional subscribers.
//
// - ScaleRatioBackgroundSignal: the letterboxed camera's viewport height (on all three axes),
//   fired once by SafeAspectRatioFixer; RatioBackgroundListener scales the copies by it.
// - UpdateRatioBackgroundSignal: one background copy (TargetImageId) to update, from the sprite
//   and material (StaticData) and the colour and placement (DynamicData) of a screen's image, or
//   to clear (Reset).
// - TintBackgroundSignal: the colour of the screens' darkening overlay, laid over the copy.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/math.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/material.h"

namespace zq {

struct ScaleRatioBackgroundSignal {
  ScaleRatioBackgroundSignal() = default;
  explicit ScaleRatioBackgroundSignal(engine::Vector3 scale) : Scale(scale) {}
  engine::Vector3 Scale{1.0f, 1.0f, 1.0f};
};

struct UpdateRatioBackgroundSignal {
  struct StaticImageData {
    engine::Sprite Sprite;
    std::shared_ptr<engine::Material> Material;
  };
  // Placement of the mirrored image. Position is in the letterboxed canvas's units, relative to
  // its centre (where its camera looks); LocalRotation holds local Euler angles in degrees.
  struct RectTransformData {
    engine::Vector3 Position;
    float LocalPositionZ = 0.0f;
    engine::Vector3 LocalRotation;
    engine::Vector3 LocalScale{1.0f, 1.0f, 1.0f};
    engine::Vector2 SizeDelta;
  };
  struct DynamicImageData {
    engine::Color Color = engine::Color::White();
    UpdateRatioBackgroundSignal::RectTransformData RectTransformData;
  };

  std::optional<StaticImageData> StaticData;
  std::optional<DynamicImageData> DynamicData;
  int32_t TargetImageId = 0;
  bool Reset = false;
};

struct TintBackgroundSignal {
  TintBackgroundSignal() = default;
  explicit TintBackgroundSignal(engine::Color color) : Color(color) {}
  engine::Color Color{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace zq
