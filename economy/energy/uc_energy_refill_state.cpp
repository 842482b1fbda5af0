/*
 * Wraps R_Energy in pooled one-call objects: each method first schedules its own return to the
 * pool and then reads or writes synchronously, so take a fresh object for each call.
 */
#include "economy/energy/uc_energy_refill_state.h"

#include "backend/currencies/r_energy.h"
#include "frame/pool/object_pool.h"

namespace zq {

std::shared_ptr<Server::EnergyRefillConfiguration>
UC_GetEnergyRefillConfiguration::GetRefillConfiguration() {
  DelayedRecycle();
  return ObjectPool::Get<R_Energy>()->GetRefillConfiguration();
}

std::shared_ptr<Server::EnergyRefillState> UC_GetEnergyRefillState::GetEnergyRefillState() {
  DelayedRecycle();
  return ObjectPool::Get<R_Energy>()->GetRefillState();
}

void UC_SetEnergyRefillState::SetEnergyRefillState(const Server::EnergyRefillState& state) {
  DelayedRecycle();
  // Stores a new copy, so later changes to the caller's struct do not reach it.
  ObjectPool::Get<R_Energy>()->SetRefillState(std::make_shared<Server::EnergyRefillState>(state));
}

}  // namespace zq
