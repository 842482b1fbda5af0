// UC_GetUpdatedEnergyRefillState: asks the server for the refill state ("GetEnergyRefillState",
// with the waiting screen), called by the video refill view when its cooldown has run out;
// onCompleted receives the state, which the view stores with UC_SetEnergyRefillState. A failed
// call goes to the fatal error handler. Built per request by the home scene's container.
#pragma once

#include <functional>

#include "records/energy_records.h"

namespace zq {

class IUC_GetUpdatedEnergyRefillState {
 public:
  virtual ~IUC_GetUpdatedEnergyRefillState() = default;
  virtual void GetState(std::function<void(const Server::EnergyRefillState&)> onCompleted) = 0;
};

class UC_GetUpdatedEnergyRefillState final : public IUC_GetUpdatedEnergyRefillState {
 public:
  void GetState(std::function<void(const Server::EnergyRefillState&)> onCompleted) override;
};

}  // namespace zq
