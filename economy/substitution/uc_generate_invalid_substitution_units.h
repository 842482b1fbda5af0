// IUC_GenerateInvalidSubstitutionUnits and its two variants: the units that may not come in for
// the unit of the chosen slot (`originalUnit`, null for an empty slot). The list is made anew.
//
// Home (UC_GenerateInvalidSubstitutionUnits): the 24 slots of the line-up, units and empty
// entries, with `originalUnit` (or, for an empty slot, one empty entry) taken out once: every
// unit already on the field is refused.
//
// Half time (UC_GenerateInvalidSubstitutionUnitsHalfTime), over the half-time cache: with a
// substitution left, as at home. With none left, the squad without its empty entries, the
// initial units taken out and `originalUnit`: for an initial unit only a unit taken out (which
// gives a substitution back) or the unit itself may come in; for a unit that came in at half
// time, also every squad unit that is neither an initial unit nor on the field (replacing it
// costs nothing). For an empty slot with none left only a unit taken out may come in.
#pragma once

#include <memory>
#include <vector>

#include "match/engine/lineup/line_up.h"

namespace zq {

class IUC_GenerateInvalidSubstitutionUnits {
 public:
  using Units = std::vector<std::shared_ptr<Unit>>;
  virtual ~IUC_GenerateInvalidSubstitutionUnits() = default;
  virtual void GenerateInvalidSubstitutionUnits(Units& invalidUnits, const LineUp& actualLineUp,
                                                const Units& playerSquad,
                                                const std::shared_ptr<Unit>& originalUnit) = 0;
};

class UC_GenerateInvalidSubstitutionUnits : public IUC_GenerateInvalidSubstitutionUnits {
 public:
  void GenerateInvalidSubstitutionUnits(Units& invalidUnits, const LineUp& actualLineUp,
                                        const Units& playerSquad,
                                        const std::shared_ptr<Unit>& originalUnit) override;

 protected:
  // The line-up's 24 entries without `originalUnit` (or one empty entry) once.
  static Units LineUpWithout(const LineUp& lineUp, const std::shared_ptr<Unit>& originalUnit);
};

class UC_GenerateInvalidSubstitutionUnitsHalfTime final
    : public UC_GenerateInvalidSubstitutionUnits {
 public:
  void GenerateInvalidSubstitutionUnits(Units& invalidUnits, const LineUp& actualLineUp,
                                        const Units& playerSquad,
                                        const std::shared_ptr<Unit>& originalUnit) override;
};

}  // namespace zq
