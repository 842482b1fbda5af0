/*
 * Builds the consent requests, turns their replies into consent and answer lists, and compares
 * those lists locally. The read commands fill in a URL template and share two readers, one for
 * consents and one for answers, which check the JSON, convert the dates and then report success or
 * failure. A reply is accepted whole or not at all: one bad element ends in the error callback.
 * The filter and the merge then match consents with answers by id, working on shared consent
 * objects, so a change made by the merge is seen by whoever else holds them.
 */
#include "account/plx/plx_consent_commands.h"

#include "account/plx/plx_configuration.h"
#include "account/plx/plx_web_call.h"

namespace zq {
namespace {

// A request without a configuration gives an empty application id and not a null dereference.
std::string AppIdOf(const PlxWebRequest& request) {
  return request.Configuration ? request.Configuration->GeneralConfiguration.AppId : std::string();
}

// The array under Data, each element read with its required keys.
template <class Element>
bool ReadArray(const nlohmann::json& wrapped, std::initializer_list<std::string_view> required,
               PlxArrayResponse<Element>& out, std::string& error) {
  // The object check comes before find and is repeated in the condition below, so the iterator is
  // dereferenced only when it points to an existing "Data" entry.
  const auto data = wrapped.is_object() ? wrapped.find("Data") : wrapped.end();
  if (!wrapped.is_object() || data == wrapped.end() || !data->is_array()) {
    error = "Expected a JSON array";
    return false;
  }
  out.Data.clear();
  for (size_t i = 0; i < data->size(); ++i) {
    Element element;
    if (!ReadPlxRecord((*data)[i], required, element, error)) {
      // The element's position is put in front of the reader's message, counted from 0: a failure
      // in the third element starts with "[2]: ". Elements read before it stay in out, so callers
      // must ignore out when this returns false.
      error = "[" + std::to_string(i) + "]: " + error;
      return false;
    }
    out.Data.push_back(std::move(element));
  }
  return true;
}

// Leaves out unchanged when the text can't be parsed, and puts the offending text into the error.
bool ReadDate(const std::string& text, base::TimePoint& out, std::string& error) {
  std::optional<base::TimePoint> date = base::ParseIso8601(text);
  if (!date) {
    error = "Unreadable date '" + text + "'";
    return false;
  }
  out = *date;
  return true;
}

// Shared by the general and the application's consents; the two callers differ only in the call
// they prepare. The callbacks are captured by value because the reply may arrive after the command
// object has gone.
void ReadConsents(const PlxWebRequest& request, const PlxCall& call,
                  const TelemetryHelper& telemetry,
                  std::function<void(const GetConsentsResponse&)> onSuccess,
                  std::function<void(const std::string&)> onError) {
  PlxWebCall::Send(
      request, call, telemetry,
      [telemetry, onSuccess, onError](const PlxReply& reply) {
        PlxArrayResponse<ConsentResponse> consents;
        std::string error;
        if (!ReadArray(reply.json, {"IdConsent", "LastModificationDate"}, consents, error)) {
          PlxWebCall::Fail(telemetry, onError, error);
          return;
        }
        GetConsentsResponse response;
        for (const ConsentResponse& consent : consents.Data) {
          base::TimePoint modified;
          if (!ReadDate(consent.LastModificationDate, modified, error)) {
            // Returning here drops the consents already converted, so the caller never gets a
            // partial list.
            PlxWebCall::Fail(telemetry, onError, "Consent " + consent.IdConsent + ": " + error);
            return;
          }
          // The consents reply carries no answer of the guest, so each consent starts as not
          // accepted; MergeConsentsCommand later applies the answers.
          response.Consents.push_back(std::make_shared<Consent>(
              consent.IdConsent, consent.Title, modified, Consent::State::NotAccepted));
        }
        // Telemetry records the response after all dates have been read, so a reply that fails to
        // parse is reported through Fail and not as a response as well.
        telemetry.Response(consents.ToString());
        if (onSuccess) onSuccess(response);
      },
      onError);
}

// Counterpart of ReadConsents for the guest's answers. It also requires the "Consent" key, so a
// missing answer is an error and is not taken as a refusal.
void ReadConsentsState(const PlxWebRequest& request, const PlxCall& call,
                       const TelemetryHelper& telemetry,
                       std::function<void(const GetConsentsStateResponse&)> onSuccess,
                       std::function<void(const std::string&)> onError) {
  PlxWebCall::Send(
      request, call, telemetry,
      [telemetry, onSuccess, onError](const PlxReply& reply) {
        PlxArrayResponse<ConsentStateResponse> states;
        std::string error;
        if (!ReadArray(reply.json, {"IdConsent", "LastModificationDate", "Consent"}, states,
                       error)) {
          PlxWebCall::Fail(telemetry, onError, error);
          return;
        }
        GetConsentsStateResponse response;
        for (const ConsentStateResponse& state : states.Data) {
          ConsentState answer;
          answer.Id = state.IdConsent;
          answer.AcceptedByUser = state.Consent;
          if (!ReadDate(state.LastModificationDate, answer.LastModificationDate, error)) {
            PlxWebCall::Fail(telemetry, onError, "Consent " + state.IdConsent + ": " + error);
            return;
          }
          response.ConsentsState.push_back(std::move(answer));
        }
        telemetry.Response(states.ToString());
        if (onSuccess) onSuccess(response);
      },
      onError);
}

// Puts ", " after each entry, the last one included, and skips null consents. Two empty lists give
// "Consents: , ConsentsState: ".
std::string ListText(const std::vector<std::shared_ptr<Consent>>& consents,
                     const std::vector<ConsentState>& states) {
  std::string text = "Consents: ";
  for (const auto& consent : consents) {
    if (consent) text += consent->ToString() + ", ";
  }
  text += ", ConsentsState: ";
  for (const ConsentState& state : states) text += state.ToString() + ", ";
  return text;
}

}  // namespace

void GetGeneralConsentsCommand::Execute(const GetGeneralConsentsRequest& request) {
  PlxCall call;
  call.UrlTemplate = PlxEndPoints::GeneralConsents;
  call.UrlParams = {{PlxEndPoints::ServerUrl, request.ServerUrl()},
                    {PlxEndPoints::Language, request.Language}};
  call.Reply = PlxReplyKind::WrappedJson;
  ReadConsents(request, call, telemetry_, onSuccess_, onError_);
}

void GetAppConsentsCommand::Execute(const GetAppConsentsRequest& request) {
  PlxCall call;
  call.UrlTemplate = PlxEndPoints::AppConsents;
  // Each placeholder in the template needs its pair here; compared with the general consents, this
  // one adds the application id.
  call.UrlParams = {{PlxEndPoints::ServerUrl, request.ServerUrl()},
                    {PlxEndPoints::Language, request.Language},
                    {PlxEndPoints::AppID, AppIdOf(request)}};
  call.Reply = PlxReplyKind::WrappedJson;
  ReadConsents(request, call, telemetry_, onSuccess_, onError_);
}

void GetUserGeneralConsentsStateCommand::Execute(
    const GetUserGeneralConsentsStateRequest& request) {
  PlxCall call;
  call.UrlTemplate = PlxEndPoints::UserGeneralConsentsState;
  call.UrlParams = {{PlxEndPoints::ServerUrl, request.ServerUrl()},
                    {PlxEndPoints::GuestId, request.GuestId}};
  call.Reply = PlxReplyKind::WrappedJson;
  ReadConsentsState(request, call, telemetry_, onSuccess_, onError_);
}

void GetUserAppConsentsStateCommand::Execute(const GetUserAppConsentsStateRequest& request) {
  PlxCall call;
  call.UrlTemplate = PlxEndPoints::UserAppConsentsState;
  call.UrlParams = {{PlxEndPoints::ServerUrl, request.ServerUrl()},
                    {PlxEndPoints::GuestId, request.GuestId},
                    {PlxEndPoints::AppID, AppIdOf(request)}};
  call.Reply = PlxReplyKind::WrappedJson;
  ReadConsentsState(request, call, telemetry_, onSuccess_, onError_);
}

void SetUserConsentStateCommand::Execute(const SetUserConsentStateRequest& request) {
  PlxCall call;
  call.Method = RequestData::MethodTypes::Post;
  // The same address as the read of the general answers, told apart by the Post method.
  call.UrlTemplate = PlxEndPoints::UserConsentsState;
  call.UrlParams = {{PlxEndPoints::ServerUrl, request.ServerUrl()},
                    {PlxEndPoints::GuestId, request.GuestId}};
  auto body = std::make_shared<ConsentStatesBody>();
  for (const auto& consent : request.Consents.ConsentsList) {
    // Null entries are left out. An empty list is still posted, with an empty Data array.
    if (consent) body->Data.push_back(ConsentStatus{consent->Id, consent->Accepted});
  }
  call.Body = body;
  // The reply is taken as plain text, which goes to telemetry and is not parsed; the caller gets
  // an empty response object as the sign of success.
  call.Reply = PlxReplyKind::Text;
  PlxWebCall::Send(
      request, call, telemetry_,
      [telemetry = telemetry_, onSuccess = onSuccess_](const PlxReply& reply) {
        telemetry.Response(reply.text);
        if (onSuccess) onSuccess(SetUserConsentStateResponse{});
      },
      onError_);
}

std::string FilterConsentsNotAcceptedRequest::ToString() const {
  return ListText(Consents, ConsentsState);
}

FilterConsentsNotAcceptedResponse FilterConsentsNotAcceptedCommand::Execute(
    const FilterConsentsNotAcceptedRequest& request) {
  FilterConsentsNotAcceptedResponse response;
  for (const auto& consent : request.Consents) {
    if (!consent) continue;
    bool answered = false;
    for (const ConsentState& state : request.ConsentsState) {
      // An answer counts only if it is at least as recent as the consent's last change. For a
      // consent changed on 10 March, an answer of 9 March leaves it in the result, and one of 10
      // March at the same time removes it. With several answers for one id, a single recent one is
      // enough, whatever their order.
      if (state.Id == consent->Id && state.LastModificationDate >= consent->LastModificationDate) {
        answered = true;
        break;
      }
    }
    if (!answered) response.Consents.ConsentsList.push_back(consent);
  }
  return response;
}

MergeConsentsCommandResponse MergeConsentsCommand::Execute(
    const MergeConsentsCommandRequest& request) {
  MergeConsentsCommandResponse response;
  for (const auto& consent : request.Consents) {
    if (!consent) continue;
    for (const ConsentState& state : request.ConsentsState) {
      if (state.Id == consent->Id) {
        // Dates are not compared here, unlike in the filter: an answer older than the consent's
        // last change is still applied. The request is const, but the consents behind its pointers
        // are modified. A consent without an answer keeps the value it had.
        consent->Accepted = state.AcceptedByUser;
        break;
      }
    }
    response.Consents.ConsentsList.push_back(consent);
  }
  return response;
}

}  // namespace zq
