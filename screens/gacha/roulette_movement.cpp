/*
 * Spins the prize wheel up along a speed curve and brings it to rest at a target angle, in either
 * direction. A routine raises the speed frame by frame; Decelerate ends it, fixes the final
 * rotation, adds extra turns and derives a duration, and a tween then moves the rotation there.
 * These steps share the target rotation and must keep their order, because the anticlockwise
 * variant holds it in an intermediate form until the duration is known. Skipping jumps straight to
 * the final rotation.
 */
#include "screens/gacha/roulette_movement.h"

#include <cmath>

#include "platform/engine/time.h"

namespace zq {

std::shared_ptr<ARouletteMovement> ARouletteMovement::Make(const RouletteLibrary& library,
                                                           FrameTime frameTime) {
  if (library.RotateClockwise()) {
    return std::make_shared<RouletteClockwiseMovement>(library, std::move(frameTime));
  }
  return std::make_shared<RouletteAnticlockwiseMovement>(library, std::move(frameTime));
}

ARouletteMovement::ARouletteMovement(const RouletteLibrary& library, int32_t direction,
                                     FrameTime frameTime)
    : _rouletteConfigData(library),
      _speedDirectionFactor(direction),
      frameTime_(std::move(frameTime)) {}

ARouletteMovement::~ARouletteMovement() {
  // The routine and the tween both use this object, so neither may outlive it.
  KillAcceleration();
  if (stopTween_.IsActive()) stopTween_.Kill();
}

float ARouletteMovement::FrameSeconds() const {
  return frameTime_ ? frameTime_() : engine::Time::DeltaTime();
}

void ARouletteMovement::SetInitialSpeed() {
  _currentSpeed = _rouletteConfigData.EvaluateCurve(0.f);
  _isDecelerating = false;
}

float ARouletteMovement::CalculateCurrentRotation() const {
  const float radius = _rouletteConfigData.Radius();
  // The negated test also catches a NaN radius, which a plain "<= 0" would let through to the
  // division.
  if (!(radius > 0.f)) return 0.f;  // a wheel without radius does not turn
  // Speed over radius is an angular speed, so the result is this frame's turn in radians: speed
  // 10, radius 2, factor -1 and 0.02 s give -0.1.
  return _currentSpeed * static_cast<float>(_speedDirectionFactor) / radius * FrameSeconds();
}

void ARouletteMovement::KillAcceleration() {
  if (auto* scheduler = routines::Scheduler::Current()) scheduler->Kill(acceleration_);
  acceleration_ = {};
}

void ARouletteMovement::StartAccelerating(std::function<void()> onAccelerationCompleteCallback) {
  _isDecelerating = false;
  KillAcceleration();
  auto* scheduler = routines::Scheduler::Current();
  // Without a scheduler nothing starts, and the completion callback is not called.
  if (!scheduler) return;
  acceleration_ =
      scheduler->Start(EvaluateAccelerationCurve(std::move(onAccelerationCompleteCallback)),
                       std::weak_ptr<const void>(alive_));
}

routines::Routine ARouletteMovement::EvaluateAccelerationCurve(std::function<void()> onComplete) {
  const float cruise = _rouletteConfigData.CruiseSpeed();
  float elapsed = 0.f;
  _currentSpeed = 0.f;
  // Time is summed from frames and the speed is read from the curve, so completion depends on the
  // curve reaching cruise speed. A cruise speed of 0 or less completes without waiting for a
  // frame.
  while (_currentSpeed < cruise) {
    co_await routines::NextFrame();
    elapsed += FrameSeconds();
    _currentSpeed = _rouletteConfigData.EvaluateCurve(elapsed);
  }
  if (onComplete) onComplete();
}

float ARouletteMovement::TargetYaw() const {
  float yaw = _targetTransform ? _targetTransform() : 0.f;
  if (!std::isfinite(yaw)) return 0.f;
  // Brings the angle into [0, 360): -450 becomes -90 and then 270. A tiny negative angle can round
  // up to exactly 360 when the circle is added, hence the last test.
  yaw = std::fmod(yaw, CIRCLE_CIRCUMFERENCE_DEGREES);
  if (yaw < 0.f) yaw += CIRCLE_CIRCUMFERENCE_DEGREES;
  if (yaw >= CIRCLE_CIRCUMFERENCE_DEGREES) yaw = 0.f;
  return yaw;
}

void ARouletteMovement::CheckSpeedExtraSpin() {
  const SpeedExtraSpinData& data = _rouletteConfigData.SpeedExtraSpin();
  if (_currentSpeed >= data.MaxSpeedToReach) {
    _targetRotation += static_cast<float>(data.ExtraSpins) * CIRCLE_CIRCUMFERENCE_DEGREES;
  }
}

float ARouletteMovement::BoundTimeToStop(float seconds) {
  // NaN needs its own test, since it fails both comparisons and would be returned as it is. An
  // infinite time is cut to kMaxTimeToStop.
  if (std::isnan(seconds) || seconds <= 0.f) return kFallbackTimeToStop;
  return seconds > kMaxTimeToStop ? kMaxTimeToStop : seconds;
}

void ARouletteMovement::Decelerate(float pivotRotationY, std::function<void(float)> actionUpdate,
                                   std::function<void()> actionCompleted) {
  KillAcceleration();
  CurrentRotation_ = pivotRotationY;
  _isDecelerating = true;
  // Extra turns are added before the duration is computed, so that it covers the whole distance.
  CalcFinalRouletteRotation();
  CheckAngleExtraSpin();
  CheckSpeedExtraSpin();
  CalcTimeToStopRoulette();
  if (stopTween_.IsActive()) stopTween_.Kill();
  stopTween_ =
      tween::To([this] { return CurrentRotation_; },
                [this](float value) { CurrentRotation_ = value; }, _targetRotation, _timeToStop)
          .SetEase(_rouletteConfigData.StopCurveType())
          .OnUpdate([this, actionUpdate] {
            if (actionUpdate) actionUpdate(CurrentRotation_);
          })
          .OnComplete([this, actionCompleted] {
            _isDecelerating = false;
            if (actionCompleted) actionCompleted();
          });
}

void ARouletteMovement::SkipToEnd(float pivotRotationY) {
  CurrentRotation_ = pivotRotationY;
  // A running stop already has its final target, so only the tween is ended. Otherwise the target
  // is computed without extra spins, as whole turns do not change where the wheel rests.
  if (_isDecelerating) {
    if (stopTween_.IsActive()) stopTween_.Kill();
    _isDecelerating = false;
  } else {
    KillAcceleration();
    CalcFinalRouletteRotation();
    // Needed for more than the duration: the anticlockwise variant gives the target its final
    // value here.
    CalcTimeToStopRoulette();
  }
  CurrentRotation_ = _targetRotation;
}

void RouletteClockwiseMovement::CalcFinalRouletteRotation() {
  // From 30 with a target yaw of 90, the wheel turns on by 270 to 300.
  _targetRotation = CurrentRotation_ + (CIRCLE_CIRCUMFERENCE_DEGREES - TargetYaw());
}

void RouletteClockwiseMovement::CheckAngleExtraSpin() {
  const AngleExtraSpinData& data = _rouletteConfigData.AngleExtraSpin();
  if (_targetRotation - CurrentRotation_ <= data.MinAngleToStop) {
    _targetRotation += static_cast<float>(data.ExtraSpins) * CIRCLE_CIRCUMFERENCE_DEGREES;
  }
}

void RouletteClockwiseMovement::CalcTimeToStopRoulette() {
  const float v = CalculateCurrentRotation();
  const float d = (_targetRotation - CurrentRotation_) * DEG_TO_RAD;
  // With v = 0.1 and d = 4, this is 4 / (0.1 - 0.00125), about 40.5 before bounding. A v of 0
  // gives infinity, and a v above 2d a negative time; both are bounded.
  _timeToStop = BoundTimeToStop(d / (v + v * v / (-2.f * d)));
}

void RouletteAnticlockwiseMovement::CalcFinalRouletteRotation() {
  // An intermediate value: from 30 with a target yaw of 90 it is 420, which CalcTimeToStopRoulette
  // turns into the final -60.
  _targetRotation = TargetYaw() + CIRCLE_CIRCUMFERENCE_DEGREES - CurrentRotation_;
}

void RouletteAnticlockwiseMovement::CheckAngleExtraSpin() {
  const AngleExtraSpinData& data = _rouletteConfigData.AngleExtraSpin();
  // Turning this way, the distance to the target is the yaw itself.
  if (TargetYaw() <= data.MinAngleToStop) {
    _targetRotation += static_cast<float>(data.ExtraSpins) * CIRCLE_CIRCUMFERENCE_DEGREES;
  }
}

void RouletteAnticlockwiseMovement::CalcTimeToStopRoulette() {
  const float v = CalculateCurrentRotation();
  // Undoes the offsets of the intermediate value, leaving the yaw plus any extra turns: 420 - 360
  // + 30 = 90 degrees.
  const float d = (_targetRotation - CIRCLE_CIRCUMFERENCE_DEGREES + CurrentRotation_) * DEG_TO_RAD;
  // Positive whenever the formula means something (0 < |v| <= 2d); bounded otherwise.
  const float t = d / (std::fabs(v) - v * v / (2.f * d));
  _timeToStop = BoundTimeToStop(t);
  // Must follow the distance above, which needs the intermediate value: 420 becomes -60, which is
  // 90 back from 30.
  _targetRotation = -(_targetRotation - CIRCLE_CIRCUMFERENCE_DEGREES);
}

}  // namespace zq
