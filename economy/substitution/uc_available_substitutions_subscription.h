// UC_AvailableSubstitutionsSubscription: the callback receives the substitutions left at half
// time after every change of them (and at the half-time set-up). The subscription lasts until
// the subscriber removes it; a callback bound to an object is removed before the object goes.
#pragma once

#include "base/callback.h"

namespace zq {

class IUC_AvailableSubstitutionsSubscription {
 public:
  using Handler = base::Callback<void(int)>;
  virtual ~IUC_AvailableSubstitutionsSubscription() = default;
  virtual void Subscribe(const Handler& updateCallback) = 0;
  virtual void Unsubscribe(const Handler& updateCallback) = 0;
};

class UC_AvailableSubstitutionsSubscription final : public IUC_AvailableSubstitutionsSubscription {
 public:
  void Subscribe(const Handler& updateCallback) override;
  void Unsubscribe(const Handler& updateCallback) override;
};

}  // namespace zq
