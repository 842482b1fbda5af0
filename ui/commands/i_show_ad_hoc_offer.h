// IShowAdHocOffer: how a screen offers real-money packs in place when the player lacks hard
// currency for something (a spin of the prize wheel). The shop's ad-hoc popup implements it in
// the home scene's container.
//
//   if (auto offer = Containers::TryResolve<IShowAdHocOffer>()) {
//     offer->Show(askedBefore_, price, StorePlacement::AdHocPremium);
//   }
//
// `hasAlreadyRequestedSamePayment` is the caller's flag for one payment: the first showing sets
// it, and a second showing of the same payment keeps the placement's first roll.
#pragma once

#include <cstdint>

#include "frame/telemetry/store_telemetry_types.h"

namespace zq {

class IShowAdHocOffer {
 public:
  virtual ~IShowAdHocOffer() = default;
  virtual void Show(bool& hasAlreadyRequestedSamePayment, int32_t minPrice,
                    StorePlacement storePlacement) = 0;
};

}  // namespace zq
