// EnergyRechargeSchedule: the rule by which the header's energy counter runs recharge steps.
// While the "EN" balance is below the level maximum, a step is due once the server time has
// reached the balance's lastRechargeTime + GetRechargeTime("EN", level) seconds; Update starts
// UC_RechargeEnergy then, and starts no other step until that one's promise has settled, so at
// most one recharge is ever in flight. A failed step is tried again on a later Update.
//
//   void V_EnergyCounter::Update() { schedule_.Update(); ... }
//
// Not for: the countdown text (SecondsToNextRecharge gives its number).
#pragma once

#include <cstdint>
#include <memory>

namespace zq {

class EnergyRechargeSchedule {
 public:
  EnergyRechargeSchedule();
  // Starts a recharge step when one is due and none is in flight; true when it started one.
  bool Update();
  bool InFlight() const { return *inFlight_; }
  // Whole seconds until the next step is due (0 when it is due, -1 when energy is full or the
  // balance, clock or balancing is missing).
  int64_t SecondsToNextRecharge() const;

 private:
  // Shared with the step's callback, which may run after this schedule has gone.
  std::shared_ptr<bool> inFlight_;
};

}  // namespace zq
