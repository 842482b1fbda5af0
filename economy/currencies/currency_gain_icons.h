// CurrencyGainIcons: ICurrencyGainIcons on the "FX_CurrencyGain" template of the "shop" bundle.
// Each flight takes a pooled copy of the template on the UI manager's GENERIC_POPUP layer, shows
// the currency's icon (the "libraries" bundle's CurrencyIconLibrary) at the origin and flies it
// to the scene's counter marker of the target kind. The template and the icons load once, on
// the first flight (a bundle that answers later serves the flights after it). When the template
// cannot load, or no UI manager is up, nothing flies: the failure is logged and `onArrived` runs at
// once, so the balance still changes.
//
// Bound in the Home and Gameplay scene containers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "economy/currencies/i_currency_gain_icons.h"

namespace zq {

class ParticleAttractor;
class CurrencyIconLibrary;

class CurrencyGainIcons final : public ICurrencyGainIcons,
                                public std::enable_shared_from_this<CurrencyGainIcons> {
 public:
  static constexpr const char* kBundle = "shop";
  static constexpr const char* kTemplate = "FX_CurrencyGain";

  void Fly(const engine::Vector3& origin, EParticleAttractorTarget target,
           const std::string& currencyCode, std::function<void()> onArrived) override;

 private:
  // The template, loaded on first use; null after a failed load.
  ParticleAttractor* Template();

  bool loadTried_ = false;
  std::shared_ptr<ParticleAttractor> template_;
  std::shared_ptr<const CurrencyIconLibrary> icons_;
};

}  // namespace zq
