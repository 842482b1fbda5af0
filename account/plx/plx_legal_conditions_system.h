// PlxLegalConditionsSystem: the privacy-policy check. The pending check asks whether the guest
// accepted the current version and, when not, fetches the latest version's document in the
// player's language, falling back to "en-US" when the platform has none in that language; the
// document fetched last is kept and answers GetLastLegalCondition without a call until Reset.
// An acceptance is dated five minutes before the server time.
//
// Every failure hides the waiting screen and reaches onError with a text; nothing is cached from
// a failed fetch. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "account/plx/i_authentication_system.h"
#include "account/plx/i_legal_conditions_system.h"

namespace zq {

class PlxLegalConditionsSystem final
    : public ILegalConditionsSystem,
      public std::enable_shared_from_this<PlxLegalConditionsSystem> {
 public:
  // The server time for an acceptance date; by default IServerTimeSystem's.
  using Clock = std::function<base::TimePoint()>;

  PlxLegalConditionsSystem(std::shared_ptr<PlxConfiguration> configuration,
                           std::shared_ptr<IAuthenticationSystem> authentication,
                           std::shared_ptr<IWebRequestSystem> webRequestSystem,
                           Clock serverTime = {});

  void AcceptLegalCondition(const LegalCondition& legalCondition, std::function<void()> onSuccess,
                            Failed onError) override;
  void GetLastLegalCondition(Answer onSuccess, Failed onError) override;
  void GetPendingLegalConditionsToAccept(Answer onSuccess, Failed onError) override;

  void Reset() { legalCondition.reset(); }

  // "yyyy-MM-ddTHH:mm:ss.ffffff" of the server time plus the safety minutes.
  static std::string AcceptanceDate(base::TimePoint serverTime);

 private:
  void FetchCurrent(const AccessToken& token, Answer onSuccess, Failed fail);
  PlxWebRequest WebRequest(const AccessToken& token) const;

  std::shared_ptr<PlxConfiguration> configuration_;
  std::shared_ptr<IAuthenticationSystem> authentication_;
  std::shared_ptr<IWebRequestSystem> webRequestSystem_;
  Clock serverTime_;
  std::optional<LegalCondition> legalCondition;
};

}  // namespace zq
