// A store pack's stock and time window, tested on the server clock of the moment asked.
#include <gtest/gtest.h>

#include <optional>

#include "store/packs/store_pack_stock.h"
#include "store/packs/store_pack_timer.h"

namespace zq {
namespace {

// The remaining stock is the maximum less the used count and is not cut at zero: 2 less 5 gives
// -3. An unlimited pack has stock whatever that number says.
TEST(StorePackStockTest, StockTable) {
  struct Case {
    const char* name;
    bool unlimited;
    int32_t max;
    int32_t used;
    bool hasStock;
    int32_t remaining;
  } cases[] = {
      {"unlimited with no count", true, 0, 0, true, 0},
      {"unlimited, used past its count", true, 0, 3, true, -3},
      {"limited, one left", false, 2, 1, true, 1},
      {"limited, used up", false, 2, 2, false, 0},
      {"limited, used beyond", false, 2, 5, false, -3},
      {"limited, no state", false, 1, 0, true, 1},
  };
  for (const Case& c : cases) {
    StorePackStock stock(c.unlimited, c.max, c.used);
    EXPECT_EQ(stock.HasEnoughStock(), c.hasStock) << c.name;
    EXPECT_EQ(stock.RemainingStock(), c.remaining) << c.name;
  }
  StorePackStock last(false, 1, 0);
  last.ConsumeStock();
  EXPECT_FALSE(last.HasEnoughStock());
}

TEST(StorePackTimerTest, EndTimeTable) {
  using Window = StorePackTimer::Window;
  const base::TimePoint tenSeconds = base::FromUnixMillis(10'000);
  // A schedule's end wins over a countdown, so 2000 stands although the countdown would run to
  // 86,410,000. A countdown adds its length to the creation time cut to whole seconds: 10,999
  // becomes 10,000, and 1000 more gives 11,000. An unknown creation time or a negative schedule
  // end gives 0.
  struct Case {
    const char* name;
    std::optional<base::TimePoint> created;
    Window window;
    int64_t endTime;
    bool hasTimer;
  } cases[] = {
      {"countdown from creation", tenSeconds, {false, 0, 0, true, 86'400'000}, 86'410'000, true},
      {"creation in whole seconds",
       base::FromUnixMillis(10'999),
       {false, 0, 0, true, 1000},
       11'000,
       true},
      {"unknown creation", std::nullopt, {false, 0, 0, true, 86'400'000}, 0, true},
      {"schedule and countdown", tenSeconds, {true, 1000, 2000, true, 86'400'000}, 2000, true},
      {"negative schedule end", tenSeconds, {true, -5000, -1000, false, 0}, 0, true},
      {"no window", tenSeconds, {}, 10'000, false},
  };
  for (const Case& c : cases) {
    // The end time does not depend on the present moment, so a fixed clock will do.
    StorePackTimer timer(c.created, c.window, [] { return base::TimePoint{}; });
    EXPECT_EQ(timer.EndTime(), c.endTime) << c.name;
    EXPECT_EQ(timer.HasTimer(), c.hasTimer) << c.name;
  }
}

TEST(StorePackTimerTest, AvailabilityFollowsTheServerClock) {
  int64_t now = 0;
  // Reads now by reference, so one timer can be asked at several moments without being built
  // again.
  auto clock = [&] { return base::FromUnixMillis(now); };
  StorePackTimer schedule(std::nullopt, {true, 1000, 2000, false, 0}, clock);
  struct Case {
    int64_t at;
    // Both ends of the schedule belong to it: 1000 and 2000 are available, 999 and 2001 are not.
    bool available;
  } scheduleCases[] = {{999, false}, {1000, true}, {1500, true}, {2000, true}, {2001, false}};
  for (const Case& c : scheduleCases) {
    now = c.at;
    EXPECT_EQ(schedule.IsAvailable(), c.available) << c.at;
  }

  StorePackTimer countdown(base::FromUnixMillis(10'000), {false, 0, 0, true, 5000}, clock);
  // Created at 10,000 with 5000 to run, the pack is still available at exactly 15,000.
  now = 15'000;
  EXPECT_TRUE(countdown.IsAvailable());
  now = 15'001;  // the countdown ran out while the game was running
  EXPECT_FALSE(countdown.IsAvailable());

  StorePackTimer unknownCreation(std::nullopt, {false, 0, 0, true, 86'400'000}, clock);
  now = 0;
  EXPECT_TRUE(unknownCreation.IsAvailable()) << "end 0, asked at 0";
  now = 1;
  EXPECT_FALSE(unknownCreation.IsAvailable());

  // With neither a schedule nor a countdown the clock plays no part, even at a time far beyond the
  // other cases.
  StorePackTimer always(std::nullopt, {}, clock);
  now = 1'000'000'000'000;
  EXPECT_TRUE(always.IsAvailable());
}

}  // namespace
}  // namespace zq
