// PlxLegalConsentsSystem: the consents. A read takes the token, then the general consents, the
// application's consents and the guest's answers to each, in that order, and keeps them: the
// pending answer is the consents no answer dates at or after their last change; GetUserConsents
// merges the answers into the consents (without a call while both lists are held). Accepting
// posts the answers of the given list and, on success, keeps that list and updates the held
// answers. Reset drops both lists.
//
// Read failures hide the waiting screen and reach onError with a text; the held lists stay as
// they were. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "account/plx/i_authentication_system.h"
#include "account/plx/i_legal_consents_system.h"

namespace zq {

class PlxLegalConsentsSystem final : public ILegalConsentsSystem,
                                     public std::enable_shared_from_this<PlxLegalConsentsSystem> {
 public:
  PlxLegalConsentsSystem(std::shared_ptr<PlxConfiguration> configuration,
                         std::shared_ptr<IAuthenticationSystem> authentication,
                         std::shared_ptr<IWebRequestSystem> webRequestSystem);

  void AcceptConsents(const Consents& consents, std::function<void()> onSuccess,
                      Failed onError) override;
  void GetUserConsents(Answer onSuccess, Failed onError) override;
  void GetPendingConsentsToAccept(Answer onSuccess, Failed onError) override;

  void Reset();

 private:
  using Filter = std::function<Consents(const std::vector<std::shared_ptr<Consent>>&,
                                        const std::vector<ConsentState>&)>;
  void ReadEverything(Filter filter, Answer onSuccess, Failed onError);
  static Consents Pending(const std::vector<std::shared_ptr<Consent>>& consents,
                          const std::vector<ConsentState>& states);
  static Consents Merge(const std::vector<std::shared_ptr<Consent>>& consents,
                        const std::vector<ConsentState>& states);

  std::shared_ptr<PlxConfiguration> configuration_;
  std::shared_ptr<IAuthenticationSystem> authentication_;
  std::shared_ptr<IWebRequestSystem> webRequestSystem_;
  std::optional<std::vector<std::shared_ptr<Consent>>> consents;
  std::optional<std::vector<ConsentState>> consentsState;
};

}  // namespace zq
