// Collecting a bought store pack: each granted currency is added once, however many of the
// popup's lines show it; one no line shows is added without a flight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/shop/store_pack_popup.h"

namespace zq {
namespace {

TEST(StorePackCollect, EachGrantedCurrencyIsAddedOnce) {
  struct Case {
    const char* name;
    std::vector<Server::Currency> granted;
    std::vector<std::string> lines;
    // Per flight: "currency@line+" (adds) or "currency@line" (only flies).
    std::vector<std::string> flights;
    std::vector<std::string> direct;
  };
  const std::vector<Case> cases = {
      {"one line each", {{"HC", 200}, {"CR", 5000}}, {"HC", "CR", "CARD"}, {"HC@0+", "CR@1+"}, {}},
      {"two lines of one currency", {{"HC", 200}}, {"HC", "CARD", "HC"}, {"HC@0+", "HC@2"}, {}},
      {"a currency no line shows", {{"CR", 1000}}, {"HC", "CARD"}, {}, {"CR"}},
      {"nothing granted", {}, {"HC"}, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<Server::Currency> direct;
    std::vector<std::string> flights;
    for (const auto& f : StorePackCollect::Plan(c.granted, c.lines, direct)) {
      flights.push_back(f.currency.Id + "@" + std::to_string(f.item) + (f.adds ? "+" : ""));
    }
    std::vector<std::string> directIds;
    for (const auto& d : direct) directIds.push_back(d.Id);
    EXPECT_EQ(flights, c.flights) << c.name;
    EXPECT_EQ(directIds, c.direct) << c.name;
  }
}

}  // namespace
}  // namespace zq
