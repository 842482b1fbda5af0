// RandomDelayedTimeline: replays a timeline (a shine on a decoration) after pauses drawn at
// random between `_minTimeBetweenGleam` and `_maxTimeBetweenGleam` seconds of game time (both
// ends included). The first pause is drawn when the component starts.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/timeline.h"

namespace zq {

class RandomDelayedTimeline : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<RandomDelayedTimeline>& f);

  // The game time of the next play.
  float TimeToPlay() const { return _timeToPlay; }

  engine::Ref<engine::Timeline> _timeline;
  float _minTimeBetweenGleam = 3.f;
  float _maxTimeBetweenGleam = 6.f;

 protected:
  void Start() override;
  void Update() override;

 private:
  void DrawNextTime();

  float _timeToPlay = 0.f;
};

}  // namespace zq
