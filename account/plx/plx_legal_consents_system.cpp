/*
 * Two public reads share one chain, ReadEverything, and differ in the function that turns consents
 * and answers into the result. The chain gets a token, makes four web calls one after another and
 * gathers their replies in a shared ReadState; the two held lists are replaced together after the
 * last reply. AcceptConsents posts answers and then brings the held lists into line without
 * reading again. As the callbacks hold the system weakly, it must be owned by a shared_ptr for
 * them to reach it.
 */
#include "account/plx/plx_legal_consents_system.h"

#include "account/plx/plx_configuration.h"
#include "account/plx/plx_consent_commands.h"
#include "account/plx/waiting_screen.h"

namespace zq {
namespace {

// What one read collects before it replaces the held lists.
struct ReadState {
  // Configuration, web request system and token, set once and copied into the base part of each of
  // the four requests.
  PlxWebRequest request;
  std::string guestId;
  std::string language;
  // General and application consents stay apart until the end, when they are joined in that order.
  std::vector<std::shared_ptr<Consent>> general;
  std::vector<std::shared_ptr<Consent>> app;
  // The application's answers need no field here: they arrive with the last reply, which is
  // processed at once.
  std::vector<ConsentState> generalState;
};

}  // namespace

PlxLegalConsentsSystem::PlxLegalConsentsSystem(
    std::shared_ptr<PlxConfiguration> configuration,
    std::shared_ptr<IAuthenticationSystem> authentication,
    std::shared_ptr<IWebRequestSystem> webRequestSystem)
    : configuration_(std::move(configuration)),
      authentication_(std::move(authentication)),
      webRequestSystem_(std::move(webRequestSystem)) {}

// Empties the optionals rather than the vectors. A held list with no entries still counts as held,
// while after Reset GetUserConsents has to go to the platform.
void PlxLegalConsentsSystem::Reset() {
  consents.reset();
  consentsState.reset();
}

Consents PlxLegalConsentsSystem::Pending(const std::vector<std::shared_ptr<Consent>>& consents,
                                         const std::vector<ConsentState>& states) {
  return FilterConsentsNotAcceptedCommand().Execute({consents, states}).Consents;
}

Consents PlxLegalConsentsSystem::Merge(const std::vector<std::shared_ptr<Consent>>& consents,
                                       const std::vector<ConsentState>& states) {
  return MergeConsentsCommand().Execute({consents, states}).Consents;
}

// Reads from the platform on each call, even while both lists are held.
void PlxLegalConsentsSystem::GetPendingConsentsToAccept(Answer onSuccess, Failed onError) {
  ReadEverything(&PlxLegalConsentsSystem::Pending, std::move(onSuccess), std::move(onError));
}

void PlxLegalConsentsSystem::GetUserConsents(Answer onSuccess, Failed onError) {
  // Both lists are needed: AcceptConsents can set the consents while no answers have been read,
  // and then a full read follows. When both are held, onSuccess runs before this method returns.
  if (consents && consentsState) {
    if (onSuccess) onSuccess(Merge(*consents, *consentsState));
    return;
  }
  ReadEverything(&PlxLegalConsentsSystem::Merge, std::move(onSuccess), std::move(onError));
}

void PlxLegalConsentsSystem::ReadEverything(Filter filter, Answer onSuccess, Failed onError) {
  plx_waiting::Show();
  auto fail = [onError](const std::string& error) {
    plx_waiting::Hide();
    if (onError) onError(error);
  };
  std::weak_ptr<PlxLegalConsentsSystem> weak = weak_from_this();
  authentication_->GetAccessToken(
      [weak, filter, onSuccess, fail](const AccessToken& token) {
        auto self = weak.lock();
        if (!self) return;
        // Shared ownership keeps the state alive from one reply to the next, after this lambda has
        // returned; it goes when the last callback holding it goes.
        auto state = std::make_shared<ReadState>();
        state->request.Configuration = self->configuration_;
        state->request.WebRequestSystem = self->webRequestSystem_;
        state->request.Token = token;
        state->guestId = self->authentication_->UserId();
        state->language = self->configuration_->Utils.GetLanguageCode(*self->configuration_);

        // The steps are written in reverse because each lambda copies the one that follows it.
        // They run from the bottom up: onGeneral, onApp, onGeneralState, onAppState.
        auto onAppState = [weak, state, filter, onSuccess](const GetConsentsStateResponse& app) {
          auto self = weak.lock();
          if (!self) return;
          // Three general and two application consents give one list of five, general first; the
          // answers are joined the same way.
          std::vector<std::shared_ptr<Consent>> all = state->general;
          all.insert(all.end(), state->app.begin(), state->app.end());
          std::vector<ConsentState> answers = state->generalState;
          answers.insert(answers.end(), app.ConsentsState.begin(), app.ConsentsState.end());
          // Nothing is stored before this point, so a failure in any of the four calls leaves both
          // earlier lists as they were. The copy is one of pointers: the held list and the one
          // passed to the filter share their Consent objects.
          self->consents = all;
          self->consentsState = answers;
          Consents result = filter(all, answers);
          plx_waiting::Hide();
          if (onSuccess) onSuccess(result);
        };
        // The middle steps work from the state alone and do not lock the system; only the last
        // step, which writes to it, has to.
        auto onGeneralState = [state, onAppState, fail](const GetConsentsStateResponse& general) {
          state->generalState = general.ConsentsState;
          GetUserAppConsentsStateRequest request;
          static_cast<PlxWebRequest&>(request) = state->request;
          request.GuestId = state->guestId;
          GetUserAppConsentsStateCommand(onAppState, fail).Execute(request);
        };
        auto onApp = [state, onGeneralState, fail](const GetConsentsResponse& app) {
          state->app = app.Consents;
          GetUserGeneralConsentsStateRequest request;
          static_cast<PlxWebRequest&>(request) = state->request;
          request.GuestId = state->guestId;
          GetUserGeneralConsentsStateCommand(onGeneralState, fail).Execute(request);
        };
        auto onGeneral = [state, onApp, fail](const GetConsentsResponse& general) {
          state->general = general.Consents;
          GetAppConsentsRequest request;
          static_cast<PlxWebRequest&>(request) = state->request;
          request.Language = state->language;
          GetAppConsentsCommand(onApp, fail).Execute(request);
        };
        // First of the four calls. The language goes with the two consent lists, the guest id with
        // the two answer lists.
        GetGeneralConsentsRequest request;
        static_cast<PlxWebRequest&>(request) = state->request;
        request.Language = state->language;
        GetGeneralConsentsCommand(onGeneral, fail).Execute(request);
      },
      fail);
}

// Shows no waiting screen, so onError is handed on as it is, without the wrapper that
// ReadEverything uses to hide it.
void PlxLegalConsentsSystem::AcceptConsents(const Consents& given, std::function<void()> onSuccess,
                                            Failed onError) {
  std::weak_ptr<PlxLegalConsentsSystem> weak = weak_from_this();
  authentication_->GetAccessToken(
      [weak, given, onSuccess, onError](const AccessToken& token) {
        auto self = weak.lock();
        if (!self) return;
        SetUserConsentStateRequest request;
        request.Configuration = self->configuration_;
        request.WebRequestSystem = self->webRequestSystem_;
        request.Token = token;
        request.GuestId = self->authentication_->UserId();
        request.Consents = given;
        SetUserConsentStateCommand(
            [weak, given, onSuccess](const SetUserConsentStateResponse&) {
              auto self = weak.lock();
              if (!self) return;
              // The given list replaces the held one and is not merged into it: with five held and
              // two given, two remain until the next read.
              self->consents = given.ConsentsList;
              // Without answers from an earlier read there is nothing to update, and the optional
              // stays empty so that GetUserConsents still does a full read.
              if (self->consentsState) {
                for (const auto& consent : given.ConsentsList) {
                  // The list holds pointers, and a null entry is skipped before its Id is used.
                  if (!consent) continue;
                  // The loop does not stop at the first match, so every answer with that Id takes
                  // the new value. A consent with no matching answer adds none.
                  for (ConsentState& state : *self->consentsState) {
                    if (state.Id == consent->Id) state.AcceptedByUser = consent->Accepted;
                  }
                }
              }
              if (onSuccess) onSuccess();
            },
            onError)
            .Execute(request);
      },
      onError);
}

}  // namespace zq
