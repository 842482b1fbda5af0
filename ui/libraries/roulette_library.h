// RouletteLibrary: the prize wheel's settings, shipped as "RouletteDefaultLibrary" in bundle
// "libraries" (a gacha may carry its own): the wheel's radius, its turning direction, the speed
// curve of the acceleration (seconds to speed; its value at 0 is the slow spin, its last key the
// cruise), the extra full turns when the stop would come too soon or too fast, the ease of the
// stop, the wait before the slow spin resumes after a refill, and the reveal effects by rarity.
//
//   {"_radius": 5, "_rotateClockwise": true,
//    "_curveAccelerationToConstantSpeed": [{"time": 0, "value": 60}, {"time": 1.5, "value": 1000}],
//    "_angleExtraSpin": {"MinAngleToStop": 90, "ExtraSpins": 1},
//    "_speedExtraSpin": {"MaxSpeedToReach": 800, "ExtraSpins": 2}, "_stopCurveType": 11, ...}
//
// The curve is read between its keys in straight lines, held flat before the first and after
// the last; an empty curve is 0 everywhere. `_amountCards` is not read: the server says how many
// items a wheel has.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/engine/balancing/unit_enums.h"
#include "platform/tween/ease.h"
#include "ui/libraries/library_fields.h"

namespace zq {

struct RouletteCurveKey {
  float time = 0.f;
  float value = 0.f;
  static void DescribeLibraryFields(LibraryFieldList<RouletteCurveKey>& f) {
    f.Add("time", &RouletteCurveKey::time).Add("value", &RouletteCurveKey::value);
  }
};

struct AngleExtraSpinData {
  float MinAngleToStop = 0.f;
  int32_t ExtraSpins = 0;
  static void DescribeLibraryFields(LibraryFieldList<AngleExtraSpinData>& f) {
    f.Add("MinAngleToStop", &AngleExtraSpinData::MinAngleToStop)
        .Add("ExtraSpins", &AngleExtraSpinData::ExtraSpins);
  }
};

struct SpeedExtraSpinData {
  float MaxSpeedToReach = 0.f;
  int32_t ExtraSpins = 0;
  static void DescribeLibraryFields(LibraryFieldList<SpeedExtraSpinData>& f) {
    f.Add("MaxSpeedToReach", &SpeedExtraSpinData::MaxSpeedToReach)
        .Add("ExtraSpins", &SpeedExtraSpinData::ExtraSpins);
  }
};

// An effect template (its name in bundle "units") for one unit rarity.
struct FxByRarity {
  zq::Rarity rarity = zq::Rarity::BRONZE;
  std::string FX;
  static void DescribeLibraryFields(LibraryFieldList<FxByRarity>& f) {
    f.Add("Rarity", &FxByRarity::rarity).Add("FX", &FxByRarity::FX);
  }
};

class RouletteLibrary {
 public:
  static constexpr float RADIUS_SETUP_MULTIPLIER = 200.f;

  static std::optional<RouletteLibrary> FromJson(std::string_view text, std::string* error) {
    return ReadLibraryJson<RouletteLibrary>(text, error);
  }
  static void DescribeLibraryFields(LibraryFieldList<RouletteLibrary>& f) {
    f.Add("_amountCards", &RouletteLibrary::_amountCards)
        .Add("_radius", &RouletteLibrary::_radius)
        .Add("_rotateClockwise", &RouletteLibrary::_rotateClockwise)
        .Add("_curveAccelerationToConstantSpeed",
             &RouletteLibrary::_curveAccelerationToConstantSpeed)
        .Add("_angleExtraSpin", &RouletteLibrary::_angleExtraSpin)
        .Add("_speedExtraSpin", &RouletteLibrary::_speedExtraSpin)
        .Add("_stopCurveType", &RouletteLibrary::_stopCurveType)
        .Add("_timeToSpinSlowlyAfterRefill", &RouletteLibrary::_timeToSpinSlowlyAfterRefill)
        .Add("_cardRevealFXs", &RouletteLibrary::_cardRevealFXs)
        .Add("_mainCardFXs", &RouletteLibrary::_mainCardFXs);
  }

  int32_t AmountCards() const { return _amountCards; }
  float Radius() const { return _radius; }
  float RadiusSetUp() const { return _radius * RADIUS_SETUP_MULTIPLIER; }
  bool RotateClockwise() const { return _rotateClockwise; }
  const AngleExtraSpinData& AngleExtraSpin() const { return _angleExtraSpin; }
  const SpeedExtraSpinData& SpeedExtraSpin() const { return _speedExtraSpin; }
  // OutQuart when the asset names no ease the tweens know.
  tween::Ease StopCurveType() const;
  float TimeToSpinSlowlyAfterRefill() const { return _timeToSpinSlowlyAfterRefill; }

  // The acceleration curve's speed at `seconds`.
  float EvaluateCurve(float seconds) const;
  // The value of the curve's last key: the cruise speed (0 for an empty curve).
  float CruiseSpeed() const;

  std::optional<std::string> GetCardRevealFxByRarity(Rarity rarity) const;
  std::optional<std::string> GetMainCardFxByRarity(Rarity rarity) const;

  int32_t _amountCards = 14;
  float _radius = 5.f;
  bool _rotateClockwise = false;
  std::vector<RouletteCurveKey> _curveAccelerationToConstantSpeed;
  AngleExtraSpinData _angleExtraSpin;
  SpeedExtraSpinData _speedExtraSpin;
  tween::Ease _stopCurveType = tween::Ease::OutQuart;
  float _timeToSpinSlowlyAfterRefill = 1.f;
  std::vector<FxByRarity> _cardRevealFXs;
  std::vector<FxByRarity> _mainCardFXs;
};

}  // namespace zq
