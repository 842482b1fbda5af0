/*
 * Decides whether a moment lies in a pack's window, working in milliseconds since 1970.
 * IsAvailable asks the clock and passes the time to IsAvailableAt, which takes a schedule first
 * and falls back to the countdown's end from EndTime.
 */
#include "store/packs/store_pack_timer.h"

#include <chrono>
#include <limits>
#include <utility>

namespace zq {

namespace {

// Seconds from 1970-01-01 to 0001-01-01 00:00 UTC, the zero date-time.
constexpr int64_t kZeroDateTimeSeconds = -62135596800;

}  // namespace

StorePackTimer::StorePackTimer(std::optional<base::TimePoint> userCreated, Window window,
                               Clock serverTime)
    : userCreated_(userCreated), window_(window), serverTime_(std::move(serverTime)) {}

int64_t StorePackTimer::EndTime() const {
  int64_t end = 0;
  if (window_.hasSchedule) {
    end = window_.end;
  } else {
    const int64_t createdSeconds =
        userCreated_
            ? std::chrono::duration_cast<std::chrono::seconds>(userCreated_->time_since_epoch())
                  .count()
            : kZeroDateTimeSeconds;
    // Saturating: a countdown from the configuration never wraps around.
    const int64_t createdMillis = createdSeconds * 1000;
    // Tested before adding, since signed overflow is undefined; the countdown > 0 check comes
    // first because subtracting a negative one from the maximum would itself overflow.
    if (window_.countdown > 0 &&
        createdMillis > std::numeric_limits<int64_t>::max() - window_.countdown) {
      end = std::numeric_limits<int64_t>::max();
    } else {
      end = createdMillis + window_.countdown;
    }
  }
  // An unknown creation time with a one-day countdown gives -62135596800000 + 86400000, below 0,
  // so the end is 0.
  return end < 0 ? 0 : end;
}

bool StorePackTimer::IsAvailableAt(int64_t now) const {
  if (window_.hasSchedule) return now >= window_.start && now <= window_.end;
  if (window_.hasCountdown) return now <= EndTime();
  return true;
}

bool StorePackTimer::IsAvailable() const {
  if (!HasTimer()) return true;
  const base::TimePoint now = serverTime_ ? serverTime_() : base::TimePoint{};
  return IsAvailableAt(base::ToUnixMillis(now));
}

}  // namespace zq
