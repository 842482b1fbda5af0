/*
 * Replays a timeline at random intervals by comparing game time with a stored deadline on each
 * update. Every deadline passed draws the next one.
 */
#include "ui/animators/random_delayed_timeline.h"

#include "platform/engine/random/random.h"
#include "platform/engine/time.h"

namespace zq {

void RandomDelayedTimeline::DescribeFields(engine::FieldList<RandomDelayedTimeline>& f) {
  f.Add("_timeline", &RandomDelayedTimeline::_timeline)
      .Add("_minTimeBetweenGleam", &RandomDelayedTimeline::_minTimeBetweenGleam)
      .Add("_maxTimeBetweenGleam", &RandomDelayedTimeline::_maxTimeBetweenGleam);
}

void RandomDelayedTimeline::Start() {
  // Without this first draw the deadline would still be 0 and the timeline would play almost at
  // once.
  DrawNextTime();
}

void RandomDelayedTimeline::Update() {
  if (engine::Time::Elapsed() <= _timeToPlay) return;
  if (engine::Timeline* timeline = _timeline.Get()) timeline->Play();
  // Drawn from the current time, so a long frame causes one play, not several to catch up.
  DrawNextTime();
}

void RandomDelayedTimeline::DrawNextTime() {
  _timeToPlay =
      engine::Time::Elapsed() + engine::Random::Range(_minTimeBetweenGleam, _maxTimeBetweenGleam);
}

}  // namespace zq
