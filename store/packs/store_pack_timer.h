// StorePackTimer: the time window of a store pack: a schedule (start and end, in ms since
// 1970), a countdown from the account's creation, both, or neither. Availability is tested
// against the server time of the moment it is asked, so a pack whose window has closed while
// the game runs is no longer offered.
//
//   StorePackTimer timer(created, config.Schedule, config.CountdownFromFirstLogin, serverNow);
//   if (timer.IsAvailable()) ...   // both bounds of a schedule count as inside
//
// EndTime: the schedule's end; otherwise the countdown added to the creation time in whole
// seconds; never below 0. An unknown creation time counts as 0001-01-01, so a countdown pack of
// such an account has ended.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "base/time.h"

namespace zq {

class StorePackTimer {
 public:
  using Clock = std::function<base::TimePoint()>;

  struct Window {
    bool hasSchedule = false;
    int64_t start = 0;
    int64_t end = 0;
    bool hasCountdown = false;
    int64_t countdown = 0;
  };

  StorePackTimer(std::optional<base::TimePoint> userCreated, Window window, Clock serverTime);

  bool HasTimer() const { return window_.hasSchedule || window_.hasCountdown; }
  int64_t EndTime() const;
  bool IsAvailable() const;
  bool IsAvailableAt(int64_t serverMillis) const;

 private:
  std::optional<base::TimePoint> userCreated_;
  Window window_;
  Clock serverTime_;
};

}  // namespace zq
