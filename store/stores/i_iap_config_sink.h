// IIapConfigSink: who keeps the platform store's products once the in-app purchase system has
// initialised (the store-pack repository). The system hands it every product the store answered
// with, at each initialisation.
#pragma once

#include <vector>

#include "platform/sdk/purchases/store_purchasing.h"

namespace zq {

class IIapConfigSink {
 public:
  virtual ~IIapConfigSink() = default;
  virtual void SetIapConfig(std::vector<sdk::purchases::Product> products) = 0;
};

}  // namespace zq
