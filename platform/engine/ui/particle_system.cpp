/*
 * Simulates particles as a list of ages that grows by spawning and shrinks as ages reach the
 * lifetime. Update scales the frame time and hands it to Advance, which ages, removes and spawns
 * particles, moves the cycle clock and lets FinishIfDone detect the end. Play, Stop and Pause
 * mostly flip the playing, emitting and paused flags that steer this path. A paused system is
 * still a playing one, and a system that has stopped emitting keeps playing until its list is
 * empty.
 */
#include "platform/engine/ui/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace engine {

void ParticleSystem::DescribeFields(FieldList<ParticleSystem>& f) {
  f.Add("duration", &ParticleSystem::duration_)
      .Add("looping", &ParticleSystem::looping_)
      .Add("playOnAwake", &ParticleSystem::play_on_awake_)
      .Add("startLifetime", &ParticleSystem::start_lifetime_)
      .Add("emissionRate", &ParticleSystem::emission_rate_)
      .Add("burstCount", &ParticleSystem::burst_count_)
      .Add("maxParticles", &ParticleSystem::max_particles_)
      .Add("startColor", &ParticleSystem::start_color_)
      .Add("simulationSpeed", &ParticleSystem::simulation_speed_)
      .Add("useUnscaledTime", &ParticleSystem::use_unscaled_time_)
      .Add("stopAction", &ParticleSystem::stop_action_);
}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool with_children) {
  if (!with_children) return {this};
  return GetGameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool with_children) {
  for (ParticleSystem* p : Systems(with_children)) {
    // Resuming keeps the cycle time, the carry and the living particles; nothing restarts.
    if (p->paused_) {
      p->paused_ = false;
      continue;
    }
    // A second Play during emission changes nothing. A system that is only waiting for its last
    // particles starts a new cycle beside them.
    if (p->playing_ && p->emitting_) continue;
    p->playing_ = true;
    p->emitting_ = true;
    p->time_ = 0.0f;
    p->emit_carry_ = 0.0f;
    p->burst_done_ = false;
  }
}

void ParticleSystem::Stop(bool with_children, ParticleStopBehavior behavior) {
  for (ParticleSystem* p : Systems(with_children)) {
    if (!p->playing_ && !p->paused_) continue;
    p->emitting_ = false;
    p->paused_ = false;
    p->playing_ = true;  // until the last particle dies
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) p->particles_.clear();
    // With no particles left, Stopped is raised inside this call, not on the next frame.
    p->FinishIfDone();
  }
}

void ParticleSystem::Pause(bool with_children) {
  for (ParticleSystem* p : Systems(with_children)) {
    if (p->playing_) p->paused_ = true;
  }
}

void ParticleSystem::Clear(bool with_children) {
  for (ParticleSystem* p : Systems(with_children)) p->particles_.clear();
}

void ParticleSystem::Emit(int32_t count) {
  Spawn(count);
}

void ParticleSystem::Spawn(int32_t count) {
  // With a maximum of 1000 and 990 alive, a request for 25 adds 10. A maximum lowered below the
  // living count gives negative room, which the next line turns into 0.
  const auto room = static_cast<int32_t>(std::max(0, max_particles_) - ParticleCount());
  const int32_t n = std::clamp(count, 0, std::max(0, room));
  // New particles go at the end, which keeps the list oldest first as ParticleAge expects.
  particles_.insert(particles_.end(), static_cast<size_t>(n), 0.0f);
}

void ParticleSystem::Advance(float dt) {
  // Particles alive move on the screen: the UI is drawn again.
  if (!particles_.empty() || emitting_) UiChanges::Touch(*this, UiChange::Look);
  // Ageing comes before spawning, so particles born in this step start at age 0 instead of dt.
  for (float& age : particles_) age += dt;
  std::erase_if(particles_, [&](float age) { return age >= start_lifetime_; });
  if (emitting_) {
    if (!burst_done_) {
      Spawn(burst_count_);
      burst_done_ = true;
    }
    time_ += dt;
    emit_carry_ += emission_rate_ * dt;
    const auto n = static_cast<int32_t>(std::floor(emit_carry_));
    // The fraction carries over: at 10 per second and steps of 0.016 s the carry grows by 0.16,
    // and the seventh step reaches 1.12, emits one and keeps 0.12.
    emit_carry_ -= static_cast<float>(n);
    Spawn(n);
    if (time_ >= duration_) {
      // A zero duration ends emission after one step, and fmod never divides by zero.
      if (looping_ && duration_ > 0.0f) {
        // The overshoot is kept: 5.02 s in a 5 s cycle becomes 0.02. The new cycle's burst comes
        // with the next step.
        time_ = std::fmod(time_, duration_);
        burst_done_ = false;
      } else {
        time_ = duration_;
        emitting_ = false;
      }
    }
  }
  FinishIfDone();
}

void ParticleSystem::FinishIfDone() {
  if (!playing_ || emitting_ || !particles_.empty()) return;
  // The state is reset before the event, so listeners already see a stopped system.
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  Ref<ParticleSystem> self(this);
  stopped_.Raise(*this);
  // A listener may have destroyed this component, and then no member may be touched.
  if (!self) return;
  switch (stop_action_) {
    case ParticleStopAction::Disable:
      GetGameObject().SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      engine::Destroy(&GetGameObject());
      break;
    case ParticleStopAction::None:
    case ParticleStopAction::Callback:
      break;
  }
}

void ParticleSystem::OnEnable() {
  if (play_on_awake_) Play(false);
}

void ParticleSystem::Update() {
  if (!playing_ || paused_) return;
  // A negative speed counts as 0, so ages never run backwards.
  const float dt = (use_unscaled_time_ ? Time::UnscaledDeltaTime() : Time::DeltaTime()) *
                   std::max(0.0f, simulation_speed_);
  Advance(dt);
}

void ParticleSystem::OnDisable() {
  // Whoever waits for the end hears of it; the stop action does not run on a disabled object.
  const bool was_running = playing_ || paused_;
  playing_ = false;
  emitting_ = false;
  paused_ = false;
  particles_.clear();
  time_ = 0.0f;
  if (was_running) stopped_.Raise(*this);
}

}  // namespace engine
