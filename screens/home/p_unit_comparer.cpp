/*
 * Fills the two card slots and their texts for a substitution. SetOriginalUnit stores the leaving
 * unit's three stats and blanks the incoming texts, then SetNewUnit measures the incoming unit
 * against those stored values. The leaving unit therefore has to be set first. Each slot keeps its
 * own fit flag, because the card prefab may load after the league's verdict is known.
 */
#include "screens/home/p_unit_comparer.h"

#include <string>

#include "match/engine/league/league_entity.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"

namespace zq {

namespace {

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetStat(const engine::Ref<P_StatText>& text, const Stat& stat) {
  if (text) text->SetStat(stat);
}

// Joins with a space only when both parts exist, so a unit with one name gets no stray blank.
std::string FullName(const Unit& unit) {
  if (unit.surname.empty()) return unit.name;
  if (unit.name.empty()) return unit.surname;
  return unit.name + " " + unit.surname;
}

// A zero stat that is switched off. It also serves as the stored baseline of a leaving unit that
// does not fit.
Stat Hidden() {
  return Stat(0).Enable(false);
}

// Works on a copy, so the stored baseline survives for the next pick. With 60 leaving and 72
// incoming, the result holds 60 as its value and 72 as its comparison. It is enabled explicitly
// because the baseline may come from Hidden().
Stat Compared(const Stat& original, int32_t incoming) {
  Stat stat = original;
  stat.SetComparision(static_cast<float>(incoming));
  stat.Enable(true);
  return stat;
}

}  // namespace

void RegisterUnitComparerComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  registry.Register<P_UnitComparerCardContainer>("P_UnitComparerCardContainer");
  registry.Register<P_UnitComparer>("P_UnitComparer");
}

// --- P_UnitComparerCardContainer

void P_UnitComparerCardContainer::DescribeFields(
    engine::FieldList<P_UnitComparerCardContainer>& f) {
  using Base = P_UnitCardContainer;
  // The member is inherited, so its pointer has the base class's type; the cast turns it into a
  // pointer to a member of this class, as the field list expects.
  f.Add("container", static_cast<engine::Ref<engine::RectTransform> P_UnitComparerCardContainer::*>(
                         &Base::container))
      .Add("canvasGroup", &P_UnitComparerCardContainer::canvasGroup);
}

void P_UnitComparerCardContainer::SetUnitCard(const std::shared_ptr<const Unit>& unit,
                                              ELayoutViewType viewType, ELayoutViewSize viewSize) {
  // Reset before the base call, so a prefab that loads during it is not hidden by the previous
  // unit's verdict.
  fits_ = true;
  P_UnitCardContainer::SetUnitCard(unit, viewType, viewSize);
  if (canvasGroup) canvasGroup->SetAlpha(0);
}

void P_UnitComparerCardContainer::OnUnitPrefabLoaded(const P_UnitLayout& prefab) {
  P_UnitCardContainer::OnUnitPrefabLoaded(prefab);
  // A card that arrives after the fit was told takes the told look.
  ShowCardLayout();
}

void P_UnitComparerCardContainer::RemoveUnit() {
  P_UnitCardContainer::RemoveUnit();
  fits_ = true;
  if (canvasGroup) canvasGroup->SetAlpha(1);
}

void P_UnitComparerCardContainer::SetFitsRequirements(bool fits) {
  fits_ = fits;
  if (canvasGroup) canvasGroup->SetAlpha(fits ? 0 : 1);
  ShowCardLayout();
}

void P_UnitComparerCardContainer::ShowCardLayout() {
  // Without a loaded card there is nothing to switch; fits_ keeps the answer until
  // OnUnitPrefabLoaded comes back here.
  if (P_UnitLayout* card = GetUnitCardLayout()) card->GetGameObject().SetActive(fits_);
}

// --- P_UnitComparer

void P_UnitComparer::DescribeFields(engine::FieldList<P_UnitComparer>& f) {
  f.Add("_originalContainer", &P_UnitComparer::_originalContainer)
      .Add("_newContainer", &P_UnitComparer::_newContainer)
      .Add("_originalName", &P_UnitComparer::_originalName)
      .Add("_newName", &P_UnitComparer::_newName)
      .Add("_originalAttack", &P_UnitComparer::_originalAttack)
      .Add("_newAttack", &P_UnitComparer::_newAttack)
      .Add("_originalPass", &P_UnitComparer::_originalPass)
      .Add("_newPass", &P_UnitComparer::_newPass)
      .Add("_originalDefense", &P_UnitComparer::_originalDefense)
      .Add("_newDefense", &P_UnitComparer::_newDefense);
}

