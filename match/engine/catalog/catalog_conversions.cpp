/*
 * Builds cards, formations and owned units from server records, checking each record before the
 * object is constructed. Catalog cards share one check, which rejects a missing id or an unknown
 * role. Faults that still allow an object, such as odd progression values or a formation mask of
 * the wrong length, are only logged and the object is made anyway. Owned units need their catalog
 * card first, because they are constructed on top of a UnitBase.
 */
#include "match/engine/catalog/catalog_conversions.h"

#include "match/engine/internal/log.h"

namespace zq {

namespace {

// The cast only reinterprets the server's number; the range test then decides, so 0 or 4 is
// refused.
bool IsRarity(Server::EMetalType value) {
  return IsValidRarity(static_cast<Rarity>(value));
}

}  // namespace

namespace {

ZqError CheckCatalogUnit(const Server::CatalogUnit& record) {
  if (record.itemId.empty()) {
    return ZqError(ZqErrorCode::SettingUnitCatalogFailed, "Catalog unit without itemId");
  }
  // Compared as an integer because a record can hold a number that matches no enumerator.
  const auto type = static_cast<int32_t>(record.customData.type);
  if (type < static_cast<int32_t>(EUnitType::GOALKEEPER) ||
      type > static_cast<int32_t>(EUnitType::FORWARD)) {
    return ZqError(ZqErrorCode::SettingUnitCatalogFailed,
                   "Catalog unit " + record.itemId + " :: unknown type " + std::to_string(type));
  }
  return ZqError::Success;
}

}  // namespace

// On failure `out` keeps its former content, unlike the shared pointer overload, which clears it
// first.
ZqError CatalogConversions::ToUnitBase(const Server::CatalogUnit& record, UnitBase& out) {
  ZqError status = CheckCatalogUnit(record);
  if (!status.IsSuccess()) return status;
  out = UnitBase(record.itemId, record.itemType, record.customData);
  return ZqError::Success;
}

ZqError CatalogConversions::ToUnitBase(const Server::CatalogUnit& record,
                                       std::shared_ptr<UnitBase>& out) {
  out = nullptr;
  ZqError status = CheckCatalogUnit(record);
  if (!status.IsSuccess()) return status;
  out = std::make_shared<UnitBase>(record.itemId, record.itemType, record.customData);
  return ZqError::Success;
}

// A failed record appends nothing, so positions in `cards` can fall behind those of the source
// records. Growing past the vector's capacity would move the earlier cards and leave pointers to
// them dangling.
ZqError CatalogConversions::ToUnitBase(const Server::CatalogUnit& record,
                                       std::vector<UnitBase>& cards) {
  ZqError status = CheckCatalogUnit(record);
  if (!status.IsSuccess()) return status;
  cards.emplace_back(record.itemId, record.itemType, record.customData);
  return ZqError::Success;
}

ZqError CatalogConversions::ToFormation(const Server::CatalogFormation& record,
                                        const Formation::TextLookup& localize,
                                        std::shared_ptr<Formation>& out) {
  if (record.itemId.empty()) {
    return ZqError(ZqErrorCode::SettingFormationCatalogFailed, "Catalog formation without itemId");
  }
  const size_t maskSize = record.customData.positions.size();
  if (maskSize != GlobalValues::Formation::FORMATION_SIZE) {
    internal::LogWarning(internal::LogTag::Items,
                         "Catalog formation " + record.itemId + " :: positions has " +
                             std::to_string(maskSize) + " characters, expected " +
                             std::to_string(GlobalValues::Formation::FORMATION_SIZE));
  }
  // The constructor fills this list while reading the rules; a bad rule costs one error line and
  // not the formation, so the result is still Success.
  std::vector<std::string> ruleErrors;
  out = std::make_shared<Formation>(record.itemId, record.itemType, record.customData, localize,
                                    &ruleErrors);
  for (const std::string& e : ruleErrors) {
    internal::LogError(internal::LogTag::Items,
                       "Catalog formation " + record.itemId + " :: rule left inactive :: " + e);
  }
  return ZqError::Success;
}

// Collects every problem instead of stopping at the first. Star 3 with level 35 gives "level 35 is
// outside 1..30"; star 7 with level 0 gives "star 7 is outside 1..5, level 0 is outside 1..10 x
// stars".
std::string CatalogConversions::CheckProgression(int32_t level, int32_t xp, int32_t star,
                                                 Server::EMetalType frame,
                                                 Server::EMetalType metal) {
  std::string out;
  auto add = [&out](const std::string& problem) {
    if (!out.empty()) out += ", ";
    out += problem;
  };
  // Tested first because it guards 10 * star below: with an absurd star count the product is never
  // computed and cannot overflow.
  const bool starFits = star >= 1 && star <= 5;
  if (!starFits) add("star " + std::to_string(star) + " is outside 1..5");
  // The upper bound only means something for a star count a card can have.
  if (level < 1 || (starFits && level > 10 * star)) {
    add("level " + std::to_string(level) + " is outside 1.." +
        (starFits ? std::to_string(10 * star) : std::string("10 x stars")));
  }
  if (xp < 0) add("xp " + std::to_string(xp) + " is negative");
  if (!IsRarity(frame)) {
    add("frame " + std::to_string(static_cast<int32_t>(frame)) + " is not 1, 2 or 3");
  }
  if (!IsRarity(metal)) {
    add("metal " + std::to_string(static_cast<int32_t>(metal)) + " is not 1, 2 or 3");
  }
  return out;
}

namespace {

// Progression no card can have is kept as the server sent it: every balancing lookup is
// bounds-checked, so such a unit only reads floor values where a table has no entry for it. The
// unit's name is only put together when there is something to say.
template <class Who>
void WarnProgression(const Who& who, int32_t level, int32_t xp, int32_t star,
                     Server::EMetalType frame, Server::EMetalType metal) {
  std::string bad = CatalogConversions::CheckProgression(level, xp, star, frame, metal);
  if (bad.empty()) return;
  internal::LogWarning(internal::LogTag::Items, who() + " :: kept with " + bad);
}

}  // namespace

ZqError CatalogConversions::ToUnit(const Server::InventoryUnit& record, const UnitBase& base,
                                   std::shared_ptr<Unit>& out) {
  if (record.itemInstanceId.empty()) {
    return ZqError(ZqErrorCode::SettingSquadUnitsFailed,
                   "Inventory unit " + record.itemId + " without itemInstanceId");
  }
  const Server::InventoryUnitCustomData& d = record.customData;
  // The lambda captures by reference, which works because WarnProgression calls it, if at all,
  // before returning.
  WarnProgression(
      [&] { return "Inventory unit " + record.itemInstanceId + " (" + record.itemId + ")"; },
      d.level, d.xp, d.star, d.frame, d.metal);
  out = std::make_shared<Unit>(record.itemInstanceId, d, base);
  return ZqError::Success;
}

// This overload has no failing path: an empty instance id is accepted here, while the inventory
// overload rejects it.
ZqError CatalogConversions::ToUnit(const Server::Unit& record, const UnitBase& base,
                                   std::shared_ptr<Unit>& out) {
  WarnProgression([&] { return "Unit " + record.unitId + " (" + record.instanceId + ")"; },
                  record.level, record.xp, record.star, record.frame, record.metal);
  out = std::make_shared<Unit>(record.instanceId, record, base);
  return ZqError::Success;
}

}  // namespace zq
