/*
 * Serves contract sprites by metal and position sprites by unit type from two maps, each built
 * from its own array when first needed. GetTieredSprite and GetMeritCoin share one map through
 * FindType and differ only in the field they copy out.
 */
#include "ui/libraries/tiered_gacha_library.h"

#include "ui/libraries/library_errors.h"

namespace zq {

std::optional<engine::Sprite> TieredGachaLibrary::GetContractSprite(
    Server::EMetalType metal) const {
  // The optional is engaged before the loop, so an empty array also counts as built and is not
  // scanned again. The const method can fill it because the member is mutable, but nothing here
  // locks it against concurrent first calls.
  if (!_byMetal) {
    auto& byMetal = _byMetal.emplace();
    for (const ContractByMetal& entry : _contractImages) {
      if (!byMetal.emplace(entry.Metal, entry.ContractImage).second) {
        ReportLibraryError("TieredGachaLibrary: the metal " +
                           std::to_string(static_cast<int32_t>(entry.Metal)) +
                           " is listed twice; the first entry is kept");
      }
    }
  }
  auto it = _byMetal->find(metal);
  if (it != _byMetal->end()) return it->second;
  ReportLibraryError("TieredGachaLibrary: no contract image for the metal " +
                     std::to_string(static_cast<int32_t>(metal)));
  return std::nullopt;
}

// Returns a pointer into the map, valid as long as _byType is neither reset nor replaced, or null
// after logging a missing type. Both public getters must test it before reading a sprite.
const ImagesByTieredType* TieredGachaLibrary::FindType(Server::EUnitType type) const {
  if (!_byType) {
    auto& byType = _byType.emplace();
    for (const ImagesByTieredType& entry : _tieredImages) {
      if (!byType.emplace(entry.TieredType, entry).second) {
        ReportLibraryError("TieredGachaLibrary: the unit type " +
                           std::to_string(static_cast<int32_t>(entry.TieredType)) +
                           " is listed twice; the first entry is kept");
      }
    }
  }
  auto it = _byType->find(type);
  if (it != _byType->end()) return &it->second;
  ReportLibraryError("TieredGachaLibrary: no images for the unit type " +
                     std::to_string(static_cast<int32_t>(type)));
  return nullptr;
}

std::optional<engine::Sprite> TieredGachaLibrary::GetTieredSprite(Server::EUnitType type) const {
  const ImagesByTieredType* found = FindType(type);
  return found ? std::optional<engine::Sprite>(found->TieredIcon) : std::nullopt;
}

std::optional<engine::Sprite> TieredGachaLibrary::GetMeritCoin(Server::EUnitType type) const {
  const ImagesByTieredType* found = FindType(type);
  return found ? std::optional<engine::Sprite>(found->MeritCoin) : std::nullopt;
}

}  // namespace zq
