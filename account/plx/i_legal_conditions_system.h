// ILegalConditionsSystem: the application's privacy policy on the consent platform: whether the
// player has a version still to accept, the current document, and recording an acceptance.
#pragma once

#include <functional>
#include <string>

#include "account/plx/plx_records.h"

namespace zq {

class ILegalConditionsSystem {
 public:
  using Failed = std::function<void(const std::string&)>;
  using Answer = std::function<void(const LegalConditionsToAccept&)>;

  virtual ~ILegalConditionsSystem() = default;
  virtual void AcceptLegalCondition(const LegalCondition& legalCondition,
                                    std::function<void()> onSuccess, Failed onError) = 0;
  virtual void GetLastLegalCondition(Answer onSuccess, Failed onError) = 0;
  virtual void GetPendingLegalConditionsToAccept(Answer onSuccess, Failed onError) = 0;
};

}  // namespace zq
