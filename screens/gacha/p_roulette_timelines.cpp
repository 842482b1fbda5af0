/*
 * Plays the wheel's timelines one at a time and turns their named markers into actions. current_
 * is the one timeline allowed to speak: Play and RunToEnd stop the previous one and replace it
 * before any marker is handled. Markers arrive from the engine during play, or from Play and
 * RunToEnd directly for those the engine does not raise, and all end in OnMarkerReached. That
 * switches an object on or off, or passes the name to OnMarker, whose handler may start another
 * timeline, so the loops check current_ before each marker.
 */
#include "screens/gacha/p_roulette_timelines.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "frame/audio/i_audio.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "platform/engine/game_object.h"
#include "ui/animators/playable_director_extensions.h"

namespace zq {

void P_RouletteTimelines::DescribeFields(engine::FieldList<P_RouletteTimelines>& f) {
  f.Add("_initialTimeline", &P_RouletteTimelines::_initialTimeline)
      .Add("_startTimeline", &P_RouletteTimelines::_startTimeline)
      .Add("_startReadyTimeline", &P_RouletteTimelines::_startReadyTimeline)
      .Add("_stopTimeline", &P_RouletteTimelines::_stopTimeline)
      .Add("_unitRevealTimeline", &P_RouletteTimelines::_unitRevealTimeline)
      .Add("_currencyRevealTimeline", &P_RouletteTimelines::_currencyRevealTimeline)
      .Add("_refillTimeline", &P_RouletteTimelines::_refillTimeline)
      .Add("_summaryAfterPostRollTimeline", &P_RouletteTimelines::_summaryAfterPostRollTimeline);
}

// Subscribes to each assigned timeline a single time; later plays reuse these handlers and rely on
// current_ to filter them.
void P_RouletteTimelines::Awake() {
  engine::Ref<P_RouletteTimelines> self(this);
  for (engine::Timeline* timeline :
       {_initialTimeline.Get(), _startTimeline.Get(), _startReadyTimeline.Get(),
        _stopTimeline.Get(), _unitRevealTimeline.Get(), _currencyRevealTimeline.Get(),
        _refillTimeline.Get(), _summaryAfterPostRollTimeline.Get()}) {
    if (!timeline) continue;
    timeline->MarkerReached().Add([self](engine::Timeline& playing, const std::string& name) {
      // Only the current timeline speaks: one stopped on the way says nothing more.
      if (self && self->current_.Get() == &playing) self->OnMarkerReached(name);
    });
  }
}

void P_RouletteTimelines::SetUp() {
  Play(_initialTimeline);
}
void P_RouletteTimelines::PlayStartAccelerating() {
  Play(_startTimeline);
}
void P_RouletteTimelines::ShowStopButton() {
  Play(_startReadyTimeline);
}
void P_RouletteTimelines::PlayStop() {
  Play(_stopTimeline);
}

void P_RouletteTimelines::PlayPostRoll(Server::ERewardType rewardType) {
  if (auto audio = Containers::TryResolve<IAudio>()) audio->PlaySound(Sound::Shiny);
  // Any type other than UNIT gets the currency reveal.
  Play(rewardType == Server::ERewardType::UNIT ? _unitRevealTimeline : _currencyRevealTimeline);
}

void P_RouletteTimelines::PlayRefill() {
  Play(_refillTimeline);
}
void P_RouletteTimelines::PlaySummaryAfterPostRoll() {
  // Jumps to the end state instead of playing, so the markers it passes are delivered before this
  // call returns.
  RunToEnd(_summaryAfterPostRollTimeline);
}
void P_RouletteTimelines::Skip() {
  // The stop that is playing is run on from where it is; any other starts over.
  if (current_.Get() != _stopTimeline.Get()) Play(_stopTimeline);
  RunToEnd(_stopTimeline);
}
void P_RouletteTimelines::SkipToWaitingToRefill() {
  RunToEnd(_refillTimeline);
}

void P_RouletteTimelines::Recycle() {
  for (engine::Timeline* timeline :
       {_initialTimeline.Get(), _startTimeline.Get(), _startReadyTimeline.Get(),
        _stopTimeline.Get(), _unitRevealTimeline.Get(), _currencyRevealTimeline.Get(),
        _refillTimeline.Get(), _summaryAfterPostRollTimeline.Get()}) {
    if (timeline) timeline->Stop();
  }
  // With no current timeline, the handlers from Awake ignore any marker that still arrives.
  current_ = nullptr;
}

void P_RouletteTimelines::Play(const engine::Ref<engine::Timeline>& timeline) {
  if (current_ && current_.Get() != timeline.Get()) current_->Stop();
  // Set before playing, so that markers raised during the start pass the filter in Awake. A null
  // timeline also becomes current, which leaves the previous one stopped and silent.
  current_ = timeline;
  if (!timeline) return;
  timeline->Stop();
  timeline->Play();
  // Playing raises the markers after the start; those at the start apply as it starts.
  engine::Ref<P_RouletteTimelines> self(this);
  // Loops over a copy, because a marker's handler can run other code while the loop is going.
  for (const engine::TimelineMarker& marker : std::vector(timeline->Asset().markers)) {
    // self is tested first: timeline refers to a member of this object and must not be read once
    // the object is gone.
    if (!self || current_.Get() != timeline.Get()) return;
    if (marker.time <= 0.0) OnMarkerReached(marker.name);
  }
}

void P_RouletteTimelines::RunToEnd(const engine::Ref<engine::Timeline>& timeline) {
  if (current_ && current_.Get() != timeline.Get()) current_->Stop();
  current_ = timeline;
  if (!timeline) return;
  // Read before End moves the time, as it marks where the undelivered markers begin.
  const double from = timeline->Time();
  PlayableDirectorExtensions::End(timeline.Get());
  // End moves the time without raising markers: deliver the ones it passed, in time order.
  std::vector<engine::TimelineMarker> passed;
  for (const engine::TimelineMarker& marker : timeline->Asset().markers) {
    // The start is excluded and the end included. From 0.8 in a timeline of 2 seconds, markers at
    // 0.5, 1.2, 2 and 2.5 give 1.2 and 2.
    if (marker.time > from && marker.time <= timeline->Duration()) {
      passed.push_back(marker);
    }
  }
  // Stable, so markers at the same time keep their order in the asset; a hide followed by a show
  // of one object ends with it shown.
  std::stable_sort(passed.begin(), passed.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  engine::Ref<P_RouletteTimelines> self(this);
  for (const engine::TimelineMarker& marker : passed) {
    if (!self || current_.Get() != timeline.Get()) return;
    OnMarkerReached(marker.name);
  }
  if (self && timeline && timeline->IsPlaying()) timeline->Stop();
}

void P_RouletteTimelines::OnMarkerReached(const std::string& name) {
  const std::string_view text(name);
  const bool show = text.starts_with("show ");
  if (show || text.starts_with("hide ")) {
    // Both prefixes are five characters long, so "show Panel/Button" leaves the path
    // "Panel/Button", looked up from this object.
    const std::string_view path = text.substr(5);
    if (engine::GameObject* target = GetGameObject().Find(path)) {
      target->SetActive(show);
    } else {
      LoggerUtil::LogWarning(LoggerTags::Roulette, "A wheel timeline names no object {0}",
                             std::string(path));
    }
    // Show and hide markers end here even when the object is not found; OnMarker gets only the
    // other names.
    return;
  }
  if (OnMarker) OnMarker(name);
}

}  // namespace zq
