/*
 * Fills the catalog part of a card, either from a catalog record or from another unit, and turns
 * catalog numbers into text. The record constructor sends club and nationality through
 * NumberToText, so both are held as text from then on. Copying runs from CopyFrom to
 * CopyBaseFields, which has the item base copy its part first and then assigns the fields one by
 * one.
 */
#include "match/engine/units/unit_base.h"

#include <charconv>
#include <cmath>

#include "match/engine/units/unit.h"

namespace zq {

UnitBase::UnitBase(std::string itemId, std::string_view itemTypeText,
                   const Server::CatalogUnitCustomData& data)
    : Item(std::move(itemId), itemTypeText),
      photoID(data.photoID),
      year(data.year),
      collection(data.collection),
      alias(data.alias),
      surname(data.surname),
      name(data.name),
      club(NumberToText(data.club)),
      nationality(NumberToText(data.nationality)),
      unitType(data.type),
      BATK(data.BATK),
      BDEF(data.BDEF),
      BPASS(data.BPASS),
      SATK(data.SATK),
      SDEF(data.SDEF),
      SPASS(data.SPASS),
      GATK(data.GATK),
      GDEF(data.GDEF),
      GPASS(data.GPASS),
      XPMod(data.XPMod),
      appeal(data.appeal) {}

void UnitBase::CopyFrom(const Unit& unit) {
  CopyBaseFields(unit);
}

// The list is written by hand, so a field added to UnitBase must be added here too, or CopyFrom
// leaves the old value in place.
void UnitBase::CopyBaseFields(const UnitBase& other) {
  Item::CopyFrom(other);
  photoID = other.photoID;
  year = other.year;
  collection = other.collection;
  alias = other.alias;
  surname = other.surname;
  name = other.name;
  club = other.club;
  nationality = other.nationality;
  unitType = other.unitType;
  BATK = other.BATK;
  BDEF = other.BDEF;
  BPASS = other.BPASS;
  SATK = other.SATK;
  SDEF = other.SDEF;
  SPASS = other.SPASS;
  GATK = other.GATK;
  GDEF = other.GDEF;
  GPASS = other.GPASS;
  XPMod = other.XPMod;
  appeal = other.appeal;
}

std::string UnitBase::NumberToText(double value) {
  char buf[64];
  // Without this branch the shortest form could be scientific: 100000 would become "1e+05". The
  // finiteness and size tests come before the cast because NaN, infinity or a huge value does not
  // fit long long.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    auto res = std::to_chars(buf, buf + sizeof(buf), static_cast<long long>(value));
    return std::string(buf, res.ptr);
  }
  auto res = std::to_chars(buf, buf + sizeof(buf), value);
  return std::string(buf, res.ptr);
}

std::string UnitBase::NumberToText(float value) {
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15f) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof(buf), static_cast<long long>(value));
    return std::string(buf, res.ptr);
  }
  // Formatting as a float matters: 0.1f widened to double would print as "0.10000000149011612".
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof(buf), value);
  return std::string(buf, res.ptr);
}

}  // namespace zq
