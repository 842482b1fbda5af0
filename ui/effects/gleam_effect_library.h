// GleamEffectConfiguration and GleamEffectLibrary: the timing and look of a call to action's
// gleam (how long a run lasts, the random pauses before the first and between runs, the scale,
// colour and ease of a run, how many runs), held once by a GleamEffectLibrary asset. A shared
// configuration gives one gleam to every call to action that uses it, so they flash in step.
//
// The asset is JSON ({"gleamEffectConfiguration": {"duration": 0.6, "loops": -1, ...}}, colours
// as [r, g, b(, a)], scales as [x, y(, z)], the ease by name or number); absent keys keep the
// defaults.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/tween/ease.h"

namespace zq {

class GleamEffectConfiguration {
 public:
  GleamEffectConfiguration() = default;
  GleamEffectConfiguration(bool isSharedEffect, float duration, float minDelayToFirstLoop,
                           float maxDelayToFirstLoop, float minDelayBetweenLoops,
                           float maxDelayBetweenLoops, engine::Vector3 initialScale,
                           engine::Vector3 finalScale, tween::Ease easeCurve,
                           engine::Color initialColor, engine::Color middleColor, int32_t loops)
      : isSharedEffect(isSharedEffect),
        duration(duration),
        minDelayToFirstLoop(minDelayToFirstLoop),
        maxDelayToFirstLoop(maxDelayToFirstLoop),
        minDelayBetweenLoops(minDelayBetweenLoops),
        maxDelayBetweenLoops(maxDelayBetweenLoops),
        initialScale(initialScale),
        finalScale(finalScale),
        easeCurve(easeCurve),
        initialColor(initialColor),
        middleColor(middleColor),
        loops(loops) {}

  bool IsSharedEffect() const { return isSharedEffect; }
  float Duration() const { return duration; }
  float MinDelayToFirstLoop() const { return minDelayToFirstLoop; }
  float MaxDelayToFirstLoop() const { return maxDelayToFirstLoop; }
  float MinDelayBetweenLoops() const { return minDelayBetweenLoops; }
  float MaxDelayBetweenLoops() const { return maxDelayBetweenLoops; }
  engine::Vector3 InitialScale() const { return initialScale; }
  engine::Vector3 FinalScale() const { return finalScale; }
  tween::Ease EaseCurve() const { return easeCurve; }
  engine::Color InitialColor() const { return initialColor; }
  engine::Color MiddleColor() const { return middleColor; }
  // Runs: 0 one run, negative endless.
  int32_t Loops() const { return loops; }

  bool isSharedEffect = false;
  float duration = 0.6f;
  float minDelayToFirstLoop = 0.5f;
  float maxDelayToFirstLoop = 1.5f;
  float minDelayBetweenLoops = 2.0f;
  float maxDelayBetweenLoops = 4.0f;
  engine::Vector3 initialScale{1.0f, 1.0f, 1.0f};
  engine::Vector3 finalScale{1.2f, 1.2f, 1.0f};
  tween::Ease easeCurve = tween::Ease::InOutSine;
  engine::Color initialColor{1.0f, 1.0f, 1.0f, 0.0f};
  engine::Color middleColor{1.0f, 1.0f, 1.0f, 0.8f};
  int32_t loops = -1;
};

class GleamEffectLibrary {
 public:
  const zq::GleamEffectConfiguration& GleamEffectConfiguration() const {
    return gleamEffectConfiguration;
  }

  // The library's configuration, kept alive with the library (its address is what a shared
  // gleam is found by).
  static std::shared_ptr<const zq::GleamEffectConfiguration> ConfigurationOf(
      const std::shared_ptr<const GleamEffectLibrary>& library);

  static std::optional<GleamEffectLibrary> FromJson(std::string_view text, std::string* error);

  zq::GleamEffectConfiguration gleamEffectConfiguration;
};

}  // namespace zq
