/*
 * Four commands turn a typed request into a PlxCall, hand it to PlxWebCall::Send and translate the
 * reply into a typed response. Each Execute picks the URL template, its parameters and the kind of
 * reply it expects; the reply lambda then reads and checks the record, logs it and calls
 * onSuccess. A reply the lambda rejects goes through PlxWebCall::Fail to the same onError that
 * Send receives, and onSuccess is then not called. The lambdas copy the telemetry helper and the
 * callbacks, so they do not depend on the command object still existing when the reply arrives.
 */
#include "account/plx/plx_legal_condition_commands.h"

#include "account/plx/plx_configuration.h"
#include "account/plx/plx_web_call.h"
#include "frame/utils/decode.h"

namespace zq {

void GetUserLastLegalConditionAcceptedCommand::Execute(
    const GetUserLastLegalConditionAcceptedRequest& request) {
  PlxCall call;
  call.UrlTemplate = PlxEndPoints::UserLegalConditions;
  call.UrlParams = {{PlxEndPoints::ServerUrl, request.ServerUrl()},
                    {PlxEndPoints::GuestId, request.GuestId},
                    {PlxEndPoints::AppID, request.AppId}};
  // Null is a valid answer to this call, so it must get through to the lambda rather than count as
  // a bad reply.
  call.Reply = PlxReplyKind::NullableJson;
  PlxWebCall::Send(
      request, call, telemetry_,
      [telemetry = telemetry_, onSuccess = onSuccess_, onError = onError_](const PlxReply& reply) {
        GetUserLastLegalConditionAcceptedResponse response;
        // Null still ends in onSuccess: the response goes out as constructed, with no record read
        // into it.
        if (reply.json.is_null()) {
          telemetry.Response("Response is null");
        } else {
          LastLegalConditionAcceptedResponse accepted;
          std::string error;
          // The braces name the field handed to the reader; when the read fails, its error text
          // becomes the failure and the command stops here.
          if (!ReadPlxRecord(reply.json, {"IsActualVersion"}, accepted, error)) {
            PlxWebCall::Fail(telemetry, onError, error);
            return;
          }
          telemetry.Response(accepted.ToString());
          response.IsActualVersion = accepted.IsActualVersion;
        }
        if (onSuccess) onSuccess(response);
      },
      onError_);
}

void GetVersionOfLastLegalConditionCommand::Execute(
    const GetVersionOfLastLegalConditionRequest& request) {
  PlxCall call;
  call.UrlTemplate = PlxEndPoints::VersionOfLastLegalCondition;
  call.UrlParams = {{PlxEndPoints::ServerUrl, request.ServerUrl()},
                    {PlxEndPoints::AppID, request.AppId}};
  // Unlike the call above, this one has no null case: the lambda reads a version record straight
  // away.
  call.Reply = PlxReplyKind::Json;
  PlxWebCall::Send(
      request, call, telemetry_,
      [telemetry = telemetry_, onSuccess = onSuccess_, onError = onError_](const PlxReply& reply) {
        VersionOfLastLegalConditionResponse version;
        std::string error;
        if (!ReadPlxRecord(reply.json, {"Major", "Minor"}, version, error)) {
          PlxWebCall::Fail(telemetry, onError, error);
          return;
        }
        // The numbers go back into the URL of the document call, so a record that parses can still
        // be refused: 3 and -1 fail, 0 and 0 pass.
        if (version.Major < 0 || version.Minor < 0) {
          PlxWebCall::Fail(telemetry, onError,
                           "Policy version " + version.ToString() + " is negative");
          return;
        }
        telemetry.Response(version.ToString());
        if (onSuccess)
          onSuccess(GetVersionOfLastLegalConditionResponse{version.Major, version.Minor});
      },
      onError_);
}

void GetLegalConditionCommand::Execute(const GetLegalConditionRequest& request) {
  PlxCall call;
  call.UrlTemplate = PlxEndPoints::LegalCondition;
  // Major and minor travel as two separate decimal texts, so version 2.10 gives "2" and "10" and
  // is not confused with 2.1.
  call.UrlParams = {{PlxEndPoints::ServerUrl, request.ServerUrl()},
                    {PlxEndPoints::AppID, request.AppId},
                    {PlxEndPoints::Major, std::to_string(request.Major)},
                    {PlxEndPoints::Minor, std::to_string(request.Minor)},
                    {PlxEndPoints::Language, request.Language}};
  call.Reply = PlxReplyKind::NullableJson;
  PlxWebCall::Send(
      request, call, telemetry_,
      [telemetry = telemetry_, onSuccess = onSuccess_, onError = onError_](const PlxReply& reply) {
        GetLegalConditionResponse response;
        // A missing document is a success with an empty LegalCondition, not an error, which lets
        // the caller try another language.
        if (reply.json.is_null()) {
          telemetry.Response("Response is null");
          if (onSuccess) onSuccess(response);
          return;
        }
        LegalConditionResponse document;
        std::string error;
        if (!ReadPlxRecord(reply.json, {"Major", "Minor", "File", "LastModification"}, document,
                           error)) {
          PlxWebCall::Fail(telemetry, onError, error);
          return;
        }
        // The date arrives as text and is parsed before the file is decoded; an unreadable one
        // rejects the whole document.
        std::optional<base::TimePoint> modified = base::ParseIso8601(document.LastModification);
        if (!modified) {
          PlxWebCall::Fail(telemetry, onError,
                           "Unreadable LastModification '" + document.LastModification + "'");
          return;
        }
        // The condition is built in a local and moved into the response only after the date and
        // the file have both been read, so a half-filled document never reaches onSuccess.
        LegalCondition condition;
        condition.Major = document.Major;
        condition.Minor = document.Minor;
        condition.LastModification = *modified;
        if (ZqError decoded = Decode::DecodeHtmlFile(document, condition.HtmlFile);
            !decoded.IsSuccess()) {
          PlxWebCall::Fail(telemetry, onError, "Unreadable policy file: " + decoded.errorDetails);
          return;
        }
        telemetry.Response(document.ToString());
        response.LegalCondition = std::move(condition);
        if (onSuccess) onSuccess(response);
      },
      onError_);
}

void AcceptLegalConditionCommand::Execute(const AcceptLegalConditionRequest& request) {
  PlxCall call;
  // Reading and recording an acceptance share one URL template; the method and the body make this
  // call the recording one.
  call.Method = RequestData::MethodTypes::Post;
  call.UrlTemplate = PlxEndPoints::UserLegalConditions;
  call.UrlParams = {{PlxEndPoints::ServerUrl, request.ServerUrl()},
                    {PlxEndPoints::GuestId, request.GuestId},
                    {PlxEndPoints::AppID, request.AppId}};
  // The body is held by a shared pointer, so the call keeps it alive independently of this local.
  auto body = std::make_shared<AcceptLegalConditionBody>();
  body->MajorVersionAccepted = request.MajorVersionAccepted;
  body->MinorVersionAccepted = request.MinorVersionAccepted;
  body->AcceptanceDate = request.AcceptanceDate;
  call.Body = body;
  call.Reply = PlxReplyKind::Json;
  PlxWebCall::Send(
      request, call, telemetry_,
      [telemetry = telemetry_, onSuccess = onSuccess_](const PlxReply&) {
        telemetry.Response("AcceptLegalConditionResponse");
        if (onSuccess) onSuccess(AcceptLegalConditionResponse{});
      },
      onError_);
}

}  // namespace zq
