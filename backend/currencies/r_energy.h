// R_Energy: the energy refill configuration (title data) and the player's refill state, each in a
// small cache (DS_Cache_Title_Energy, DS_Cache_EnergyRefillState). Pooled, synchronous: every
// operation asks for the repository's return to the pool (0.1 s later) first.
#pragma once

#include <memory>

#include "frame/locator/i_unique_instance.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/poolable_class.h"
#include "records/energy_records.h"

namespace zq {

// Null until a configuration is set, and again after Clear.
class DS_Cache_Title_Energy final : public IUniqueInstance {
 public:
  std::shared_ptr<Server::EnergyRefillConfiguration> _energyConfiguration;
  // Drops only the cache's reference; a caller still holding the pointer keeps the object alive.
  void Clear() override { _energyConfiguration = nullptr; }
};

// Separate from the configuration, so either can be replaced or cleared without touching the
// other.
class DS_Cache_EnergyRefillState final : public IUniqueInstance {
 public:
  std::shared_ptr<Server::EnergyRefillState> _refillState;
  void Clear() override { _refillState = nullptr; }
};

class IR_Energy {
 public:
  virtual ~IR_Energy() = default;
  virtual void SetRefillConfiguration(std::shared_ptr<Server::EnergyRefillConfiguration> c) = 0;
  virtual std::shared_ptr<Server::EnergyRefillConfiguration> GetRefillConfiguration() = 0;
  virtual void SetRefillState(std::shared_ptr<Server::EnergyRefillState> state) = 0;
  virtual std::shared_ptr<Server::EnergyRefillState> GetRefillState() = 0;
};

// Adds no data of its own: calls reach the caches through the locator, so a value outlives this
// object's return to the pool and another pooled instance can read it.
class R_Energy final : public PoolableClass, public IR_Energy {
 public:
  void SetRefillConfiguration(std::shared_ptr<Server::EnergyRefillConfiguration> c) override {
    DelayedRecycle();
    UniqueInstanceLocator::GetClass<DS_Cache_Title_Energy>()->_energyConfiguration = std::move(c);
  }
  // Hands out the cached pointer itself, null when none is set; a change made through it reaches
  // the other holders.
  std::shared_ptr<Server::EnergyRefillConfiguration> GetRefillConfiguration() override {
    DelayedRecycle();
    return UniqueInstanceLocator::GetClass<DS_Cache_Title_Energy>()->_energyConfiguration;
  }
  // Swaps the pointer, not the object behind it: whoever fetched the earlier state keeps the old
  // values until they ask again.
  void SetRefillState(std::shared_ptr<Server::EnergyRefillState> state) override {
    DelayedRecycle();
    UniqueInstanceLocator::GetClass<DS_Cache_EnergyRefillState>()->_refillState = std::move(state);
  }
  std::shared_ptr<Server::EnergyRefillState> GetRefillState() override {
    DelayedRecycle();
    return UniqueInstanceLocator::GetClass<DS_Cache_EnergyRefillState>()->_refillState;
  }

 private:
  void OnRecycled() override {}
};

}  // namespace zq
