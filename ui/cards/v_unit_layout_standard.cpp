/*
 * Fills the standard card views from a unit, with power shown as a whole number. The big and
 * medium views keep no unit between calls, so each SetUnit rewrites their widgets. The nano view
 * remembers its unit: its two-argument SetUnit redraws the card only when the unit changes, then
 * updates the bonus badge, and RecycleView drops that memory before the view is reused.
 */
#include "ui/cards/v_unit_layout_standard.h"

#include <cmath>

#include "ui/cards/card_pictures.h"

namespace zq {
namespace {

// Rounds down, so a total of 87.9 reads 87 and a card never shows more power than the unit has.
// The integer cast also keeps std::to_string from printing six decimals.
std::string PowerText(const Unit& unit) {
  return std::to_string(static_cast<int64_t>(std::floor(unit.GetTotalPower())));
}

}  // namespace

void V_UnitLayout_STANDARD_BIG::DescribeFields(engine::FieldList<V_UnitLayout_STANDARD_BIG>& f) {
  f.Add("flag", &V_UnitLayout_STANDARD_BIG::flag)
      .Add("portrait", &V_UnitLayout_STANDARD_BIG::portrait)
      .Add("playerTypeSmall", &V_UnitLayout_STANDARD_BIG::playerTypeSmall)
      .Add("power", &V_UnitLayout_STANDARD_BIG::power)
      .Add("stars", &V_UnitLayout_STANDARD_BIG::stars)
      .Add("crest", &V_UnitLayout_STANDARD_BIG::crest);
}

void V_UnitLayout_STANDARD_BIG::SetUnit(const std::shared_ptr<const Unit>& unit) {
  // With a null unit the widgets keep their previous contents.
  if (!unit) return;
  if (playerTypeSmall)
    playerTypeSmall->SetText(CardPictures::TypeLabel(stringBuilder, unit->unitType));
  if (stars) stars->SetInfo(unit->star, unit->metal);
  if (power) power->SetText(PowerText(*unit));
  CardPictures::ShowPortrait(portrait.Get(), unit->photoID);
  CardPictures::ShowFlag(flag.Get(), unit->nationality);
  CardPictures::ShowCrest(crest.Get(), unit->club);
}

void V_UnitLayout_STANDARD_MEDIUM::DescribeFields(
    engine::FieldList<V_UnitLayout_STANDARD_MEDIUM>& f) {
  f.Add("portrait", &V_UnitLayout_STANDARD_MEDIUM::portrait)
      .Add("playerTypeSmall", &V_UnitLayout_STANDARD_MEDIUM::playerTypeSmall)
      .Add("power", &V_UnitLayout_STANDARD_MEDIUM::power)
      .Add("stars", &V_UnitLayout_STANDARD_MEDIUM::stars);
}

void V_UnitLayout_STANDARD_MEDIUM::SetUnit(const std::shared_ptr<const Unit>& unit) {
  if (!unit) return;
  if (playerTypeSmall)
    playerTypeSmall->SetText(CardPictures::TypeLabel(stringBuilder, unit->unitType));
  if (stars) stars->SetInfo(unit->star, unit->metal);
  if (power) power->SetText(PowerText(*unit));
  CardPictures::ShowPortrait(portrait.Get(), unit->photoID);
}

void V_UnitLayout_STANDARD_NANO::DescribeFields(engine::FieldList<V_UnitLayout_STANDARD_NANO>& f) {
  f.Add("portrait", &V_UnitLayout_STANDARD_NANO::portrait)
      .Add("stars", &V_UnitLayout_STANDARD_NANO::stars)
      .Add("_levelUpBonusDisplayer", &V_UnitLayout_STANDARD_NANO::_levelUpBonusDisplayer);
}

void V_UnitLayout_STANDARD_NANO::SetUnit(const std::shared_ptr<const Unit>& unit) {
  // Stored before the null check, so passing null forgets the old unit even though its picture and
  // stars stay on the card.
  _currentUnit = unit;
  if (!unit) return;
  if (stars) stars->SetInfo(unit->star, unit->metal);
  CardPictures::ShowPortrait(portrait.Get(), unit->photoID);
}

void V_UnitLayout_STANDARD_NANO::SetUnit(const std::shared_ptr<const Unit>& unit,
                                         const std::shared_ptr<const Unit>& unitToLevelUp) {
  // Compares pointers, not contents: passing the same object again skips the redraw and refreshes
  // just the badge.
  if (unit != _currentUnit) SetUnit(unit);
  // Tests the remembered unit, which the line above has made equal to the argument, so a null unit
  // never gets dereferenced. The unit to level up may be null and is passed on as such.
  if (_levelUpBonusDisplayer && _currentUnit) {
    _levelUpBonusDisplayer->SetUnitLevelUp(*_currentUnit, unitToLevelUp.get());
  }
}

// Forgetting the unit matters as much as hiding the badge: the next two-argument SetUnit then
// redraws the card even if it gets the same unit again.
void V_UnitLayout_STANDARD_NANO::RecycleView() {
  if (_levelUpBonusDisplayer) _levelUpBonusDisplayer->Recycle();
  _currentUnit.reset();
}

}  // namespace zq
