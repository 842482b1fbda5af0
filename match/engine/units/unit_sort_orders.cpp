/*
 * Compares two units by first taking all their differences as y minus x, then letting each order
 * decide which difference counts first. A positive result puts y first, so returning a difference
 * unchanged sorts the higher value first. Powers are compared with a tolerance, and near-equal
 * powers fall through to the shared tie-break. Sort adds the handling of empty entries that the
 * orders themselves cannot take, since they work on references.
 */
#include "match/engine/units/unit_sort_orders.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace zq {
namespace {

// The whole text must be a number that fits: "12" gives 12, while "12a", an empty id or an
// overflowing one gives 0. Such ids tie with each other and are then told apart by instance id.
int64_t CatalogNumber(const std::string& id) {
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
  if (ec != std::errc() || end != id.data() + id.size()) return 0;
  return value;
}

int32_t Sign(int64_t v) {
  return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The first non-zero tie-break: metal, star, frame, level, id, else the instance id.
int32_t TieBreak(const UnitSortOrders::ComparationData& d, bool withStar) {
  if (d.Metal != 0) return d.Metal;
  if (withStar && d.Star != 0) return d.Star;
  if (d.Frame != 0) return d.Frame;
  if (d.Level != 0) return d.Level;
  if (d.Id != 0) return d.Id;
  return d.InstanceId;
}

bool PowersDiffer(const UnitSortOrders::ComparationData& d) {
  return std::fabs(static_cast<double>(d.Power)) > UnitSortOrders::TOLERANCE;
}

}  // namespace

// Building this calls GetBasePower on both units, which also overwrites their lastCalculedPower.
// CompareText receives y first to match the y minus x direction of the other fields.
UnitSortOrders::ComparationData::ComparationData(const Unit& x, const Unit& y)
    : Power(y.GetBasePower() - x.GetBasePower()),
      Metal(static_cast<int32_t>(y.metal) - static_cast<int32_t>(x.metal)),
      Star(y.star - x.star),
      Frame(static_cast<int32_t>(y.frame) - static_cast<int32_t>(x.frame)),
      Id(Sign(CatalogNumber(y.id) - CatalogNumber(x.id))),
      InstanceId(CompareText(y.instanceId, x.instanceId)),
      UnitType(static_cast<int32_t>(y.unitType) - static_cast<int32_t>(x.unitType)),
      Level(y.level - x.level) {}

// Just the power test is reversed here; ties still put the higher metal, star and so on first.
// With x at 50 and y at 60, Power is 10 and the result is -1, so x leads.
int32_t UnitSortOrders::OrderUnitByPowerAscend(const Unit& x, const Unit& y) {
  const ComparationData d(x, y);
  if (PowersDiffer(d)) return d.Power > 0 ? -1 : 1;
  return TieBreak(d, true);
}

int32_t UnitSortOrders::OrderUnitByPowerDescend(const Unit& x, const Unit& y) {
  const ComparationData d(x, y);
  if (PowersDiffer(d)) return d.Power > 0 ? 1 : -1;
  return TieBreak(d, true);
}

int32_t UnitSortOrders::OrderUnitByType(const Unit& x, const Unit& y) {
  const ComparationData d(x, y);
  if (d.UnitType != 0) return d.UnitType;
  return OrderUnitByPowerDescend(x, y);
}

int32_t UnitSortOrders::OrderUnitByStars(const Unit& x, const Unit& y) {
  const ComparationData d(x, y);
  if (d.Star != 0) return d.Star;
  if (PowersDiffer(d)) return d.Power > 0 ? 1 : -1;
  return TieBreak(d, false);
}

void UnitSortOrders::Sort(std::vector<std::shared_ptr<Unit>>& units, Order order) {
  std::stable_sort(units.begin(), units.end(),
                   [order](const std::shared_ptr<Unit>& a, const std::shared_ptr<Unit>& b) {
                     // A filled entry precedes an empty one, and two empty entries compare as
                     // equal. This test must come before the dereference below.
                     if (!a || !b) return a != nullptr && b == nullptr;
                     return order(*a, *b) < 0;
                   });
}

int32_t UnitSortOrders::CompareText(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int la = std::tolower(static_cast<unsigned char>(a[i]));
    const int lb = std::tolower(static_cast<unsigned char>(b[i]));
    if (la != lb) return la < lb ? -1 : 1;
  }
  // A prefix sorts first once the shared part matches without case: "ab" before "ABC". Case is
  // looked at only for texts of equal length, where the first differing position decides, so "aB"
  // precedes "Ab".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    // Same letter in another case: the lower-case one first.
    return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
  }
  return 0;
}

std::string UnitSortOrders::UnitListToInstanceIds(const std::vector<std::shared_ptr<Unit>>* units) {
  if (units == nullptr) return "NULL!";
  std::string out = std::to_string(units->size()) + " [";
  for (size_t i = 0; i < units->size(); ++i) {
    if (i > 0) out += ",";
    // An empty entry is still counted and keeps its comma, so a list of an empty entry and one
    // unit reads "2 [,instance|catalog]".
    if (const auto& u = (*units)[i]) out += u->instanceId + "|" + u->id;
  }
  return out + "]";
}

bool UnitSortOrders::ValidateUnitSameId(const Unit& unit,
                                        const std::vector<std::shared_ptr<Unit>>& list) {
  return std::none_of(list.begin(), list.end(),
                      [&](const std::shared_ptr<Unit>& u) { return u && u->id == unit.id; });
}

bool UnitSortOrders::ValidateUnitSameInstanceId(const Unit& unit,
                                                const std::vector<std::shared_ptr<Unit>>& list) {
  return std::none_of(list.begin(), list.end(), [&](const std::shared_ptr<Unit>& u) {
    return u && u->instanceId == unit.instanceId;
  });
}

}  // namespace zq
