// IAdvertisementManager (declared with the economy use cases that call it,
// economy/energy/i_advertisement_manager.h): rewarded videos, shown while the game's input is
// locked and its audio muted. Placement ids are accepted and not passed to the SDK. Initialising
// twice, or showing before initialising, is a programming error (MonetizationException).
#pragma once

#include <stdexcept>

#include "economy/energy/i_advertisement_manager.h"

namespace zq {

class MonetizationException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace zq
