/*
 * Moves a pooled icon along one tween from the origin to a matching target. Play prepares the
 * object, looks up the destination and starts the flight; the tween's completion leads to
 * OnArrived, which runs the caller's callback, then the end timeline, then the return to the pool.
 * Because the object can be reused while tweens or timelines are pending, their callbacks hold a
 * Ref and the pool generation of the use that created them, and do nothing once either no longer
 * fits.
 */
#include "ui/effects/particle_attractor.h"

#include <iterator>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/animators/playable_director_extensions.h"

namespace zq {

void ParticleAttractorTarget::DescribeFields(engine::FieldList<ParticleAttractorTarget>& f) {
  f.Add("type", &ParticleAttractorTarget::type);
}

void ParticleAttractor::DescribeFields(engine::FieldList<ParticleAttractor>& f) {
  f.Add("_image", &ParticleAttractor::_image)
      .Add("_startPlayableDirector", &ParticleAttractor::_startPlayableDirector)
      .Add("_endPlayableDirector", &ParticleAttractor::_endPlayableDirector)
      .AddProperty<float>(
          "_duration", [](const ParticleAttractor& a) { return a._settings._duration; },
          [](ParticleAttractor& a, float v) { a._settings._duration = v; })
      .AddProperty<float>(
          "_movementDelay", [](const ParticleAttractor& a) { return a._settings._movementDelay; },
          [](ParticleAttractor& a, float v) { a._settings._movementDelay = v; })
      .AddProperty<int32_t>(
          "_ease",
          [](const ParticleAttractor& a) { return static_cast<int32_t>(a._settings._ease); },
          [](ParticleAttractor& a, int32_t v) {
            // An ease the tweening library does not have keeps the default one.
            if (v >= 0 && static_cast<size_t>(v) < std::size(tween::kAllEases)) {
              a._settings._ease = tween::kAllEases[v];
            }
          });
}

void ParticleAttractor::Play(engine::Vector3 origin, const std::string& currencyType,
                             EParticleAttractorTarget attractorTarget,
                             std::function<void()> pOnEndedCallback) {
  GetGameObject().SetActive(true);
  _attractorTarget = attractorTarget;
  _onEndedCallback = std::move(pOnEndedCallback);
  // Without an icon library the image keeps the sprite it already has.
  if (engine::Image* image = _image.Get(); image != nullptr && _settings._currencyIcons) {
    image->SetSprite(_settings._currencyIcons->GetByType(currencyType));
  }
  auto* rt = GetGameObject().GetComponent<engine::RectTransform>();
  if (rt != nullptr) rt->SetWorldPosition(origin);
  SetEnabled(true);

  // The target is looked up once per flight, so one that moves later is not followed. It must come
  // after _attractorTarget is set, which the search reads.
  destination_ = FindDestination(origin);
  // Playing again before arrival drops the old flight, so two tweens do not pull at the same
  // transform.
  if (flight_.IsActive()) flight_.Kill();
  engine::Ref<ParticleAttractor> self = this;
  const uint64_t generation = PoolGeneration();
  const engine::Vector3 start = origin;
  // The getter reads the current position and falls back to the origin when the attractor or its
  // RectTransform is gone.
  flight_ = tween::To(
                [self, start]() -> engine::Vector3 {
                  if (!self) return start;
                  auto* t = self->GetGameObject().GetComponent<engine::RectTransform>();
                  return t != nullptr ? t->WorldPosition() : start;
                },
                [self](engine::Vector3 p) {
                  if (!self) return;
                  if (auto* t = self->GetGameObject().GetComponent<engine::RectTransform>()) {
                    t->SetWorldPosition(p);
                  }
                },
                destination_, _settings._duration)
                .SetEase(_settings._ease)
                .SetDelay(_settings._movementDelay)
                .OnStart([self, generation] {
                  if (!self || !self->IsServing(generation)) return;
                  if (engine::Timeline* start = self->_startPlayableDirector.Get()) start->Play();
                })
                .OnComplete([self, generation] {
                  if (self && self->IsServing(generation)) self->OnArrived();
                });
}

// The first enabled target of the wanted kind that has a RectTransform wins, in the order the
// engine lists them. Its z is replaced by the origin's, so the icon flies in its own plane: a
// target at (3, 8, 5) and an origin with z = 2 give (3, 8, 2). When none fits, the result is the
// zero vector, whose z is not adjusted.
engine::Vector3 ParticleAttractor::FindDestination(engine::Vector3 origin) const {
  engine::Engine* engine = engine::Engine::Current();
  if (engine == nullptr) return {};
  for (ParticleAttractorTarget* target : engine->FindObjectsOfType<ParticleAttractorTarget>()) {
    if (!target->IsActiveAndEnabled() || target->type != _attractorTarget) continue;
    auto* rt = target->GetGameObject().GetComponent<engine::RectTransform>();
    if (rt == nullptr) continue;
    engine::Vector3 p = rt->WorldPosition();
    p.z = origin.z;
    return p;
  }
  return {};
}

void ParticleAttractor::OnArrived() {
  // The callback may recycle or reuse this attractor: it is taken out first.
  std::function<void()> callback = std::move(_onEndedCallback);
  _onEndedCallback = nullptr;
  // Taken before the callback runs, so a recycling inside it shows up in the check after it.
  const uint64_t generation = PoolGeneration();
  if (callback) callback();
  if (!IsServing(generation)) return;
  engine::Ref<ParticleAttractor> self = this;
  // Checked again because the end timeline may stop only after this use of the attractor is over.
  auto finish = [self, generation] {
    if (!self || !self->IsServing(generation)) return;
    self->GetGameObject().SetActive(false);
    self->ForceRecycle();
  };
  if (engine::Timeline* end = _endPlayableDirector.Get()) {
    PlayableDirectorExtensions::Play(end, finish);
  } else {
    finish();
  }
}

// Dropping the callback releases what it captured without calling it, so a flight ended by
// recycling reports no arrival. Play enables the component again.
void ParticleAttractor::OnRecycled() {
  if (flight_.IsActive()) flight_.Kill();
  _onEndedCallback = nullptr;
  SetEnabled(false);
}

}  // namespace zq