void P_UnitComparer::SetOriginalUnit(const std::shared_ptr<Unit>& unit,
                                     const std::shared_ptr<LeagueEntity>& league,
                                     bool overrideLeagueRequirements) {
  _originalUnit = unit;
  if (!unit) {
    // An empty slot: nothing leaves, and an incoming unit is compared against nothing. The
    // leaving texts are emptied too, or an earlier opening's numbers would stay beside the
    // empty slot.
    SetText(_originalName, "");
    _originalAttackValue = Stat();
    _originalPassValue = Stat();
    _originalDefenseValue = Stat();
    SetStat(_originalAttack, Hidden());
    SetStat(_originalPass, Hidden());
    SetStat(_originalDefense, Hidden());
    EmptyNewSide();
    return;
  }
  // Without a league there is no requirement to fail, and the override skips the league's test
  // altogether.
  const bool fits = !league || overrideLeagueRequirements || league->UnitFitsRequirements(*unit);
  if (_originalContainer) {
    _originalContainer->SetUnitCard(unit, ELayoutViewType::STANDARD, ELayoutViewSize::MEDIUM);
  }
  SetText(_originalName, fits ? FullName(*unit) : std::string());
  if (fits) {
    _originalAttackValue = Stat(static_cast<float>(unit->GetAreaStat(EStatType::ATTACK)));
    _originalPassValue = Stat(static_cast<float>(unit->GetAreaStat(EStatType::PASS)));
    _originalDefenseValue = Stat(static_cast<float>(unit->GetAreaStat(EStatType::DEFENSE)));
  } else {
    _originalAttackValue = Hidden();
    _originalPassValue = Hidden();
    _originalDefenseValue = Hidden();
  }
  SetStat(_originalAttack, _originalAttackValue);
  SetStat(_originalPass, _originalPassValue);
  SetStat(_originalDefense, _originalDefenseValue);
  // Any comparison still on the incoming side was made against the old baseline, so it is blanked
  // until SetNewUnit runs again.
  EmptyNewSide();
  // Comes after SetUnitCard, which resets the slot to fitting; told earlier, a refusal would be
  // lost.
  if (_originalContainer) _originalContainer->SetFitsRequirements(fits);
}

void P_UnitComparer::SetNewUnit(const std::shared_ptr<Unit>& unit,
                                const std::shared_ptr<LeagueEntity>& league) {
  if (!unit) {
    _newUnit.reset();
    if (_newContainer) _newContainer->RemoveUnit();
    // The member is passed by reference and assigned to itself inside, which leaves the leaving
    // unit in place.
    SetOriginalUnit(_originalUnit, league, false);
    return;
  }
  _newUnit = unit;
  if (_newContainer) {
    _newContainer->SetUnitCard(unit, ELayoutViewType::STANDARD, ELayoutViewSize::MEDIUM);
  }
  SetText(_newName, FullName(*unit));
  SetStat(_newAttack, Compared(_originalAttackValue, unit->GetAreaStat(EStatType::ATTACK)));
  SetStat(_newPass, Compared(_originalPassValue, unit->GetAreaStat(EStatType::PASS)));
  SetStat(_newDefense, Compared(_originalDefenseValue, unit->GetAreaStat(EStatType::DEFENSE)));
}

void P_UnitComparer::EmptyNewSide() {
  SetText(_newName, "");
  SetStat(_newAttack, Hidden());
  SetStat(_newPass, Hidden());
  SetStat(_newDefense, Hidden());
}

// Empties the cards only. The unit pointers stay until a later set call or OnRecycled replaces or
// drops them.
void P_UnitComparer::ClearUnits() {
  if (_originalContainer) _originalContainer->RemoveUnit();
  if (_newContainer) _newContainer->RemoveUnit();
}

void P_UnitComparer::OnRecycled() {
  // The cards go first, then the shared pointers, so a pooled comparer keeps no units alive.
  ClearUnits();
  _originalUnit.reset();
  _newUnit.reset();
}

}  // namespace zq
