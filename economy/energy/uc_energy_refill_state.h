// The energy refill's synchronous readers and writer over R_Energy, each a pooled use case that
// goes back to the pool 0.1 s after its call:
// - UC_GetEnergyRefillConfiguration: the title's refill configuration (null before the initial
//   data has set it);
// - UC_GetEnergyRefillState / UC_SetEnergyRefillState: the player's refill state.
// Videos left = maxNumberOfAds - numOfAdsUsed.
#pragma once

#include <memory>

#include "frame/pool/poolable_class.h"
#include "records/energy_records.h"

namespace zq {

class UC_GetEnergyRefillConfiguration final : public PoolableClass {
 public:
  std::shared_ptr<Server::EnergyRefillConfiguration> GetRefillConfiguration();

 private:
  void OnRecycled() override {}
};

class UC_GetEnergyRefillState final : public PoolableClass {
 public:
  std::shared_ptr<Server::EnergyRefillState> GetEnergyRefillState();

 private:
  void OnRecycled() override {}
};

class UC_SetEnergyRefillState final : public PoolableClass {
 public:
  void SetEnergyRefillState(const Server::EnergyRefillState& state);

 private:
  void OnRecycled() override {}
};

}  // namespace zq
