// CurrencyAnimation: a currency amount on screen counted from one value to another. With
// animation, after `_settings.Delay()` the amount counts over `Duration()` with `Ease()`, the
// counting sound plays and the start timeline, then the travelling one; at the end the sound
// stops with its closing sound, the two timelines stop, the end timeline plays and, once it has
// stopped, the completion callback runs. Without animation the amount is shown at once and the
// callback runs at once.
//
//   currency->IncrementTo(120, 170, [] { ShowNextReward(); }, true);
//
// Each call runs its own callback once, even when another call starts before it ends (an
// earlier count is not stopped: both count on, the later one writes last). Amounts are shown as
// plain digits, without separators. The sounds go through the project container's IAudio.
#pragma once

#include <cstdint>
#include <functional>

#include "frame/pool/poolable_component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/timeline.h"
#include "platform/tween/ease.h"

namespace zq {

class CurrencyAnimation : public PoolableComponent {
 public:
  class Settings {
   public:
    float Duration() const { return _duration; }
    tween::Ease Ease() const { return _ease; }
    float Delay() const { return _delay; }

    float _duration = 0.8f;
    tween::Ease _ease = tween::Ease::OutQuad;
    float _delay = 0.0f;
  };

  static void DescribeFields(engine::FieldList<CurrencyAnimation>& f);

  void IncrementTo(int32_t from, int32_t to, std::function<void()> onCompleteAnimation,
                   bool hasAnimation);

  int32_t CurrentValue() const { return _currentValue; }

  engine::Ref<engine::Timeline> _startPlayableDirector;
  engine::Ref<engine::Timeline> _travelingPlayableDirector;
  engine::Ref<engine::Timeline> _endPlayableDirector;
  Settings _settings;
  engine::Ref<engine::Label> _text;

 private:
  void Show(int32_t value);

  int32_t _currentValue = 0;
  std::function<void()> _onCompleteAnimation;
};

}  // namespace zq
