/*
 * Each modifier call looks up the stat its type names through Get and forwards to that FloatStat;
 * a type with no counterpart here comes back as a null pointer, so the call changes nothing.
 */
#include "match/engine/formations/zone_values.h"

#include "match/engine/internal/float_convert.h"

namespace zq {

FloatStat* ZoneValues::Get(EStatType type) {
  switch (type) {
    case EStatType::ATTACK:
      return &attack;
    case EStatType::DEFENSE:
      return &defense;
    case EStatType::PASS:
      return &pass;
  }
  return nullptr;
}

const FloatStat* ZoneValues::Get(EStatType type) const {
  // The cast only lets both overloads share one switch; Get writes nothing, and the caller gets a
  // const pointer again.
  return const_cast<ZoneValues*>(this)->Get(type);
}

void ZoneValues::ApplyModifier(const StatModifier& m) {
  if (FloatStat* s = Get(m.statType)) s->Apply(m);
}

void ZoneValues::RemoveModifier(const StatModifier& m) {
  if (FloatStat* s = Get(m.statType)) s->Remove(m);
}

void ZoneValues::RemoveAllModifiers(EStatType statType) {
  if (FloatStat* s = Get(statType)) s->RemoveAll();
}

std::string ZoneValues::ToString() const {
  return "Attack(" + internal::FloatToText(attack.totalValue()) + ") Defense(" +
         internal::FloatToText(defense.totalValue()) + ") Pass(" +
         internal::FloatToText(pass.totalValue()) + ")";
}

}  // namespace zq
