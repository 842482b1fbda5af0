// engine::ParticleSystem: a particle emitter as a state holder.
//
// Particles are counted, not drawn: while emitting the system emits at its rate (per second of
// its clock) and its bursts at time 0 of each cycle, up to maxParticles alive; each particle
// lives startLifetime seconds. A cycle lasts duration seconds; a looping system starts the next
// one, another stops emitting. Once it has stopped emitting and its last particle has died the
// system is stopped: Stopped is raised (the stop action then disables or destroys the object,
// or does nothing more).
//
//   Play()          starts (or resumes) emitting; with_children also plays the systems below.
//   Stop(behavior)  StopEmitting lets alive particles finish; StopEmittingAndClear clears them
//                   at once (Stopped raised now).
//   Pause()         freezes time; Clear() drops the particles alive.
//
// Template fields: "duration", "looping", "playOnAwake", "startLifetime", "emissionRate",
// "burstCount", "maxParticles", "startColor", "simulationSpeed", "useUnscaledTime", "stopAction" (0
// none, 1 disable, 2 destroy, 3 callback).
#pragma once

#include <cstdint>
#include <vector>

#include "base/event.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

enum class ParticleStopBehavior : int32_t { StopEmitting, StopEmittingAndClear };
enum class ParticleStopAction : int32_t { None, Disable, Destroy, Callback };
constexpr int32_t JsonEnumCount(ParticleStopAction) {
  return static_cast<int32_t>(ParticleStopAction::Callback) + 1;
}

class ParticleSystem : public Component {
 public:
  static void DescribeFields(FieldList<ParticleSystem>& fields);

  float Duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool Looping() const { return looping_; }
  void SetLooping(bool value) { looping_ = value; }
  bool PlayOnAwake() const { return play_on_awake_; }
  void SetPlayOnAwake(bool value) { play_on_awake_ = value; }
  float StartLifetime() const { return start_lifetime_; }
  void SetStartLifetime(float seconds) { start_lifetime_ = seconds; }
  float EmissionRate() const { return emission_rate_; }
  void SetEmissionRate(float per_second) { emission_rate_ = per_second; }
  int32_t BurstCount() const { return burst_count_; }
  void SetBurstCount(int32_t count) { burst_count_ = count; }
  int32_t MaxParticles() const { return max_particles_; }
  void SetMaxParticles(int32_t count) { max_particles_ = count; }
  // The colour the renderer draws the particles in.
  Color StartColor() const { return start_color_; }
  void SetStartColor(Color color) { start_color_ = color; }
  ParticleStopAction StopAction() const { return stop_action_; }
  void SetStopAction(ParticleStopAction action) { stop_action_ = action; }

  void Play(bool with_children = true);
  void Stop(bool with_children = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool with_children = true);
  void Clear(bool with_children = true);
  // Emits count particles now (playing or not).
  void Emit(int32_t count);

  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  bool IsPaused() const { return paused_; }
  bool IsStopped() const { return !playing_ && !paused_; }
  // Emitting or with particles alive.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  int32_t ParticleCount() const { return static_cast<int32_t>(particles_.size()); }
  // Seconds particle i (0 the oldest) has lived; 0 out of range.
  float ParticleAge(int32_t i) const {
    return i >= 0 && i < ParticleCount() ? particles_[static_cast<size_t>(i)] : 0.0f;
  }
  // Seconds into the current cycle.
  float Time() const { return time_; }

  base::Event<void(ParticleSystem&)>& Stopped() { return stopped_; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::vector<ParticleSystem*> Systems(bool with_children);
  void Advance(float dt);
  void Spawn(int32_t count);
  void FinishIfDone();

  float duration_ = 5.0f;
  bool looping_ = true;
  bool play_on_awake_ = true;
  float start_lifetime_ = 5.0f;
  float emission_rate_ = 10.0f;
  int32_t burst_count_ = 0;
  int32_t max_particles_ = 1000;
  Color start_color_ = Color::White();
  float simulation_speed_ = 1.0f;
  bool use_unscaled_time_ = false;
  ParticleStopAction stop_action_ = ParticleStopAction::None;

  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  float emit_carry_ = 0.0f;
  bool burst_done_ = false;
  std::vector<float> particles_;  // age of each particle alive
  base::Event<void(ParticleSystem&)> stopped_;
};

}  // namespace engine
