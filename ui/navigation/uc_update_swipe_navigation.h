// UC_UpdateSwipeNavigation: the switch of the home screens' swipe navigation, driven by a
// counter of outstanding disable requests. Every presenter disables swiping when shown and
// enables it when closed; swiping comes back only once every disable has been matched, and a
// surplus enable turns it on at once with the counter left at 0 (never negative).
//
//   auto swipe = UniqueInstanceLocator::GetRegisteredClass<IUC_UpdateSwipeNavigation>();
//   swipe->UpdateEnableSwipeNavigation(false);   // count 1, off
//   swipe->UpdateEnableSwipeNavigation(true);    // count 0, on
//
// The flag itself is `EnableSwipeNavigation`, whose change event fires on every write (the
// navigation bar follows it). `UC_SetupSwipeNavigation::Setup` writes the flag directly, without
// touching the counter.
#pragma once

#include <cstdint>

#include "base/event.h"
#include "frame/locator/i_unique_instance.h"
#include "frame/pool/poolable_class.h"

namespace zq {

class IUC_UpdateSwipeNavigation : public IUniqueInstance {
 public:
  virtual bool IsSwipeNavigationEnabled() = 0;
  virtual void UpdateEnableSwipeNavigation(bool pEnabled) = 0;
};

// The navigation flag the bar reads: one per run, kept across restarts of the counter.
class SwipeNavigationFlag {
 public:
  static bool EnableSwipeNavigation() { return enabled_; }
  // Writes the flag and raises OnEnableSwipeNavigationChanged (on every write).
  static void SetEnableSwipeNavigation(bool enabled);
  static inline base::Event<void(bool)> OnEnableSwipeNavigationChanged;

 private:
  static inline bool enabled_ = true;
};

class UC_UpdateSwipeNavigation final : public IUC_UpdateSwipeNavigation {
 public:
  bool IsSwipeNavigationEnabled() override;
  void UpdateEnableSwipeNavigation(bool pEnabled) override;
  // Sets the counter to 0; the flag is left as it is.
  void Clear() override { timesDisabled_ = 0; }

  int32_t TimesDisabled() const { return timesDisabled_; }

  // Registers the builder of IUC_UpdateSwipeNavigation with the unique-instance locator.
  static void RegisterBuilder();

 private:
  int32_t timesDisabled_ = 0;
};

// Writes the flag directly, bypassing the counter, and goes back to the pool at once.
class UC_SetupSwipeNavigation final : public PoolableClass {
 public:
  void Setup(bool swipeNavigationEnabled);

 private:
  void OnRecycled() override {}
};

}  // namespace zq
