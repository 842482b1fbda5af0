/*
 * Runs a spin of the wheel as a chain of states, with a sound at the main steps. SetState ties the
 * state to the per-frame updates: they start with the slow spin, carry on through acceleration and
 * cruise, and end when the stop begins, so that BetterUpdate and the deceleration do not both
 * write the pivot's yaw. SetUp comes first, since SetTargetTransform and the spin methods work on
 * the movement it stores. The callbacks given to the movement and to the stop call hold a weak
 * pointer to alive_ and do nothing once the engine is gone.
 */
#include "screens/gacha/roulette_movement_engine.h"

#include "frame/audio/i_audio.h"
#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "screens/gacha/market_ui.h"

namespace zq {

namespace {

void StopSound(Sound sound) {
  if (auto audio = Containers::TryResolve<IAudio>()) audio->StopSound(sound);
}

}  // namespace

RouletteMovementEngine::~RouletteMovementEngine() {
  if (registered_) {
    if (auto* callbacks = UniqueInstanceLocator::PeekSceneComponent<EngineCallbacksSystem>()) {
      callbacks->RemoveUpdateTrigger(this);
    }
  }
}

void RouletteMovementEngine::SetUp(
    std::string gachaId, std::shared_ptr<IRouletteMovement> movement,
    std::shared_ptr<IUC_StopRoulette> stopRoulette, std::function<void()> onStopReached,
    std::function<void(Server::ERouletteState)> onStopBackendCallCompleted) {
  _gachaId = std::move(gachaId);
  _rouletteMovement = std::move(movement);
  stopRoulette_ = std::move(stopRoulette);
  onStopReached_ = std::move(onStopReached);
  onStopBackendCallCompleted_ = std::move(onStopBackendCallCompleted);
}

// Forwarded straight to the movement and not kept here: a call before SetUp has no effect, and a
// new SetUp needs a new call.
void RouletteMovementEngine::SetTargetTransform(std::function<float()> targetTransform) {
  if (_rouletteMovement) _rouletteMovement->SetTargetTransform(std::move(targetTransform));
}

void RouletteMovementEngine::SetState(State state) {
  _currentState = state;
  auto* callbacks = UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>();
  switch (state) {
    case State::WaitingToSpinMoving:
    case State::SpinningSlowly:
      if (callbacks) callbacks->AddUpdateTrigger(this, true);
      registered_ = true;
      break;
    case State::BeingStopped:
    case State::Stopped:
      // registered_ limits the removal to an engine that was added, so entering Stopped a second
      // time, as the end of Skip does, removes nothing.
      if (callbacks && registered_) callbacks->RemoveUpdateTrigger(this);
      registered_ = false;
      break;
    case State::Spinning:
    case State::WaitingToStop:
      break;  // the pivot keeps turning from the slow spin on
  }
}

void RouletteMovementEngine::BetterUpdate() {
  if (!_rouletteMovement || !_pivotTransform) return;
  // The frame turn carries its own sign, so the same sum serves both directions. The yaw is not
  // wrapped here: 350 plus a turn of 20 is passed on as 370.
  _pivotTransform->SetYaw(_pivotTransform->Yaw() + _rouletteMovement->CalculateCurrentRotation());
}

void RouletteMovementEngine::StartEngine() {
  market::Play(Sound::SlowRoulette);
  SetState(State::SpinningSlowly);
  if (_rouletteMovement) _rouletteMovement->SetInitialSpeed();
  SetState(State::WaitingToSpinMoving);
}

void RouletteMovementEngine::SpinSlowly() {
  market::Play(Sound::SlowRoulette);
  SetState(State::SpinningSlowly);
  if (_rouletteMovement) _rouletteMovement->SetInitialSpeed();
}

void RouletteMovementEngine::Accelerate(std::function<void()> onCruiseSpeedReached) {
  if (!_rouletteMovement) return;
  StopSound(Sound::SlowRoulette);
  market::Play(Sound::RouletteAcceleration);
  SetState(State::Spinning);
  std::weak_ptr<int> alive = alive_;
  _rouletteMovement->StartAccelerating([this, alive, onCruiseSpeedReached] {
    if (alive.expired()) return;
    market::Play(Sound::FastRoulette);
    // The state changes before the caller hears of it, so a StopAtReward made from inside
    // onCruiseSpeedReached is accepted.
    SetState(State::WaitingToStop);
    if (onCruiseSpeedReached) onCruiseSpeedReached();
  });
}

void RouletteMovementEngine::StopAtReward() {
  if (_currentState != State::WaitingToStop || !_rouletteMovement || !_pivotTransform) return;
  StopSound(Sound::FastRoulette);
  market::Play(Sound::RouletteStopping);
  // Ends the per-frame turning before the deceleration takes the yaw it starts from; otherwise
  // both would move the pivot.
  SetState(State::BeingStopped);
  std::weak_ptr<int> alive = alive_;
  _rouletteMovement->Decelerate(
      _pivotTransform->Yaw(),
      [this, alive](float rotation) {
        if (!alive.expired()) OnDecelerationUpdate(rotation);
      },
      [this, alive] {
        if (!alive.expired()) OnDecelerationCompleted();
      });
  // The server is told as the deceleration starts, not when the wheel lands, so its answer may
  // come before or after onStopReached_.
  SendStop();
}

void RouletteMovementEngine::Skip() {
  if (_currentState == State::Stopped || !_rouletteMovement || !_pivotTransform) return;
  // Read before SetState overwrites the state: BeingStopped means StopAtReward has already sent
  // this spin's stop call.
  const bool stopSent = _currentState == State::BeingStopped;
  StopSound(Sound::SlowRoulette);
  StopSound(Sound::RouletteAcceleration);
  StopSound(Sound::FastRoulette);
  StopSound(Sound::RouletteStopping);
  SetState(State::Stopped);
  if (!stopSent) SendStop();
  _rouletteMovement->SkipToEnd(_pivotTransform->Yaw());
  OnDecelerationUpdate(_rouletteMovement->CurrentRotation());
  OnDecelerationCompleted();
}

// Puts the wheel on its landing without the landing sound, the stop call or onStopReached_. Unlike
// Skip, it also works when the state is already Stopped.
void RouletteMovementEngine::SkipToWaitingToRefill() {
  SetState(State::Stopped);
  if (!_rouletteMovement || !_pivotTransform) return;
  _rouletteMovement->SkipToEnd(_pivotTransform->Yaw());
  OnDecelerationUpdate(_rouletteMovement->CurrentRotation());
}

void RouletteMovementEngine::StopEngine() {
  StopSound(Sound::SlowRoulette);
  SetState(State::Stopped);
}

void RouletteMovementEngine::OnDecelerationUpdate(float rotation) {
  if (_pivotTransform) _pivotTransform->SetYaw(rotation);
}

void RouletteMovementEngine::OnDecelerationCompleted() {
  market::Play(Sound::ExplodeItem);
  SetState(State::Stopped);
  if (onStopReached_) onStopReached_();
}

void RouletteMovementEngine::SendStop() {
  if (!stopRoulette_) {
    LoggerUtil::LogError(LoggerTags::Roulette, "The wheel stopped with no stop call to send");
    return;
  }
  // Set before the call, so that an answer arriving inside Stop clears it instead of being
  // overwritten.
  stopCallPending_ = true;
  std::weak_ptr<int> alive = alive_;
  stopRoulette_->Stop(_gachaId, [this, alive](Server::ERouletteState state) {
    if (alive.expired()) return;
    stopCallPending_ = false;
    if (onStopBackendCallCompleted_) onStopBackendCallCompleted_(state);
    std::vector<std::function<void()>> waiting;
    // The waiting callbacks are moved out first: one that queues another through WhenStopAnswered
    // then adds to a fresh list, not to the one being walked.
    waiting.swap(afterStop_);
    for (auto& callback : waiting) callback();
  });
}

void RouletteMovementEngine::WhenStopAnswered(std::function<void()> callback) {
  // An empty std::function would throw when called, so it is dropped here and never queued.
  if (!callback) return;
  if (!stopCallPending_) {
    callback();
    return;
  }
  afterStop_.push_back(std::move(callback));
}

}  // namespace zq
