/*
 * Steps a video player through preparing, playing, pausing and stopping. Play on an unprepared
 * clip only records a request; the next Update marks the clip prepared and begins playback, and
 * later Updates turn the accumulated unscaled time into a frame index until the clip ends. The
 * flags, frame and position are written before an event is raised, so a handler sees the new state
 * and may itself call Play or Stop.
 */
#include "platform/engine/video_player.h"

#include <cmath>
#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/engine/ref.h"

namespace engine {

bool FieldCodec<VideoClip>::Read(FieldReader& r, const nlohmann::json& j, VideoClip& out) {
  if (!j.is_object()) return r.Expected("an object {name, frameCount, frameRate}", j);
  // Members are read into a copy, so a failed read leaves out untouched and an absent member keeps
  // its earlier value.
  VideoClip clip = out;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const nlohmann::json& v = it.value();
    const bool read = r.InMember(it.key(), [&] {
      if (it.key() == "name") return FieldCodec<std::string>::Read(r, v, clip.name);
      if (it.key() == "frameCount") return FieldCodec<uint64_t>::Read(r, v, clip.frameCount);
      if (it.key() == "frameRate") {
        if (!FieldCodec<double>::Read(r, v, clip.frameRate)) return false;
        return clip.frameRate >= 0.0 || r.Fail("expected a frame rate of 0 or more");
      }
      return r.Fail("unknown member");
    });
    if (!read) return false;
  }
  out = std::move(clip);
  return true;
}

void VideoPlayer::DescribeFields(FieldList<VideoPlayer>& fields) {
  fields.Add("clip", &VideoPlayer::clip_)
      .Add("isLooping", &VideoPlayer::looping_)
      .Add("playOnAwake", &VideoPlayer::play_on_awake_);
}

void VideoPlayer::SetClip(VideoClip clip) {
  Stop();
  clip_ = std::move(clip);
  // Stop has dropped a waiting Play; clearing both flags also drops a waiting Prepare, so the new
  // clip needs its own call.
  prepared_ = false;
  preparing_ = false;
}

void VideoPlayer::Prepare() {
  if (!prepared_) preparing_ = true;
}

void VideoPlayer::Play() {
  if (playing_) {
    paused_ = false;
    return;
  }
  play_requested_ = true;
  if (prepared_) {
    BeginPlayback();
  } else {
    preparing_ = true;
  }
}

void VideoPlayer::Pause() {
  if (playing_) paused_ = true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  paused_ = false;
  play_requested_ = false;
  frame_ = -1;
  position_ = 0.0;
}

void VideoPlayer::BeginPlayback() {
  play_requested_ = false;
  playing_ = true;
  paused_ = false;
  position_ = 0.0;
  frame_ = 0;
  started_.Raise(*this);
}

void VideoPlayer::Awake() {
  if (play_on_awake_) Play();
}

void VideoPlayer::OnDisable() {
  Stop();
}

void VideoPlayer::Update() {
  Ref<VideoPlayer> self(this);
  if (preparing_) {
    preparing_ = false;
    prepared_ = true;
    prepare_completed_.Raise(*this);
    // A handler may have destroyed the player, so self is tested before a member is read again.
    if (!self) return;
    // A handler that called Stop has cleared the request, and one that called Play has already
    // begun playback.
    if (play_requested_ && !playing_) BeginPlayback();
    return;
  }
  if (!playing_ || paused_) return;
  Engine* engine = Engine::Current();
  position_ += engine != nullptr ? engine->UnscaledDeltaTime() : 0.0f;
  // A rate of 0 shows one frame per engine frame.
  int64_t frame = frame_ + 1;
  if (clip_.frameRate > 0.0) {
    // A huge rate from a template must not overflow the conversion: past the end is enough.
    const double exact = std::floor(position_ * clip_.frameRate + 1e-6);
    frame = exact < 9.0e18 ? static_cast<int64_t>(exact) : INT64_MAX;
  }
  if (clip_.frameRate <= 0.0) position_ = static_cast<double>(frame);
  auto count = static_cast<int64_t>(clip_.frameCount);
  if (frame < count) {
    frame_ = frame;
    return;
  }
  // End of the clip.
  if (looping_) {
    frame_ = 0;
    position_ = 0.0;
  } else {
    // A clip of 90 frames stops on index 89; an empty one ends at -1.
    frame_ = count > 0 ? count - 1 : -1;
    playing_ = false;
  }
  loop_point_reached_.Raise(*this);
}

}  // namespace engine
