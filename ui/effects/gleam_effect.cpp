/*
 * Runs the gleam as a loop: SetEnable(true) loads the run counter and calls Run, Run builds one
 * tween sequence, and its completion calls Restart, which calls Run again or lets the gleam rest.
 * The tweens only write the current values; the sequence's update callback passes them on through
 * Publish. inProgress covers both the pause and the run itself, and keeps a second sequence from
 * starting beside the first.
 */
#include "ui/effects/gleam_effect.h"

#include "platform/engine/random/random.h"

namespace zq {

void GleamEffect::Setup(std::shared_ptr<const GleamEffectConfiguration> pConfiguration) {
  if (initialized) return;
  configuration = std::move(pConfiguration);
  initialized = configuration != nullptr;
}

void GleamEffect::SetPositions(engine::Vector3 initial, engine::Vector3 target) {
  initialPosition = initial;
  targetPosition = target;
}

void GleamEffect::SuscribeToUpdate(const UpdateHandler& handler) {
  OnUpdateEffectHandler.Add(handler);
}

void GleamEffect::UnsuscribeToUpdate(const UpdateHandler& handler) {
  OnUpdateEffectHandler.Remove(handler);
}

void GleamEffect::SetEnable(bool enable) {
  if (!configuration) return;  // not set up: nothing to run
  if (enable) {
    // Enabling during a run reloads the counter and publishes the initial values, but Run then
    // returns early and the existing sequence carries on.
    currentLoop = configuration->loops;
    ResetToInitialValues();
    Run(engine::Random::Range(configuration->minDelayToFirstLoop,
                              configuration->maxDelayToFirstLoop));
    return;
  }
  if (sequence.IsActive()) sequence.Kill();
  inProgress = false;
}

void GleamEffect::ResetToInitialValues() {
  currentColor = configuration->initialColor;
  currentScale = configuration->initialScale;
  currentPosition = initialPosition;
  Publish();
}

void GleamEffect::Publish() {
  if (!OnUpdateEffectHandler.Empty()) {
    OnUpdateEffectHandler.Raise(currentColor, currentPosition, currentScale);
  }
}

void GleamEffect::Run(float delay) {
  if (inProgress) return;
  // Counts this run off before it plays: loops 3 goes to 2, 1 and 0, giving three runs. 0 and
  // negative values stay as they are, so 0 stops after one run and -1 never reaches 0.
  if (currentLoop > 0) --currentLoop;
  inProgress = true;
  const GleamEffectConfiguration& c = *configuration;
  // With duration 0.6 and delay 1.0, scale and position move from 1.0 s to 1.6 s, while the colour
  // reaches the middle at 1.3 s and is back at 1.6 s.
  const float half = c.duration / 2.0f;
  sequence = tween::NewSequence();
  sequence
      .Insert(delay,
              tween::To([this] { return currentScale; },
                        [this](engine::Vector3 v) { currentScale = v; }, c.finalScale, c.duration)
                  .SetEase(c.easeCurve))
      .Insert(delay, tween::To([this] { return currentPosition; },
                               [this](engine::Vector3 v) { currentPosition = v; }, targetPosition,
                               c.duration)
                         .SetEase(c.easeCurve))
      .Insert(delay, tween::To([this] { return currentColor; },
                               [this](engine::Color v) { currentColor = v; }, c.middleColor, half)
                         .SetEase(c.easeCurve))
      .Insert(delay + half,
              tween::To([this] { return currentColor; },
                        [this](engine::Color v) { currentColor = v; }, c.initialColor, half)
                  .SetEase(c.easeCurve));
  sequence.OnUpdate([this] { Publish(); }).OnComplete([this] { Restart(); });
  // The sequence dies with the gleam, so its callbacks never outlive it.
  if (auto self = Self<GleamEffect>()) sequence.SetLink(std::weak_ptr<const void>(self));
}

void GleamEffect::Restart() {
  // Cleared first, since Run returns at once while it is set.
  inProgress = false;
  if (currentLoop != 0) {
    Run(engine::Random::Range(configuration->minDelayBetweenLoops,
                              configuration->maxDelayBetweenLoops));
  }
  ResetToInitialValues();
}

void GleamEffect::OnRecycled() {
  if (sequence.IsActive()) sequence.Kill();
  sequence = {};
  configuration.reset();
  initialized = false;
  inProgress = false;
  OnUpdateEffectHandler.Clear();
}

}  // namespace zq
