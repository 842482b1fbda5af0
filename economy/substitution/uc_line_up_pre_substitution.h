// UC_LineUpPreSubstitution: the preview of a substitution: a clone of the incoming unit takes the
// slot of the line-up given (the substitution popup's own copy) and the line-up refreshes its
// synergies; nothing is stored. A null line-up or unit, or a slot outside 0..23, changes nothing
// and answers false.
#pragma once

#include <memory>

#include "match/engine/lineup/line_up.h"

namespace zq {

class IUC_LineUpPreSubstitution {
 public:
  virtual ~IUC_LineUpPreSubstitution() = default;
  virtual bool DoPreSubstitution(const std::shared_ptr<LineUp>& lineUp,
                                 const std::shared_ptr<Unit>& newUnit, int position) = 0;
};

class UC_LineUpPreSubstitution final : public IUC_LineUpPreSubstitution {
 public:
  bool DoPreSubstitution(const std::shared_ptr<LineUp>& lineUp,
                         const std::shared_ptr<Unit>& newUnit, int position) override;
};

}  // namespace zq
