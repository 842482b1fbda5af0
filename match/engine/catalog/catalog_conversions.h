// CatalogConversions: the catalog's and the inventory's records as model objects, with the checks
// that keep items the model cannot read at all out of it.
//
// Each conversion returns ZqError::Success and its object, or an error value naming the item and
// the field; nothing here throws. Values no card can have (stars, level, experience, frame, metal)
// are kept as sent with one warning line: the balancing lookups are bounds-checked. The loaders
// skip an item that fails and go on with the next (CatalogMatchDataSource writes one error line per
// skipped item).
//
//   UnitBase base;
//   if (CatalogConversions::ToUnitBase(catalogUnit, base).IsSuccess()) { ... }
//   std::shared_ptr<Unit> unit;
//   ZqError e = CatalogConversions::ToUnit(inventoryUnit, base, unit);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/errors/zq_error.h"
#include "match/engine/formations/formation.h"
#include "match/engine/units/unit.h"
#include "records/shared_values.h"
#include "records/startup_records.h"

namespace zq {

struct CatalogConversions {
  // A catalog card. Fails (SettingUnitCatalogFailed) for a record without id or with a role
  // outside GOALKEEPER..FORWARD.
  static ZqError ToUnitBase(const Server::CatalogUnit& record, UnitBase& out);
  // The same, made in place on the heap: the loaders keep each card as a shared object, and this
  // builds it once rather than building a card and copying it into the shared one.
  static ZqError ToUnitBase(const Server::CatalogUnit& record, std::shared_ptr<UnitBase>& out);
  // The same, made in place at the end of `cards`, which must already have room for it so that
  // no card before it moves: a whole catalog's cards in one block.
  static ZqError ToUnitBase(const Server::CatalogUnit& record, std::vector<UnitBase>& cards);

  // A catalog formation, its name localized with `localize` (none: ""). Fails
  // (SettingFormationCatalogFailed) only for a record without id. A slot mask that is not 24
  // characters long and rules that cannot be read are logged: the missing slots are unusable and
  // such a rule never applies.
  static ZqError ToFormation(const Server::CatalogFormation& record,
                             const Formation::TextLookup& localize,
                             std::shared_ptr<Formation>& out);

  // An owned card from the inventory, or from a server unit record, on its catalog card. Fails
  // (SettingSquadUnitsFailed) only for an inventory item without instance id. Progression the
  // card cannot have (stars outside 1..5, a level outside 1..10 x stars, negative experience, a
  // frame or metal that is not bronze, silver or gold) is kept with one warning line naming the
  // unit and the values.
  static ZqError ToUnit(const Server::InventoryUnit& record, const UnitBase& base,
                        std::shared_ptr<Unit>& out);
  static ZqError ToUnit(const Server::Unit& record, const UnitBase& base,
                        std::shared_ptr<Unit>& out);

  // "" when the progression values fit a card, else everything wrong with them, comma-separated.
  static std::string CheckProgression(int32_t level, int32_t xp, int32_t star,
                                      Server::EMetalType frame, Server::EMetalType metal);
};

}  // namespace zq
