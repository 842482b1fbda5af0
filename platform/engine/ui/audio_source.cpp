#include "platform/engine/ui/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/log/log.h"
#include "platform/engine/time.h"

namespace engine {

std::optional<std::string> FieldCodec<AudioClip>::Read(const nlohmann::json& j, AudioClip& out,
                                                       const FieldReadContext& ctx) {
  if (j.is_null()) {
    out = AudioClip{};
    return std::nullopt;
  }
  if (j.is_string()) {
    out = AudioClip{j.get<std::string>(), 0.0f};
    return std::nullopt;
  }
  if (!j.is_object()) return "expected a clip name or {\"name\", \"length\"}";
  AudioClip c;
  if (auto it = j.find("name"); it != j.end()) {
    if (auto err = FieldCodec<std::string>::Read(*it, c.name, ctx)) return "name: " + *err;
  }
  if (auto it = j.find("length"); it != j.end()) {
    if (auto err = FieldCodec<float>::Read(*it, c.length, ctx)) return "length: " + *err;
    if (!(c.length >= 0.0f) || !std::isfinite(c.length)) return "length: must be at least 0";
  }
  out = std::move(c);
  return std::nullopt;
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
  time_ += Time::UnscaledDeltaTime() * std::fabs(pitch_);
  if (time_ < clip_.length) return;
  if (loop_) {
    time_ = clip_.length > 0.0f ? std::fmod(time_, clip_.length) : 0.0f;
    return;
  }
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
