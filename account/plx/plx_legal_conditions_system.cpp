/*
 * Each operation that needs the platform first gets an access token, then runs its web commands as
 * a chain in which one step's success callback starts the next. The pending check and
 * GetLastLegalCondition share FetchCurrent, whose final step stores the document in
 * legalCondition; AcceptLegalCondition leaves that member alone. Callbacks hold the system weakly,
 * and a step that needs it returns without calling anyone once it is gone. The object must
 * therefore be owned by a shared_ptr: otherwise weak_from_this yields an empty pointer and the
 * chains stop at their first callback.
 */
#include "account/plx/plx_legal_conditions_system.h"

#include "account/plx/plx_configuration.h"
#include "account/plx/plx_legal_condition_commands.h"
#include "account/plx/waiting_screen.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/time/i_server_time_system.h"

namespace zq {

PlxLegalConditionsSystem::PlxLegalConditionsSystem(
    std::shared_ptr<PlxConfiguration> configuration,
    std::shared_ptr<IAuthenticationSystem> authentication,
    std::shared_ptr<IWebRequestSystem> webRequestSystem, Clock serverTime)
    : configuration_(std::move(configuration)),
      authentication_(std::move(authentication)),
      webRequestSystem_(std::move(webRequestSystem)),
      serverTime_(std::move(serverTime)) {
  // Without a given clock the time system is looked up at each call, not here, so it may be
  // registered after this object is built.
  if (!serverTime_) {
    serverTime_ = [] {
      return UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()->GetServerTime();
    };
  }
}

// The safety constant is added, so it has to be negative for the date to lie in the past. With -5,
// 10:02:00 becomes 09:57:00.000000, and 00:03 falls on the previous day at 23:58.
std::string PlxLegalConditionsSystem::AcceptanceDate(base::TimePoint serverTime) {
  return base::FormatTime(
      serverTime + std::chrono::minutes(
                       PlxConfiguration::SAFETY_MINUTES_TO_REMOVE_ON_LEGAL_CONDITIONS_REQUEST),
      "yyyy-MM-ddTHH:mm:ss.ffffff");
}

// Fills the part common to all requests. Callers assign it through a cast to the PlxWebRequest
// base, which sets those fields and leaves the derived ones, such as AppId, to be filled in
// afterwards.
PlxWebRequest PlxLegalConditionsSystem::WebRequest(const AccessToken& token) const {
  PlxWebRequest request;
  request.Configuration = configuration_;
  request.WebRequestSystem = webRequestSystem_;
  request.Token = token;
  return request;
}

void PlxLegalConditionsSystem::GetPendingLegalConditionsToAccept(Answer onSuccess, Failed onError) {
  // One failure path serves every step, including the token step, where this method has not shown
  // the waiting screen yet. Hiding comes first, so onError runs with the screen already down.
  auto fail = [onError](const std::string& error) {
    plx_waiting::Hide();
    if (onError) onError(error);
  };
  std::weak_ptr<PlxLegalConditionsSystem> weak = weak_from_this();
  authentication_->GetAccessToken(
      [weak, onSuccess, fail](const AccessToken& token) {
        auto self = weak.lock();
        if (!self) return;
        plx_waiting::Show();
        GetUserLastLegalConditionAcceptedRequest request;
        static_cast<PlxWebRequest&>(request) = self->WebRequest(token);
        request.GuestId = self->authentication_->UserId();
        request.AppId = self->configuration_->GeneralConfiguration.AppId;
        GetUserLastLegalConditionAcceptedCommand(
            [weak, token, onSuccess, fail](const GetUserLastLegalConditionAcceptedResponse& last) {
              auto self = weak.lock();
              if (!self) return;
              // Nothing to accept: the answer carries no document, and the screen is hidden here
              // because FetchCurrent, which otherwise does it, is not reached.
              if (last.IsActualVersion) {
                plx_waiting::Hide();
                if (onSuccess) onSuccess(LegalConditionsToAccept{});
                return;
              }
              self->FetchCurrent(token, onSuccess, fail);
            },
            fail)
            .Execute(request);
      },
      fail);
}

// Expects the waiting screen to be up already and a fail that hides it. Asks for the latest
// version number first, since the document call needs it, then for that version's document.
void PlxLegalConditionsSystem::FetchCurrent(const AccessToken& token, Answer onSuccess,
                                            Failed fail) {
  GetVersionOfLastLegalConditionRequest versionRequest;
  static_cast<PlxWebRequest&>(versionRequest) = WebRequest(token);
  versionRequest.AppId = configuration_->GeneralConfiguration.AppId;
  std::weak_ptr<PlxLegalConditionsSystem> weak = weak_from_this();
  GetVersionOfLastLegalConditionCommand(
      [weak, token, onSuccess, fail](const GetVersionOfLastLegalConditionResponse& version) {
        auto self = weak.lock();
        if (!self) return;
        GetLegalConditionRequest request;
        static_cast<PlxWebRequest&>(request) = self->WebRequest(token);
        request.AppId = self->configuration_->GeneralConfiguration.AppId;
        request.Major = version.Major;
        request.Minor = version.Minor;
        request.Language = self->configuration_->Utils.GetLanguageCode(*self->configuration_);
        // The last step for both the first attempt and the fallback. It stores whatever came, so
        // an empty result also clears the held document and the next GetLastLegalCondition asks
        // the platform again.
        auto answer = [weak, onSuccess](const GetLegalConditionResponse& document) {
          auto self = weak.lock();
          if (!self) return;
          self->legalCondition = document.LegalCondition;
          plx_waiting::Hide();
          if (onSuccess) onSuccess(LegalConditionsToAccept{document.LegalCondition});
        };
        GetLegalConditionCommand(
            [weak, request, answer, fail](const GetLegalConditionResponse& document) {
              auto self = weak.lock();
              if (!self) return;
              // With "fr" and no document, a second call asks for the default language; if the
              // first call already used the default, repeating it would gain nothing and the empty
              // result is the answer.
              if (document.LegalCondition ||
                  request.Language == PlxGeneralConfiguration::DefaultLanguage) {
                answer(document);
                return;
              }
              // The copy keeps the token and the version, so both attempts concern the same policy
              // version and differ only in language.
              GetLegalConditionRequest fallback = request;
              fallback.Language = PlxGeneralConfiguration::DefaultLanguage;
              // Passing answer itself, not this lambda, limits the search to two document calls.
              GetLegalConditionCommand(answer, fail).Execute(fallback);
            },
            fail)
            .Execute(request);
      },
      fail)
      .Execute(versionRequest);
}

void PlxLegalConditionsSystem::GetLastLegalCondition(Answer onSuccess, Failed onError) {
  // A held document is answered before this method returns, with no token and no waiting screen,
  // so callers must cope with onSuccess running inside their own call.
  if (legalCondition) {
    if (onSuccess) onSuccess(LegalConditionsToAccept{legalCondition});
    return;
  }
  auto fail = [onError](const std::string& error) {
    plx_waiting::Hide();
    if (onError) onError(error);
  };
  std::weak_ptr<PlxLegalConditionsSystem> weak = weak_from_this();
  authentication_->GetAccessToken(
      [weak, onSuccess, fail](const AccessToken& token) {
        auto self = weak.lock();
        if (!self) return;
        plx_waiting::Show();
        self->FetchCurrent(token, onSuccess, fail);
      },
      fail);
}

void PlxLegalConditionsSystem::AcceptLegalCondition(const LegalCondition& legalCondition,
                                                    std::function<void()> onSuccess,
                                                    Failed onError) {
  auto fail = [onError](const std::string& error) {
    plx_waiting::Hide();
    if (onError) onError(error);
  };
  std::weak_ptr<PlxLegalConditionsSystem> weak = weak_from_this();
  // The condition is captured by copy because the caller's reference may be gone by the time the
  // token arrives.
  authentication_->GetAccessToken(
      [weak, legalCondition, onSuccess, fail](const AccessToken& token) {
        auto self = weak.lock();
        if (!self) return;
        plx_waiting::Show();
        AcceptLegalConditionRequest request;
        static_cast<PlxWebRequest&>(request) = self->WebRequest(token);
        request.GuestId = self->authentication_->UserId();
        request.AppId = self->configuration_->GeneralConfiguration.AppId;
        request.MajorVersionAccepted = legalCondition.Major;
        request.MinorVersionAccepted = legalCondition.Minor;
        // The clock is read once the token is here, so a slow login does not make the date older.
        request.AcceptanceDate = AcceptanceDate(self->serverTime_());
        // The success callback does not capture the system, so a recorded acceptance is reported
        // even if the system has been destroyed meanwhile.
        AcceptLegalConditionCommand(
            [onSuccess](const AcceptLegalConditionResponse&) {
              if (onSuccess) onSuccess();
              plx_waiting::Hide();
            },
            fail)
            .Execute(request);
      },
      fail);
}

}  // namespace zq
