// The prize wheel's motion maths: the slow spin, the acceleration along the library's speed
// curve, and the stop that lands the won item's container on the stop point (yaw 0) after extra
// full turns. RouletteClockwiseMovement turns the yaw upwards, RouletteAnticlockwiseMovement
// downwards; RouletteMovementEngine drives one of them.
//
//   auto movement = ARouletteMovement::Make(library);
//   movement->SetTargetTransform([slot] { return slot->WorldYaw(); });
//   movement->Decelerate(pivotYaw, [&](float yaw) { pivot->SetYaw(yaw); }, OnLanded);
//
// Speeds are in the curve's units per second; a frame turns speed / radius × frame time
// degrees. The deceleration tween always ends on the target, whatever its duration; the
// duration keeps its formula, but a frame speed of 0, or one above twice the travel (which make
// it infinite or negative), gives kFallbackTimeToStop, and no stop lasts over kMaxTimeToStop.
#pragma once

#include <functional>
#include <memory>

#include "platform/routines/routine.h"
#include "platform/routines/scheduler.h"
#include "platform/tween/tween.h"
#include "ui/libraries/roulette_library.h"

namespace zq {

class IRouletteMovement {
 public:
  virtual ~IRouletteMovement() = default;
  virtual float CurrentRotation() const = 0;
  // The won container's world yaw, in degrees.
  virtual void SetTargetTransform(std::function<float()> targetTransform) = 0;
  virtual void SetInitialSpeed() = 0;
  // This frame's turn in degrees (signed by the direction).
  virtual float CalculateCurrentRotation() const = 0;
  virtual void StartAccelerating(std::function<void()> onAccelerationCompleteCallback) = 0;
  virtual void Decelerate(float pivotRotationY, std::function<void(float)> actionUpdate,
                          std::function<void()> actionCompleted) = 0;
  virtual void SkipToEnd(float pivotRotationY) = 0;
};

class ARouletteMovement : public IRouletteMovement {
 public:
  static constexpr float CIRCLE_CIRCUMFERENCE_DEGREES = 360.f;
  static constexpr float CIRCLE_HALF_CIRCUMFERENCE_DEGREES = 180.f;
  static constexpr float CIRCLE_PI_RADIANS_MULTIPLIER = 2.f;
  static constexpr float DEG_TO_RAD = 0.017453292f;
  static constexpr float kFallbackTimeToStop = 4.f;
  static constexpr float kMaxTimeToStop = 15.f;

  using FrameTime = std::function<float()>;

  // The movement of the library's direction; frameTime defaults to the engine's frame delta.
  static std::shared_ptr<ARouletteMovement> Make(const RouletteLibrary& library,
                                                 FrameTime frameTime = nullptr);

  ~ARouletteMovement() override;

  float CurrentRotation() const override { return CurrentRotation_; }
  void SetTargetTransform(std::function<float()> targetTransform) override {
    _targetTransform = std::move(targetTransform);
  }
  void SetInitialSpeed() override;
  float CalculateCurrentRotation() const override;
  void StartAccelerating(std::function<void()> onAccelerationCompleteCallback) override;
  void Decelerate(float pivotRotationY, std::function<void(float)> actionUpdate,
                  std::function<void()> actionCompleted) override;
  void SkipToEnd(float pivotRotationY) override;

  float CurrentSpeed() const { return _currentSpeed; }
  void SetCurrentSpeed(float speed) { _currentSpeed = speed; }
  float TargetRotation() const { return _targetRotation; }
  float TimeToStop() const { return _timeToStop; }
  bool IsDecelerating() const { return _isDecelerating; }
  int32_t SpeedDirectionFactor() const { return _speedDirectionFactor; }

 protected:
  ARouletteMovement(const RouletteLibrary& library, int32_t direction, FrameTime frameTime);

  virtual routines::Routine EvaluateAccelerationCurve(std::function<void()> onComplete);
  virtual void CalcFinalRouletteRotation() = 0;
  virtual void CheckAngleExtraSpin() = 0;
  virtual void CalcTimeToStopRoulette() = 0;
  void CheckSpeedExtraSpin();
  // The won container's yaw in [0, 360).
  float TargetYaw() const;
  float FrameSeconds() const;
  // The formula's time, bounded (see the header).
  static float BoundTimeToStop(float seconds);

  RouletteLibrary _rouletteConfigData;
  float _currentSpeed = 0.f;
  int32_t _speedDirectionFactor = 1;
  float _targetRotation = 0.f;
  std::function<float()> _targetTransform;
  float _timeToStop = 0.f;
  bool _isDecelerating = false;
  float CurrentRotation_ = 0.f;

 private:
  void KillAcceleration();

  FrameTime frameTime_;
  routines::Handle acceleration_;
  tween::Tween stopTween_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class RouletteClockwiseMovement final : public ARouletteMovement {
 public:
  explicit RouletteClockwiseMovement(const RouletteLibrary& library, FrameTime frameTime = nullptr)
      : ARouletteMovement(library, 1, std::move(frameTime)) {}

 protected:
  void CalcFinalRouletteRotation() override;
  void CheckAngleExtraSpin() override;
  void CalcTimeToStopRoulette() override;
};

class RouletteAnticlockwiseMovement final : public ARouletteMovement {
 public:
  explicit RouletteAnticlockwiseMovement(const RouletteLibrary& library,
                                         FrameTime frameTime = nullptr)
      : ARouletteMovement(library, -1, std::move(frameTime)) {}

 protected:
  void CalcFinalRouletteRotation() override;
  void CheckAngleExtraSpin() override;
  void CalcTimeToStopRoulette() override;
};

}  // namespace zq
