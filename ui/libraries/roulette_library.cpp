/*
 * Computes the wheel's speed from the curve keys and picks its stop ease and reveal effects. The
 * keys are used in the order the asset lists them, so they must be in ascending time.
 */
#include "ui/libraries/roulette_library.h"

#include <algorithm>

namespace zq {

namespace {

std::optional<std::string> FindFx(const std::vector<FxByRarity>& list, Rarity rarity) {
  for (const FxByRarity& fx : list) {
    if (fx.rarity == rarity) return fx.FX;
  }
  return std::nullopt;
}

}  // namespace

tween::Ease RouletteLibrary::StopCurveType() const {
  // A value that matches no known ease is replaced here, before it reaches a tween.
  for (tween::Ease ease : tween::kAllEases) {
    if (ease == _stopCurveType) return ease;
  }
  return tween::Ease::OutQuart;
}

float RouletteLibrary::EvaluateCurve(float seconds) const {
  const auto& keys = _curveAccelerationToConstantSpeed;
  if (keys.empty()) return 0.f;
  if (seconds <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const RouletteCurveKey& a = keys[i - 1];
    const RouletteCurveKey& b = keys[i];
    // Segments that end before `seconds` are skipped, so the one used has a.time < seconds <=
    // b.time. With keys (0, 60) and (1.5, 1000), 0.75 seconds gives 60 + 940 * 0.5 = 530.
    if (seconds > b.time) continue;
    const float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    return a.value + (b.value - a.value) * ((seconds - a.time) / span);
  }
  return keys.back().value;
}

float RouletteLibrary::CruiseSpeed() const {
  return _curveAccelerationToConstantSpeed.empty() ? 0.f
                                                   : _curveAccelerationToConstantSpeed.back().value;
}

std::optional<std::string> RouletteLibrary::GetCardRevealFxByRarity(Rarity rarity) const {
  return FindFx(_cardRevealFXs, rarity);
}

std::optional<std::string> RouletteLibrary::GetMainCardFxByRarity(Rarity rarity) const {
  return FindFx(_mainCardFXs, rarity);
}

}  // namespace zq
