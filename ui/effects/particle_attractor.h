// ParticleAttractor: the currency icon that flies from a reward to its amount in the header.
// Play shows the icon of the currency at the origin and, after the movement delay, flies it to
// the active ParticleAttractorTarget of the given kind (to the world origin when none is on
// screen) over the duration with the ease, playing the start timeline as it leaves; on arrival it
// calls back, plays the end timeline and, once that has stopped, goes back to the pool.
//
//   auto* coin = ObjectPool::Get<ParticleAttractor>(*coinTemplate, overlay, false);
//   coin->Play(rewardPosition, "CR", EParticleAttractorTarget::CREDITS, [] { CountUp(); });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "frame/pool/poolable_component.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/timeline.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "ui/effects/e_particle_attractor_target.h"
#include "ui/libraries/currency_icon_library.h"

namespace zq {

// Where attracted particles of one kind land (a header amount).
class ParticleAttractorTarget : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<ParticleAttractorTarget>& f);

  EParticleAttractorTarget type = EParticleAttractorTarget::Unknown;
};

class ParticleAttractor : public PoolableComponent {
 public:
  struct Settings {
    tween::Ease _ease = tween::Ease::InOutQuad;
    float _duration = 0.6f;
    std::shared_ptr<const CurrencyIconLibrary> _currencyIcons;
    float _movementDelay = 0.0f;
  };

  static void DescribeFields(engine::FieldList<ParticleAttractor>& f);

  void Play(engine::Vector3 origin, const std::string& currencyType,
            EParticleAttractorTarget attractorTarget, std::function<void()> pOnEndedCallback);
  void OnRecycled() override;

  EParticleAttractorTarget AttractorTarget() const { return _attractorTarget; }
  // Where the flight that is under way ends.
  engine::Vector3 Destination() const { return destination_; }

  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Timeline> _startPlayableDirector;
  engine::Ref<engine::Timeline> _endPlayableDirector;
  Settings _settings;

 private:
  engine::Vector3 FindDestination(engine::Vector3 origin) const;
  void OnArrived();

  std::function<void()> _onEndedCallback;
  EParticleAttractorTarget _attractorTarget = EParticleAttractorTarget::Unknown;
  engine::Vector3 destination_;
  tween::Tween flight_;
};

}  // namespace zq
