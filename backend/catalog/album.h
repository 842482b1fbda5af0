// Album: the index of album entries by season id and club id that the catalog-unit cache builds
// as catalog cards arrive. Seasons and clubs are made on first use and keep the order in which
// they were first seen; an entry is added once per card id.
//
//   album.AddUnitToAlbum(card->year, card->club, AlbumUnit(card, Rarity::BRONZE));
//   const AlbumSeason& season = album.GetSeasonById("2021");
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "match/engine/balancing/unit_enums.h"
#include "match/engine/units/unit_base.h"

namespace zq {

// One album entry: the card, its metal, its position and its power.
struct AlbumUnit {
  AlbumUnit() = default;
  AlbumUnit(std::shared_ptr<UnitBase> unitBase, Rarity unitMetal);

  std::shared_ptr<UnitBase> unitBase;
  Rarity unitMetal = Rarity::BRONZE;
  EUnitType unitType = EUnitType::GOALKEEPER;
  float power = 0.0f;
};

struct AlbumSeason {
  std::string id;
  base::OrderedMap<std::string, std::vector<AlbumUnit>> clubs;
};

class Album {
 public:
  // Adds the entry under season and club unless that club already holds the card.
  void AddUnitToAlbum(const std::string& seasonId, const std::string& clubId, AlbumUnit unit);
  bool HasSeason(const std::string& seasonId) const { return seasons_.contains(seasonId); }
  // The season; an id the album does not hold is a programming error (std::out_of_range).
  const AlbumSeason& GetSeasonById(const std::string& seasonId) const;
  size_t SeasonCount() const { return seasons_.size(); }

 private:
  base::OrderedMap<std::string, AlbumSeason> seasons_;
};

}  // namespace zq
