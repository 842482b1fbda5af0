/*
 * Builds album entries from cards and files them under season and club. Adding creates the levels
 * that do not exist yet, while the const getters throw on an unknown id and so never grow the
 * album by a mere lookup.
 */
#include "backend/catalog/album.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "match/engine/balancing/formulas_manager.h"

namespace zq {

AlbumUnit::AlbumUnit(std::shared_ptr<UnitBase> base, Rarity metal)
    : unitBase(std::move(base)), unitMetal(metal) {
  // An entry without a card keeps the default position and zero power.
  if (!unitBase) return;
  unitType = unitBase->unitType;
  power = FormulasManager::CalculateUnitPower(unitBase->GATK, unitBase->GPASS, unitBase->GDEF,
                                              unitType);
}

bool Club::IsUnitCreated(const std::shared_ptr<AlbumUnit>& entry) const {
  // Compares pointers, not card contents, by a linear search through the roster.
  return std::find(_roster.begin(), _roster.end(), entry) != _roster.end();
}

const Club& Season::GetClub(const std::string& clubId) const {
  auto found = _clubs.find(clubId);
  if (found == _clubs.end()) {
    throw std::out_of_range("The season " + id + " holds no club with id: " + clubId);
  }
  return found->second;
}

void Album::AddUnitToAlbum(const std::string& seasonId, const std::string& clubId,
                           std::shared_ptr<AlbumUnit> entry) {
  // One lookup of the season: a season made here is named as AddSeason names it.
  auto [found, added] = _seasons.try_emplace(seasonId);
  Season& season = found->second;
  if (added) season.id = seasonId;
  Club& club = season.AddNewClub(clubId);
  // Adding the same object again under the same season and club changes nothing.
  if (!club.IsUnitCreated(entry)) club.AddNewUnit(std::move(entry));
}

Season& Album::AddSeason(const std::string& seasonId) {
  // Checked before the indexing below, which would otherwise return the existing season as if it
  // were new.
  if (IsSeasonCreated(seasonId)) {
    throw std::invalid_argument("The album already holds a season with id: " + seasonId);
  }
  Season& season = _seasons[seasonId];
  season.id = seasonId;
  return season;
}

const Season& Album::GetSeason(const std::string& seasonId) const {
  auto found = _seasons.find(seasonId);
  if (found == _seasons.end()) {
    throw std::out_of_range("The album holds no season with id: " + seasonId);
  }
  return found->second;
}

}  // namespace zq
