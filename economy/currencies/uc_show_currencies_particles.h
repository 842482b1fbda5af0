// UC_ShowCurrenciesParticles: the gain animations of a list of currencies at once (the
// list-rewards popup): one UC_UpdateCurrencyWithAnimation per currency, origin i for currency i,
// the ExplodeItem sound once, and `onParticlesFinished` once when every animation has ended,
// failed ones included. An empty list finishes at once. Built per request by the scene's
// container.
//
//   showParticles->ShowParticles({{"CR", 100}, {"HC", 5}, {"BAM", 2}}, origins, closePopup);
//   // two icons fly; "BAM" changes at once; closePopup runs when both icons have arrived
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/math.h"
#include "records/shared_values.h"

namespace zq {

class IUC_ShowCurrenciesParticles {
 public:
  virtual ~IUC_ShowCurrenciesParticles() = default;
  virtual void ShowParticles(const std::vector<Server::Currency>& currencies,
                             const std::vector<engine::Vector3>& origins,
                             std::function<void()> onParticlesFinished) = 0;
};

class UC_ShowCurrenciesParticles final : public IUC_ShowCurrenciesParticles {
 public:
  // A currency without an origin of its own starts at the origin of the screen (logged).
  void ShowParticles(const std::vector<Server::Currency>& currencies,
                     const std::vector<engine::Vector3>& origins,
                     std::function<void()> onParticlesFinished) override;
};

}  // namespace zq
