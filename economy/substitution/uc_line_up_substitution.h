// IUC_LineUpSubstitution and its two variants: the unit of the slot that holds pOld is replaced
// by a clone of newUnit and the line-up stored (validated, written through when allowed).
//
// Home (UC_LineUpSubstitution): nothing more. Half time (UC_LineUpSubstitutionHalfTime): before
// the slot changes, taking an initial unit out costs one substitution and bringing a unit taken
// out back gives one back; none is taken out while none is left. The substitution is made on a
// copy, which the cache takes only when it passes validation. pOld in no slot fails with
// SetLineUpFailed; a failed store goes to the fatal error handler.
#pragma once

#include <memory>
#include <string>

#include "frame/promise/promise.h"
#include "match/engine/lineup/line_up.h"

namespace zq {

class IUC_LineUpSubstitution {
 public:
  virtual ~IUC_LineUpSubstitution() = default;
  virtual Promise<>& DoSubstitution(const std::shared_ptr<LineUp>& lineUp,
                                    const std::shared_ptr<Unit>& newUnit,
                                    const std::shared_ptr<Unit>& pOld,
                                    const std::string& leagueId) = 0;
};

class UC_LineUpSubstitution : public IUC_LineUpSubstitution {
 public:
  Promise<>& DoSubstitution(const std::shared_ptr<LineUp>& lineUp,
                            const std::shared_ptr<Unit>& newUnit, const std::shared_ptr<Unit>& pOld,
                            const std::string& leagueId) override;

 protected:
  // The bookkeeping before the slot changes; false refuses the substitution.
  virtual bool BeforeSubstitution(const Unit& outgoing, const Unit& incoming, ZqError& refused);

  Promise<> promise_;
};

class UC_LineUpSubstitutionHalfTime final : public UC_LineUpSubstitution {
 protected:
  bool BeforeSubstitution(const Unit& outgoing, const Unit& incoming, ZqError& refused) override;
};

}  // namespace zq
