// DS_Cache_CatalogUnits: the catalog cards by catalog id, kept from the initial data until the
// next restart, with the album index (one bronze entry per new card id, under its year and club).
// One instance through UniqueInstanceLocator::GetClass; the project container hands the same
// instance out for IDS_Cache_CatalogUnits and IDS_Cache_AlbumCatalog.
//
// Operations that can fail answer with a ZqError (ZqError::Success when all went well) and hand
// values out through out parameters, set before a failure is returned.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/catalog/album.h"
#include "frame/errors/zq_error.h"
#include "frame/locator/i_unique_instance.h"
#include "match/engine/units/unit_base.h"

namespace zq {

class IDS_Cache_CatalogUnits {
 public:
  virtual ~IDS_Cache_CatalogUnits() = default;
  virtual ZqError GetUnitBase(const std::string& id, std::shared_ptr<UnitBase>& unit) = 0;
};

class IDS_Cache_AlbumCatalog {
 public:
  virtual ~IDS_Cache_AlbumCatalog() = default;
  virtual void AddUnitToAlbum(const std::shared_ptr<UnitBase>& unit) = 0;
  virtual bool IsSeasonCreated(const std::string& seasonId) = 0;
  virtual const Season& GetSeasonById(const std::string& seasonId) = 0;
};

class DS_Cache_CatalogUnits final : public IUniqueInstance,
                                    public IDS_Cache_AlbumCatalog,
                                    public IDS_Cache_CatalogUnits {
 public:
  DS_Cache_CatalogUnits() { units.reserve(300); }

  // Empties the cards; the album index is kept.
  void Clear() override { units.clear(); }
  void AddUnitToAlbum(const std::shared_ptr<UnitBase>& unit) override;
  bool IsSeasonCreated(const std::string& seasonId) override {
    return _albumUnits.IsSeasonCreated(seasonId);
  }
  // The album's season; an id it does not hold is a programming error (std::out_of_range).
  const Season& GetSeasonById(const std::string& seasonId) override {
    return _albumUnits.GetSeason(seasonId);
  }
  ZqError GetUnitBase(const std::string& id, std::shared_ptr<UnitBase>& unit) override;

  // A known id replaces the card (the album keeps its first entry); a new id is added with its
  // album entry.
  ZqError SetUnitBase(const std::string& id, std::shared_ptr<UnitBase> unit);
  // A new list of every card.
  std::vector<std::shared_ptr<UnitBase>> GetAllUnits() const;

 private:
  std::unordered_map<std::string, std::shared_ptr<UnitBase>> units;
  Album _albumUnits;
};

}  // namespace zq
