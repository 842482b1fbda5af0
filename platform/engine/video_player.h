// engine::VideoPlayer: a video player as a state holder, with the events the game waits for.
//
// Nothing is decoded: a clip is a name, a frame count and a frame rate, and the player keeps the
// playback position on the engine's unscaled clock.
//
//   Prepare()   the clip is prepared in the player's next Update (PrepareCompleted is raised);
//               until then FrameCount() reads 0.
//   Play()      prepares first when needed; playback starts in the Update that finds the clip
//               prepared, showing frame 0 (Started is raised).
//   playing     each later Update adds the frame's unscaled delta to the position; the frame
//               index is floor(position * frame rate) (a frame rate of 0 advances one frame per
//               Update). When it reaches the frame count the end
//               of the clip is reached: LoopPointReached is raised, then a looping player starts
//               over at frame 0 and any other stops on its last frame.
//   Stop()      back to frame -1 (none shown) and not playing; the clip stays prepared. A player
//               whose object is disabled stops as well.
//
// Template fields: "clip" ({"name", "frameCount", "frameRate"}), "isLooping", "playOnAwake"
// (plays from Awake).
#pragma once

#include <cstdint>
#include <string>

#include "base/event.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace engine {

struct VideoClip {
  std::string name;
  uint64_t frameCount = 0;
  double frameRate = 30.0;

  // Length in seconds (0 for an empty clip or a frame rate of 0).
  double Length() const {
    return frameRate > 0.0 ? static_cast<double>(frameCount) / frameRate : 0.0;
  }
};

template <>
struct FieldCodec<VideoClip> {
  static bool Read(FieldReader& r, const nlohmann::json& j, VideoClip& out);
  static void Copy(const VideoClip& from, VideoClip& to, const FieldCopyContext&) { to = from; }
};

class VideoPlayer : public Component {
 public:
  static void DescribeFields(FieldList<VideoPlayer>& fields);

  const VideoClip& Clip() const { return clip_; }
  // A new clip stops playback and needs preparing again.
  void SetClip(VideoClip clip);
  bool IsLooping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }
  bool PlayOnAwake() const { return play_on_awake_; }
  void SetPlayOnAwake(bool play) { play_on_awake_ = play; }

  void Prepare();
  bool IsPrepared() const { return prepared_; }
  void Play();
  void Pause();
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool IsPaused() const { return paused_; }

  // Index of the frame shown, -1 before the first.
  int64_t Frame() const { return frame_; }
  // The clip's frame count once prepared, 0 before.
  uint64_t FrameCount() const { return prepared_ ? clip_.frameCount : 0; }
  // Playback position in seconds.
  double Time() const { return position_; }

  base::Event<void(VideoPlayer&)>& PrepareCompleted() { return prepare_completed_; }
  base::Event<void(VideoPlayer&)>& Started() { return started_; }
  base::Event<void(VideoPlayer&)>& LoopPointReached() { return loop_point_reached_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void BeginPlayback();

  VideoClip clip_;
  bool looping_ = false;
  bool play_on_awake_ = false;
  bool preparing_ = false;
  bool prepared_ = false;
  bool play_requested_ = false;
  bool playing_ = false;
  bool paused_ = false;
  int64_t frame_ = -1;
  double position_ = 0.0;
  base::Event<void(VideoPlayer&)> prepare_completed_;
  base::Event<void(VideoPlayer&)> started_;
  base::Event<void(VideoPlayer&)> loop_point_reached_;
};

}  // namespace engine
