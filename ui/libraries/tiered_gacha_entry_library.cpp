/*
 * Finds position images by unit type through a map built from the configuration array on the first
 * lookup. Later lookups read the map alone, so changes made to the array after that have no
 * effect.
 */
#include "ui/libraries/tiered_gacha_entry_library.h"

#include "ui/libraries/library_errors.h"

namespace zq {
namespace {

std::string UnitTypeName(Server::EUnitType type) {
  switch (type) {
    case Server::EUnitType::GOALKEEPER:
      return "GOALKEEPER";
    case Server::EUnitType::DEFENDER:
      return "DEFENDER";
    case Server::EUnitType::MIDFIELDER:
      return "MIDFIELDER";
    case Server::EUnitType::FORWARD:
      return "FORWARD";
  }
  return std::to_string(static_cast<int32_t>(type));
}

}  // namespace

const std::vector<engine::Sprite>& TieredGachaEntryLibrary::GetPositionImagesByUnitType(
    Server::EUnitType type) const {
  if (!_dictionary) {
    auto& dictionary = _dictionary.emplace();
    for (const auto& config : _positionConfigurations) {
      // emplace leaves an existing key alone and returns false, so of two GOALKEEPER entries the
      // second is logged and dropped.
      if (!dictionary.emplace(config.UnitType, config.PositionImages).second) {
        ReportLibraryError("TieredGachaEntryLibrary: the unit type " +
                           UnitTypeName(config.UnitType) +
                           " is listed twice; the first entry is kept");
      }
    }
  }
  auto it = _dictionary->find(type);
  if (it != _dictionary->end()) return it->second.Images;
  ReportLibraryError("Position Images Configuration not found for key " + UnitTypeName(type));
  // The function returns a reference, so the empty list must be static to outlive the call.
  static const std::vector<engine::Sprite> none;
  return none;
}

}  // namespace zq
