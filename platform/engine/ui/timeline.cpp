#include "platform/engine/ui/timeline.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/time.h"

namespace engine {

std::optional<std::string> FieldCodec<TimelineAsset>::Read(const nlohmann::json& j,
                                                           TimelineAsset& out,
                                                           const FieldReadContext& ctx) {
  if (!j.is_object()) return "expected {\"name\", \"duration\", \"tracks\", \"markers\"}";
  TimelineAsset a;
  if (auto it = j.find("name"); it != j.end()) {
    if (auto err = FieldCodec<std::string>::Read(*it, a.name, ctx)) return "name: " + *err;
  }
  if (auto it = j.find("duration"); it != j.end()) {
    if (auto err = FieldCodec<double>::Read(*it, a.duration, ctx)) return "duration: " + *err;
    if (!(a.duration >= 0.0) || !std::isfinite(a.duration)) {
      return "duration: must be a finite number of seconds, at least 0";
    }
  }
  if (auto it = j.find("tracks"); it != j.end()) {
    if (auto err = FieldCodec<std::vector<std::string>>::Read(*it, a.tracks, ctx)) {
      return "tracks: " + *err;
    }
  }
  if (auto it = j.find("markers"); it != j.end()) {
    if (!it->is_array()) return "markers: expected an array";
    for (size_t i = 0; i < it->size(); ++i) {
      const nlohmann::json& m = (*it)[i];
      const std::string where = "markers: item " + std::to_string(i) + ": ";
      if (!m.is_object()) return where + "expected {\"name\", \"time\"}";
      TimelineMarker marker;
      if (auto n = m.find("name"); n != m.end()) {
        if (auto err = FieldCodec<std::string>::Read(*n, marker.name, ctx)) return where + *err;
      }
      if (auto t = m.find("time"); t != m.end()) {
        if (auto err = FieldCodec<double>::Read(*t, marker.time, ctx)) return where + *err;
      }
      a.markers.push_back(std::move(marker));
    }
    std::stable_sort(
        a.markers.begin(), a.markers.end(),
        [](const TimelineMarker& x, const TimelineMarker& y) { return x.time < y.time; });
  }
  out = std::move(a);
  return std::nullopt;
}

void Timeline::DescribeFields(FieldList<Timeline>& f) {
  f.Add("asset", &Timeline::asset_)
      .Add("playOnAwake", &Timeline::play_on_awake_)
      .Add("wrapMode", &Timeline::wrap_mode_)
      .Add("updateMode", &Timeline::update_mode_)
      .Add("initialTime", &Timeline::initial_time_);
}

void Timeline::SetAsset(TimelineAsset asset) {
  Stop();
  asset_ = std::move(asset);
}

void Timeline::Play() {
  if (playing_) return;
  if (paused_state_) {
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
    if (m.time > from && m.time <= to) marker_reached_.Raise(*this, m.name);
  }
}

void Timeline::OnEnable() {
  if (play_on_awake_) Play();
}

void Timeline::Update() {
  if (!playing_ || update_mode_ == TimelineUpdateMode::Manual) return;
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
      time_ = duration;
      RaiseMarkers(from, duration);
      if (self) EvaluateNow();
      return;
    case WrapMode::Loop:
      RaiseMarkers(from, duration);
      if (!self) return;
      time_ = duration > 0.0 ? std::fmod(next, duration) : 0.0;
      RaiseMarkers(-1.0, time_);
      if (self) EvaluateNow();
      return;
  }
}

void Timeline::OnDisable() {
  Stop();
}

}  // namespace engine
