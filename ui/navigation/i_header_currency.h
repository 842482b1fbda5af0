// IHeaderCurrency: one currency widget of the home header: set up, count up to a new amount
// (animated or not, then the callback; the balance carries its last recharge time, which the
// energy counter counts from), make its buy button react or not, go back to its pool.
#pragma once

#include <functional>

#include "records/shared_values.h"
#include "records/startup_records.h"

namespace zq {

class IHeaderCurrency {
 public:
  virtual ~IHeaderCurrency() = default;
  virtual void Setup() = 0;
  virtual void IncreaseCurrency(const Server::PlayerDataCurrency& nextValue,
                                const Server::UserProgression& userProgression, bool hasToAnimate,
                                std::function<void()> callback) = 0;
  virtual void SetInteractableButton(bool state) = 0;
  virtual void Recycle() = 0;
};

}  // namespace zq
