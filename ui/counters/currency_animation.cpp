/*
 * Runs a counter as one tween whose hooks drive the sounds and three timelines. IncrementTo sets
 * the start value and launches the tween; each step stores the value and writes the label, the
 * start hook begins the sound and the first timelines, and the completion hook ends them and leads
 * to the caller's callback. The hooks hold a Ref to the component and do nothing once it is
 * destroyed.
 */
#include "ui/counters/currency_animation.h"

#include <memory>
#include <string>
#include <utility>

#include "frame/audio/i_audio.h"
#include "frame/locator/containers.h"
#include "platform/tween/tween.h"
#include "ui/animators/playable_director_extensions.h"

namespace zq {
namespace {

// Null without a project container or a bound IAudio; the count then runs silently.
std::shared_ptr<IAudio> Audio() {
  di::Container* project = Containers::Project();
  return project ? project->TryResolve<IAudio>() : nullptr;
}

}  // namespace

void CurrencyAnimation::DescribeFields(engine::FieldList<CurrencyAnimation>& f) {
  f.Add("_startPlayableDirector", &CurrencyAnimation::_startPlayableDirector)
      .Add("_travelingPlayableDirector", &CurrencyAnimation::_travelingPlayableDirector)
      .Add("_endPlayableDirector", &CurrencyAnimation::_endPlayableDirector)
      .Add("_text", &CurrencyAnimation::_text)
      .AddProperty<float>(
          "_duration", [](const CurrencyAnimation& c) { return c._settings._duration; },
          [](CurrencyAnimation& c, float v) { c._settings._duration = v; })
      .AddProperty<float>(
          "_delay", [](const CurrencyAnimation& c) { return c._settings._delay; },
          [](CurrencyAnimation& c, float v) { c._settings._delay = v; });
}

void CurrencyAnimation::Show(int32_t value) {
  if (engine::Label* text = _text.Get()) text->SetText(std::to_string(value));
}

void CurrencyAnimation::IncrementTo(int32_t from, int32_t to,
                                    std::function<void()> onCompleteAnimation, bool hasAnimation) {
  _onCompleteAnimation = onCompleteAnimation;
  if (!hasAnimation) {
    _currentValue = to;
    Show(to);
    if (onCompleteAnimation) onCompleteAnimation();
    return;
  }
  // This call's own callback: an overlapping call keeps its own, and each runs once.
  auto callback = std::make_shared<std::function<void()>>(std::move(onCompleteAnimation));
  engine::Ref<CurrencyAnimation> self = this;
  // Set before the tween is created, because the tween reads its starting value through the
  // getter.
  _currentValue = from;
  // With the default settings, a count from 120 to 160 shows 150 after 0.4 of its 0.8 seconds, as
  // OutQuad has covered three quarters of the way by then.
  tween::ToInt([self] { return self ? self->_currentValue : 0; },
               [self](int32_t v) {
                 if (!self) return;
                 self->_currentValue = v;
                 self->Show(v);
               },
               to, _settings.Duration())
      .SetEase(_settings.Ease())
      .SetDelay(_settings.Delay())
      .OnStart([self] {
        if (!self) return;
        if (auto audio = Audio()) audio->PlaySound(Sound::IncreaseCounter);
        PlayableDirectorExtensions::Play(self->_startPlayableDirector.Get(), [self] {
          if (self && self->_travelingPlayableDirector) self->_travelingPlayableDirector->Play();
        });
      })
      .OnComplete([self, callback] {
        if (!self) return;
        if (auto audio = Audio()) {
          audio->StopSound(Sound::IncreaseCounter);
          audio->PlaySound(Sound::IncreaseCounterStop);
        }
        // The start timeline is stopped first: should its callback start the travelling one, the
        // next line stops that as well.
        if (self->_startPlayableDirector) self->_startPlayableDirector->Stop();
        if (self->_travelingPlayableDirector) self->_travelingPlayableDirector->Stop();
        // The function is moved out and the shared slot emptied before it runs, so a second call
        // finds nothing to run. It captures only the callback, so it does not depend on the
        // component still existing.
        auto finish = [callback] {
          auto run = std::move(*callback);
          *callback = nullptr;
          if (run) run();
        };
        if (self->_endPlayableDirector) {
          PlayableDirectorExtensions::Play(self->_endPlayableDirector.Get(), finish);
        } else {
          finish();
        }
      });
}

}  // namespace zq
