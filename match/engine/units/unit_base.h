// UnitBase: a player card's catalog data (names, club, nationality, role, stat modifiers per
// frame, experience modifier, appeal). Set once when the catalog is read; Unit adds what the
// player's copy has reached.
#pragma once

#include <string>

#include "match/engine/units/item.h"
#include "match/engine/units/unit_enums.h"
#include "records/startup_records.h"

namespace zq {

class Unit;

class UnitBase : public Item {
 public:
  std::string photoID;
  std::string year;
  std::string collection;
  std::string alias;
  std::string surname;
  std::string name;
  // Catalog numbers stored as their plain decimal text ("12").
  std::string club;
  std::string nationality;
  EUnitType unitType = EUnitType::GOALKEEPER;
  // Stat modifiers of the bronze (B*), silver (S*) and gold (G*) frames.
  float BATK = 0, BDEF = 0, BPASS = 0;
  float SATK = 0, SDEF = 0, SPASS = 0;
  float GATK = 0, GDEF = 0, GPASS = 0;
  // Added into the experience-cap formula.
  float XPMod = 0;
  // 1-based grade into the rank-up appeal table.
  int32_t appeal = 1;

  UnitBase() : Item(std::string(), EItemType::Unit) {}
  UnitBase(std::string itemId, std::string_view itemTypeText)
      : Item(std::move(itemId), itemTypeText) {}
  // A catalog card: every field from the catalog's custom data; club and nationality become
  // their decimal text (NumberToText). Takes the record as it is: CatalogConversions checks it.
  UnitBase(std::string itemId, std::string_view itemTypeText,
           const Server::CatalogUnitCustomData& data);
  UnitBase(const UnitBase&) = default;
  UnitBase& operator=(const UnitBase&) = default;

  // name + " " + surname.
  std::string fullName() const { return name + " " + surname; }

  // Copies every catalog field of the unit.
  virtual void CopyFrom(const Unit& unit);

  // The default decimal text of a catalog number: whole numbers without a fraction ("12"),
  // others in their shortest round-trip form.
  static std::string NumberToText(double value);
  // The same for a catalog number read as a float: a fraction in its shortest float form
  // (12.5f gives "12.5", 0.1f gives "0.1").
  static std::string NumberToText(float value);

 protected:
  void CopyBaseFields(const UnitBase& other);
};

}  // namespace zq
