/*
 * Keeps playback as two flags and a position: Play, Stop and Pause only set them, while Update
 * moves the position and decides when the clip loops or ends. One-shots bypass this state.
 */
#include "platform/engine/ui/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/log/log.h"
#include "platform/engine/time.h"

namespace engine {

// An object is read into a local first, so a failed read leaves out as it was.
bool FieldCodec<AudioClip>::Read(FieldReader& r, const nlohmann::json& j, AudioClip& out) {
  if (j.is_null()) {
    out = AudioClip{};
    return true;
  }
  if (j.is_string()) {
    // With length 0, a clip that does not loop ends in the first Update after Play.
    out = AudioClip{j.get<std::string>(), 0.0f};
    return true;
  }
  if (!j.is_object()) return r.Expected("a clip name or {\"name\", \"length\"}", j);
  AudioClip c;
  if (!r.ReadMember(j, "name", c.name)) return false;
  const bool timed = r.Member(j, "length", [&](const nlohmann::json& v) {
    if (!FieldCodec<float>::Read(r, v, c.length)) return false;
    // A NaN length fails this comparison too and is refused.
    return c.length >= 0.0f || r.Fail("must be at least 0");
  });
  if (!timed) return false;
  out = std::move(c);
  return true;
}

void AudioSource::DescribeFields(FieldList<AudioSource>& f) {
  f.Add("clip", &AudioSource::clip_)
      .AddProperty<float>(
          "volume", [](const AudioSource& a) { return a.volume_; },
          [](AudioSource& a, float v) { a.SetVolume(v); })
      .Add("pitch", &AudioSource::pitch_)
      .Add("loop", &AudioSource::loop_)
      .Add("mute", &AudioSource::mute_)
      .Add("playOnAwake", &AudioSource::play_on_awake_);
}

void AudioSource::SetClip(AudioClip clip) {
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // NaN is tested first because std::clamp would let it through.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
  if (clip_.name.empty()) {
    Log::Warning("AudioSource on '" + GetGameObject().Name() + "': no clip to play");
    return;
  }
  playing_ = true;
  paused_ = false;
  time_ = 0.0f;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
}

void AudioSource::Pause() {
  // playing_ stays true, so IsPlaying also reports a paused source.
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClip& clip, float) {
  one_shots_.push_back(clip);
}

void AudioSource::OnEnable() {
  if (play_on_awake_ && !clip_.name.empty()) Play();
}

void AudioSource::Update() {
  if (!playing_ || paused_) return;
  // The absolute value makes a negative pitch run forwards.
  time_ += Time::UnscaledDeltaTime() * std::fabs(pitch_);
  if (time_ < clip_.length) return;
  if (loop_) {
    // The overshoot is kept: at length 2, a time of 2.3 wraps to 0.3. Length 0 is split off
    // because fmod by 0 gives NaN.
    time_ = clip_.length > 0.0f ? std::fmod(time_, clip_.length) : 0.0f;
    return;
  }
  // The state is reset before the event, so a handler can call Play without having it undone here.
  playing_ = false;
  time_ = 0.0f;
  finished_.Raise(*this);
}

void AudioSource::OnDisable() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
}

}  // namespace engine
