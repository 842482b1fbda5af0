// ILegalConsentsSystem: the consents of the consent platform (its general ones and this
// application's) with the player's answers: those still to answer, all of them with the current
// answers, and posting the player's answers.
#pragma once

#include <functional>
#include <string>

#include "account/plx/plx_records.h"

namespace zq {

class ILegalConsentsSystem {
 public:
  using Failed = std::function<void(const std::string&)>;
  using Answer = std::function<void(const Consents&)>;

  virtual ~ILegalConsentsSystem() = default;
  virtual void AcceptConsents(const Consents& consents, std::function<void()> onSuccess,
                              Failed onError) = 0;
  virtual void GetUserConsents(Answer onSuccess, Failed onError) = 0;
  virtual void GetPendingConsentsToAccept(Answer onSuccess, Failed onError) = 0;
};

}  // namespace zq
