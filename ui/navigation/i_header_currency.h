// IHeaderCurrency: one currency widget of the home header: set up, count up to a new amount
// (animated or not, then the callback), make its buy button react or not, go back to its pool.
#pragma once

#include <functional>

#include "backend/records/shared_values.h"

namespace zq {

class IHeaderCurrency {
 public:
  virtual ~IHeaderCurrency() = default;
  virtual void Setup() = 0;
  virtual void IncreaseCurrency(const Server::Currency& nextValue,
                                const Server::UserProgression& userProgression, bool hasToAnimate,
                                std::function<void()> callback) = 0;
  virtual void SetInteractableButton(bool state) = 0;
  virtual void Recycle() = 0;
};

}  // namespace zq
