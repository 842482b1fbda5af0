// Album: every catalog card's album entry, by season id (a card's year) and club id, as the
// catalog-unit cache builds it while the catalog loads. Seasons and clubs are made on first use
// and keep the order in which they were first seen. A club's roster holds each entry object
// once; two entries built separately for the same card are both kept.
//
//   album.AddUnitToAlbum(card->year, card->club, std::make_shared<AlbumUnit>(card, metal));
//   const Season& season = album.GetSeason("2021");
//   for (const auto& [clubId, club] : season.GetAllClubs()) { ... club.GetRoster() ... }
//
// An unknown season or club id is a programming error (std::out_of_range naming it); adding a
// season that is there already is one too (std::invalid_argument).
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

class Club {
 public:
  using Roster = std::vector<std::shared_ptr<AlbumUnit>>;

  // Whether this same entry object is in the roster.
  bool IsUnitCreated(const std::shared_ptr<AlbumUnit>& entry) const;
  void AddNewUnit(std::shared_ptr<AlbumUnit> entry) { _roster.push_back(std::move(entry)); }
  size_t GetNumberUnits() const { return _roster.size(); }
  const Roster& GetRoster() const { return _roster; }

 private:
  Roster _roster;
};

class Season {
 public:
  using Clubs = base::OrderedMap<std::string, Club>;

  Season() = default;
  explicit Season(std::string seasonId) : id(std::move(seasonId)) {}

  bool IsClubCreated(const std::string& clubId) const { return _clubs.contains(clubId); }
  // A new empty club; an id already held keeps its club.
  Club& AddNewClub(const std::string& clubId) { return _clubs[clubId]; }
  const Club& GetClub(const std::string& clubId) const;
  const Club::Roster& GetAllUnitsFromClub(const std::string& clubId) const {
    return GetClub(clubId).GetRoster();
  }
  size_t GetNumberOfUnitsFromClub(const std::string& clubId) const {
    return GetClub(clubId).GetNumberUnits();
  }
  const Clubs& GetAllClubs() const { return _clubs; }

  std::string id;

 private:
  Clubs _clubs;
};

class Album {
 public:
  // Makes the season and the club on first use; the entry joins the roster unless that same
  // object is there.
  void AddUnitToAlbum(const std::string& seasonId, const std::string& clubId,
                      std::shared_ptr<AlbumUnit> entry);
  bool IsSeasonCreated(const std::string& seasonId) const { return _seasons.contains(seasonId); }
  // A new empty season.
  Season& AddSeason(const std::string& seasonId);
  const Season& GetSeason(const std::string& seasonId) const;
  const Club::Roster& GetAllUnitsFromClub(const std::string& seasonId,
                                          const std::string& clubId) const {
    return GetSeason(seasonId).GetAllUnitsFromClub(clubId);
  }
  size_t GetNumberOfUnitsFromClub(const std::string& seasonId, const std::string& clubId) const {
    return GetSeason(seasonId).GetNumberOfUnitsFromClub(clubId);
  }
  size_t SeasonCount() const { return _seasons.size(); }

 private:
  base::OrderedMap<std::string, Season> _seasons;
};

}  // namespace zq
