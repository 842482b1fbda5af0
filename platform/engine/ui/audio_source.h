// engine::AudioSource: a sound player on an object, as a state holder.
//
// Nothing is heard: the clip is a name and a length, and the source keeps the position on the
// engine's unscaled clock times the pitch. A clip that reaches its end loops or stops (Finished
// raised). One-shots are recorded (OneShots) and last their clip's length without a state.
//
// Template fields: "clip" ({"name", "length"} or a name), "volume", "pitch", "loop", "mute",
// "playOnAwake".
#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace engine {

struct AudioClip {
  std::string name;  // empty: no clip
  float length = 0.0f;
  bool operator==(const AudioClip&) const = default;
};

template <>
struct FieldCodec<AudioClip> {
  static bool Read(FieldReader& r, const nlohmann::json& j, AudioClip& out);
  static void Copy(const AudioClip& from, AudioClip& to, const FieldCopyContext&) { to = from; }
};

class AudioSource : public Component {
 public:
  static void DescribeFields(FieldList<AudioSource>& fields);

  const AudioClip& Clip() const { return clip_; }
  // A new clip stops playback.
  void SetClip(AudioClip clip);
  float Volume() const { return volume_; }
  // Clamped to [0, 1].
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  bool Loop() const { return loop_; }
  void SetLoop(bool value) { loop_ = value; }
  bool Mute() const { return mute_; }
  void SetMute(bool value) { mute_ = value; }
  bool PlayOnAwake() const { return play_on_awake_; }
  void SetPlayOnAwake(bool value) { play_on_awake_ = value; }

  // From the start (no clip: nothing, logged).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const AudioClip& clip, float volume_scale = 1.0f);

  bool IsPlaying() const { return playing_; }
  float Time() const { return time_; }
  const std::vector<AudioClip>& OneShots() const { return one_shots_; }

  base::Event<void(AudioSource&)>& Finished() { return finished_; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  AudioClip clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool play_on_awake_ = false;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  std::vector<AudioClip> one_shots_;
  base::Event<void(AudioSource&)> finished_;
};

}  // namespace engine
