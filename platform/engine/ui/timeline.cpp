/*
 * Runs a clock over a sorted list of markers and tells listeners about it through events. Update
 * advances the time, raises the markers it passed and then the evaluated event, and the wrap mode
 * decides what happens at the end. Play, Pause, Resume and Stop keep the playing and paused flags
 * from being set together, and Stop clears both and rewinds. In manual mode Update does nothing,
 * and the owner calls SetTime and Evaluate.
 */
#include "platform/engine/ui/timeline.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/time.h"

namespace engine {

bool FieldCodec<TimelineAsset>::Read(FieldReader& r, const nlohmann::json& j, TimelineAsset& out) {
  if (!j.is_object()) return r.Expected("{\"name\", \"duration\", \"tracks\", \"markers\"}", j);
  // Filled locally and moved out at the end, so a failed read leaves out untouched.
  TimelineAsset a;
  if (!r.ReadMember(j, "name", a.name)) return false;
  const bool timed = r.Member(j, "duration", [&](const nlohmann::json& v) {
    if (!FieldCodec<double>::Read(r, v, a.duration)) return false;
    return a.duration >= 0.0 || r.Fail("must be a finite number of seconds, at least 0");
  });
  if (!timed || !r.ReadMember(j, "tracks", a.tracks)) return false;
  const bool marked = r.Member(j, "markers", [&](const nlohmann::json& markers) {
    if (!markers.is_array()) return r.Expected("array", markers);
    for (size_t i = 0; i < markers.size(); ++i) {
      const nlohmann::json& m = markers[i];
      TimelineMarker marker;
      const bool read = r.InElement(i, [&] {
        if (!m.is_object()) return r.Expected("{\"name\", \"time\"}", m);
        return r.ReadMember(m, "name", marker.name) && r.ReadMember(m, "time", marker.time);
      });
      if (!read) return false;
      a.markers.push_back(std::move(marker));
    }
    return true;
  });
  if (!marked) return false;
  // Markers at the same time keep the order of the JSON, which is the order RaiseMarkers raises
  // them in.
  std::stable_sort(
      a.markers.begin(), a.markers.end(),
      [](const TimelineMarker& x, const TimelineMarker& y) { return x.time < y.time; });
  out = std::move(a);
  return true;
}

void Timeline::DescribeFields(FieldList<Timeline>& f) {
  f.Add("asset", &Timeline::asset_)
      .Add("playOnAwake", &Timeline::play_on_awake_)
      .Add("wrapMode", &Timeline::wrap_mode_)
      .Add("updateMode", &Timeline::update_mode_)
      .Add("initialTime", &Timeline::initial_time_);
}

void Timeline::SetAsset(TimelineAsset asset) {
  // Stopping comes first, so handlers of the stop still find the old asset.
  Stop();
  asset_ = std::move(asset);
}

void Timeline::Play() {
  if (playing_) return;
  if (paused_state_) {
    // A paused timeline goes on from where it was and ignores the initial time.
    Resume();
    return;
  }
  playing_ = true;
  time_ = std::clamp(initial_time_, 0.0, asset_.duration);
  played_.Raise(*this);
}

void Timeline::Play(TimelineAsset asset) {
  Stop();
  asset_ = std::move(asset);
  Play();
}

void Timeline::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_state_ = true;
  paused_.Raise(*this);
}

void Timeline::Resume() {
  if (!paused_state_) return;
  paused_state_ = false;
  playing_ = true;
  played_.Raise(*this);
}

void Timeline::Stop() {
  if (!playing_ && !paused_state_) return;
  playing_ = false;
  paused_state_ = false;
  time_ = 0.0;
  stopped_.Raise(*this);
}

void Timeline::Evaluate() {
  EvaluateNow();
}

void Timeline::EvaluateNow() {
  ++evaluations_;
  evaluated_.Raise(*this);
}

void Timeline::SetTime(double time) {
  if (std::isnan(time)) time = 0.0;
  time_ = std::clamp(time, 0.0, asset_.duration);
}

void Timeline::SetGenericBinding(const std::string& track, Component* target) {
  bindings_[track] = target;
}

Component* Timeline::GetGenericBinding(std::string_view track) const {
  auto it = bindings_.find(track);
  return it != bindings_.end() ? it->second.Get() : nullptr;
}

void Timeline::RaiseMarkers(double from, double to) {
  for (const TimelineMarker& m : asset_.markers) {
    // The start is excluded and the end included, so a marker on the border of two frames is
    // raised once.
    if (m.time > from && m.time <= to) marker_reached_.Raise(*this, m.name);
  }
}

void Timeline::OnEnable() {
  if (play_on_awake_) Play();
}

void Timeline::Update() {
  if (!playing_ || update_mode_ == TimelineUpdateMode::Manual) return;
  // Handlers may destroy this timeline; self is tested after they ran, before evaluation goes on.
  Ref<Timeline> self(this);
  const double dt = update_mode_ == TimelineUpdateMode::UnscaledGameTime ? Time::UnscaledDeltaTime()
                                                                         : Time::DeltaTime();
  const double duration = asset_.duration;
  double next = time_ + dt;
  if (next < duration) {
    const double from = time_;
    time_ = next;
    RaiseMarkers(from, next);
    if (self) EvaluateNow();
    return;
  }
  const double from = time_;
  switch (wrap_mode_) {
    case WrapMode::None:
      time_ = duration;
      RaiseMarkers(from, duration);
      if (!self) return;
      EvaluateNow();
      if (self && playing_) Stop();
      return;
    case WrapMode::Hold:
      // The timeline stays playing at the end: later frames evaluate again, but from then equals
      // duration and no marker repeats.
      time_ = duration;
      RaiseMarkers(from, duration);
      if (self) EvaluateNow();
      return;
    case WrapMode::Loop:
      RaiseMarkers(from, duration);
      if (!self) return;
      // With a duration of 2, a next of 2.2 continues at 0.2; fmod by 0 would give NaN.
      time_ = duration > 0.0 ? std::fmod(next, duration) : 0.0;
      // Starting at -1 lets a marker at time 0 be raised when a new round begins.
      RaiseMarkers(-1.0, time_);
      if (self) EvaluateNow();
      return;
  }
}

void Timeline::OnDisable() {
  Stop();
}

}  // namespace engine
