// engine::Timeline: an animation timeline player as a state holder.
//
// A timeline asset is a name, a duration in seconds, the names of its tracks (which the game
// binds to components by name) and markers (named points in time). Nothing is animated: the
// player keeps the time, its play state and the bindings, and raises events the game waits for.
//
//   Play()       from the start unless paused (a paused timeline resumes where it was);
//                Played is raised. A timeline with no asset does nothing.
//   playing      each Update adds the frame's delta (scaled, or unscaled with
//                UpdateMode::UnscaledGameTime; Manual leaves the time alone) and evaluates;
//                markers passed are raised (MarkerReached) in time order. At the duration:
//                wrap None stops (time back to 0, Stopped raised), Hold stays at the end and
//                keeps playing, Loop starts over.
//   Pause()      keeps the time; Paused is raised. Resume() continues.
//   Stop()       time back to 0, not playing, Stopped raised (when it was playing or paused).
//                Disabling the component stops it too.
//   SetTime(t)   moves the time (clamped to [0, duration]) without evaluating; Evaluate()
//                applies the current time (Evaluated raised, the count moves on).
//
// Template fields: "asset" ({"name", "duration", "tracks": [..], "markers": [{"name",
// "time"}]}), "playOnAwake", "wrapMode" (0 none, 1 hold, 2 loop), "updateMode" (0 game time,
// 1 unscaled game time, 2 manual), "initialTime".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

struct TimelineMarker {
  std::string name;
  double time = 0.0;
  bool operator==(const TimelineMarker&) const = default;
};

struct TimelineAsset {
  std::string name;
  double duration = 0.0;
  std::vector<std::string> tracks;
  std::vector<TimelineMarker> markers;
  bool operator==(const TimelineAsset&) const = default;
};

template <>
struct FieldCodec<TimelineAsset> {
  static bool Read(FieldReader& r, const nlohmann::json& j, TimelineAsset& out);
  static void Copy(const TimelineAsset& from, TimelineAsset& to, const FieldCopyContext&) {
    to = from;
  }
};

enum class WrapMode : int32_t { None, Hold, Loop };
enum class TimelineUpdateMode : int32_t { GameTime, UnscaledGameTime, Manual };
enum class PlayState : int32_t { Paused, Playing };
constexpr int32_t JsonEnumCount(WrapMode) {
  return static_cast<int32_t>(WrapMode::Loop) + 1;
}
constexpr int32_t JsonEnumCount(TimelineUpdateMode) {
  return static_cast<int32_t>(TimelineUpdateMode::Manual) + 1;
}

class Timeline : public Component {
 public:
  static void DescribeFields(FieldList<Timeline>& fields);

  const TimelineAsset& Asset() const { return asset_; }
  // A new asset stops the timeline.
  void SetAsset(TimelineAsset asset);
  bool PlayOnAwake() const { return play_on_awake_; }
  void SetPlayOnAwake(bool value) { play_on_awake_ = value; }
  WrapMode GetWrapMode() const { return wrap_mode_; }
  void SetWrapMode(WrapMode mode) { wrap_mode_ = mode; }
  TimelineUpdateMode UpdateMode() const { return update_mode_; }
  void SetUpdateMode(TimelineUpdateMode mode) { update_mode_ = mode; }

  void Play();
  // Plays another asset from its start.
  void Play(TimelineAsset asset);
  void Pause();
  void Resume();
  void Stop();
  void Evaluate();

  PlayState State() const { return playing_ ? PlayState::Playing : PlayState::Paused; }
  bool IsPlaying() const { return playing_; }
  double Time() const { return time_; }
  void SetTime(double time);
  double Duration() const { return asset_.duration; }
  // Evaluations since the component was made (each Update that played, and each Evaluate).
  int64_t EvaluationCount() const { return evaluations_; }

  // Track bindings by track name; a binding to an object that died reads null.
  void SetGenericBinding(const std::string& track, Component* target);
  Component* GetGenericBinding(std::string_view track) const;

  base::Event<void(Timeline&)>& Played() { return played_; }
  base::Event<void(Timeline&)>& Paused() { return paused_; }
  base::Event<void(Timeline&)>& Stopped() { return stopped_; }
  base::Event<void(Timeline&)>& Evaluated() { return evaluated_; }
  base::Event<void(Timeline&, const std::string&)>& MarkerReached() { return marker_reached_; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void RaiseMarkers(double from, double to);
  void EvaluateNow();

  TimelineAsset asset_;
  bool play_on_awake_ = false;
  WrapMode wrap_mode_ = WrapMode::None;
  TimelineUpdateMode update_mode_ = TimelineUpdateMode::GameTime;
  double initial_time_ = 0.0;
  double time_ = 0.0;
  bool playing_ = false;
  bool paused_state_ = false;
  int64_t evaluations_ = 0;
  std::map<std::string, Ref<Component>, std::less<>> bindings_;
  base::Event<void(Timeline&)> played_;
  base::Event<void(Timeline&)> paused_;
  base::Event<void(Timeline&)> stopped_;
  base::Event<void(Timeline&)> evaluated_;
  base::Event<void(Timeline&, const std::string&)> marker_reached_;
};

}  // namespace engine
