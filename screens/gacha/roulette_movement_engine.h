// RouletteMovementEngine: the prize wheel's state and its pivot's turning. While it spins slowly,
// accelerates or cruises it turns the pivot each frame by the movement's frame turn; the stop
// hands the pivot to the movement's deceleration, which lands the won container on the stop
// point. Stopping or skipping is when the server hears that the wheel stopped ("StopRoulette",
// once per spin).
//
//   engine.SetUp(gachaId, movement, stopUseCase, OnLanded, OnStopAnswered);
//   engine.SetTargetTransform([slot] { return slot->WorldYaw(); });
//   engine.StartEngine();                     // slow spin
//   engine.Accelerate(ShowStopButton);        // cruise reached: WaitingToStop
//   engine.StopAtReward();                    // only in WaitingToStop
//
// Skip jumps to the landing from any state but Stopped (where it does nothing), sending the stop
// call unless the stop already did. WhenStopAnswered runs its callback once no stop call is on
// its way, so that the collection never overtakes the stop on the server.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/gacha/uc_collect_gacha.h"
#include "frame/callbacks/i_updatable.h"
#include "records/gacha_records.h"
#include "screens/gacha/roulette_movement.h"

namespace zq {

// The wheel's pivot as the engine turns it: its yaw in degrees about its up axis.
class IRoulettePivot {
 public:
  virtual ~IRoulettePivot() = default;
  virtual float Yaw() const = 0;
  virtual void SetYaw(float yaw) = 0;
};

class RouletteMovementEngine final : public IUpdatable {
 public:
  enum class State : int32_t {
    WaitingToSpinMoving = 0,
    Spinning = 1,
    WaitingToStop = 2,
    BeingStopped = 3,
    Stopped = 4,
    SpinningSlowly = 5,
  };

  explicit RouletteMovementEngine(std::shared_ptr<IRoulettePivot> pivotTransform)
      : _pivotTransform(std::move(pivotTransform)) {}
  ~RouletteMovementEngine() override;

  void SetUp(std::string gachaId, std::shared_ptr<IRouletteMovement> movement,
             std::shared_ptr<IUC_StopRoulette> stopRoulette, std::function<void()> onStopReached,
             std::function<void(Server::ERouletteState)> onStopBackendCallCompleted);
  void SetTargetTransform(std::function<float()> targetTransform);
  bool IsWaitingToStop() const { return _currentState == State::WaitingToStop; }
  State CurrentState() const { return _currentState; }

  void StartEngine();
  void SpinSlowly();
  void Accelerate(std::function<void()> onCruiseSpeedReached);
  // Ignored unless the wheel cruises (WaitingToStop).
  void StopAtReward();
  void Skip();
  void SkipToWaitingToRefill();
  void StopEngine();

  // Runs `callback` at once when no stop call is waiting for its answer, else with the answer.
  void WhenStopAnswered(std::function<void()> callback);
  bool IsStopCallPending() const { return stopCallPending_; }

  void BetterUpdate() override;

 private:
  void SetState(State state);
  void SendStop();
  void OnDecelerationUpdate(float rotation);
  void OnDecelerationCompleted();

  State _currentState = State::Stopped;
  std::shared_ptr<IRoulettePivot> _pivotTransform;
  std::shared_ptr<IRouletteMovement> _rouletteMovement;
  std::shared_ptr<IUC_StopRoulette> stopRoulette_;
  std::string _gachaId;
  std::function<void()> onStopReached_;
  std::function<void(Server::ERouletteState)> onStopBackendCallCompleted_;
  bool stopCallPending_ = false;
  std::vector<std::function<void()>> afterStop_;
  bool registered_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zq
