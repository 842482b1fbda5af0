#include "backend/catalog/album.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "match/engine/balancing/formulas_manager.h"

namespace zq {

AlbumUnit::AlbumUnit(std::shared_ptr<UnitBase> base, Rarity metal)
    : unitBase(std::move(base)), unitMetal(metal) {
  if (!unitBase) return;
  unitType = unitBase->unitType;
  power = FormulasManager::CalculateUnitPower(unitBase->GATK, unitBase->GPASS, unitBase->GDEF,
                                              unitType);
}

void Album::AddUnitToAlbum(const std::string& seasonId, const std::string& clubId, AlbumUnit unit) {
  AlbumSeason& season = seasons_[seasonId];
  season.id = seasonId;
  std::vector<AlbumUnit>& club = season.clubs[clubId];
  const bool held = std::any_of(club.begin(), club.end(), [&](const AlbumUnit& entry) {
    return entry.unitBase && unit.unitBase && entry.unitBase->id == unit.unitBase->id;
  });
  if (!held) club.push_back(std::move(unit));
}

const AlbumSeason& Album::GetSeasonById(const std::string& seasonId) const {
  auto found = seasons_.find(seasonId);
  if (found == seasons_.end()) {
    throw std::out_of_range("The album holds no season with id: " + seasonId);
  }
  return found->second;
}

}  // namespace zq
