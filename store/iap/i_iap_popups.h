// IIapPopups: the two popups the in-app purchase system shows itself: the real-money error
// popup (for a failure no caller waits for) and the generic success popup (for a purchase of an
// earlier run that the backend had already granted). The shop's popups implement it; each
// calls onClosed once when the player closes it.
#pragma once

#include <functional>

#include "frame/errors/zq_error.h"

namespace zq {

class IIapPopups {
 public:
  virtual ~IIapPopups() = default;
  virtual void ShowRealMoneyError(const ZqError& error, std::function<void()> onClosed) = 0;
  virtual void ShowGenericSuccess(std::function<void()> onClosed) = 0;
};

}  // namespace zq
