// UC_LineUpSwapUnit: swaps two units of a line-up and stores it. The swap is made on a copy of
// the line-up, which the cache takes only when it passes validation. A failed store goes to the
// fatal error handler (the promise stays pending). A pooled use case.
#pragma once

#include <memory>
#include <string>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/lineup/line_up.h"

namespace zq {

class IUC_LineUpSwapUnit {
 public:
  virtual ~IUC_LineUpSwapUnit() = default;
  virtual Promise<>& DoSwap(const std::shared_ptr<LineUp>& lineUp,
                            const std::shared_ptr<Unit>& unit1, const std::shared_ptr<Unit>& unit2,
                            const std::string& leagueId) = 0;
};

class UC_LineUpSwapUnit final : public PoolableClass, public IUC_LineUpSwapUnit {
 public:
  Promise<>& DoSwap(const std::shared_ptr<LineUp>& lineUp, const std::shared_ptr<Unit>& unit1,
                    const std::shared_ptr<Unit>& unit2, const std::string& leagueId) override;
  static bool IsValidPosition(int position) { return position >= 0 && position <= 23; }
  // Clones of the units change places in the line-up.
  static bool SwapUnits(LineUp& pLineUp, const std::shared_ptr<Unit>& pUnit1,
                        const std::shared_ptr<Unit>& pUnit2, int pPosition1, int pPosition2);

 private:
  void OnRecycled() override { _promise.Reset(); }

  Promise<> _promise;
};

}  // namespace zq
