// GleamEffect: the values of a call to action's gleam over time, without a graphic of its own.
// Enabled, it runs (after a random pause) a sequence that grows it from the configuration's
// initial to its final scale and moves it from its rest to its target position over `duration`,
// while its colour goes to the middle colour and back in two halves; then, while runs are left
// (`loops`: 0 and 1 one run, N runs, negative endless), it waits a random pause and runs again
// from the initial values. Every change is published to the subscribers (colour, position,
// scale), which apply it to their own images; a shared gleam serves many of them at once.
//
//   auto gleam = factory->GetGleamEffect(configuration);
//   gleam->SetPositions(restPosition, targetPosition);
//   gleam->SuscribeToUpdate(handler);
//   gleam->SetEnable(true);
//
// A pooled object: recycling stops it and forgets its configuration and subscribers.
#pragma once

#include <cstdint>
#include <memory>

#include "base/callback.h"
#include "base/event.h"
#include "frame/pool/poolable_class.h"
#include "platform/engine/math.h"
#include "platform/tween/tween.h"
#include "ui/effects/gleam_effect_library.h"

namespace zq {

class GleamEffect : public PoolableClass {
 public:
  using UpdateHandler = base::Callback<void(engine::Color, engine::Vector3, engine::Vector3)>;

  base::Event<void(engine::Color, engine::Vector3, engine::Vector3)> OnUpdateEffectHandler;

  // Stores the configuration the first time only.
  void Setup(std::shared_ptr<const GleamEffectConfiguration> pConfiguration);
  void SetPositions(engine::Vector3 initial, engine::Vector3 target);
  void SuscribeToUpdate(const UpdateHandler& handler);
  void UnsuscribeToUpdate(const UpdateHandler& handler);
  void SetEnable(bool enable);

  const GleamEffectConfiguration* Configuration() const { return configuration.get(); }
  bool IsInitialized() const { return initialized; }
  bool InProgress() const { return inProgress; }
  int32_t CurrentLoop() const { return currentLoop; }
  engine::Color CurrentColor() const { return currentColor; }
  engine::Vector3 CurrentPosition() const { return currentPosition; }
  engine::Vector3 CurrentScale() const { return currentScale; }

 private:
  void OnRecycled() override;
  void ResetToInitialValues();
  void Publish();
  void Run(float delay);
  void Restart();

  engine::Color currentColor;
  engine::Vector3 initialPosition;
  engine::Vector3 targetPosition;
  engine::Vector3 currentPosition;
  engine::Vector3 currentScale{1.0f, 1.0f, 1.0f};
  bool initialized = false;
  bool inProgress = false;
  std::shared_ptr<const GleamEffectConfiguration> configuration;
  tween::Sequence sequence;
  int32_t currentLoop = 0;
};

}  // namespace zq
