// IClaimable: a badge that stands for one claim; the claim manager turns it on while its claim,
// or a claim its id leads to, is pending.
#pragma once

#include "records/shared_values.h"

namespace zq {

class IClaimable {
 public:
  virtual ~IClaimable() = default;
  virtual Server::Claim GetClaim() = 0;
  virtual void On() = 0;
  virtual void Off() = 0;
};

}  // namespace zq
