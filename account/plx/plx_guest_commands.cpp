/*
 * Sends the three guest calls: register, associate with the application, and update language and
 * country. Each command reads the address and application id from the request's configuration,
 * fills a URL template and a JSON body, and hands both to PlxWebCall with a text reply expected.
 * Registration is the one call whose reply matters to the caller, since its text becomes the guest
 * id that the other two need in their URLs.
 */
#include "account/plx/plx_guest_commands.h"

#include "account/plx/plx_configuration.h"
#include "account/plx/plx_web_call.h"

namespace zq {
namespace {

// Returns a reference, so the fallback for a missing configuration is a static object that
// outlives the call. Its address and application id are empty.
const PlxGeneralConfiguration& General(const PlxWebRequest& request) {
  static const PlxGeneralConfiguration kNone;
  return request.Configuration ? request.Configuration->GeneralConfiguration : kNone;
}

}  // namespace

void RegisterGuestCommand::Execute(const RegisterGuestRequest& request) {
  const PlxGeneralConfiguration& general = General(request);
  PlxCall call;
  call.Method = RequestData::MethodTypes::Post;
  if (!request.AdvertisingId.empty()) {
    call.UrlTemplate = PlxEndPoints::RegisterGuestWithId;
    call.UrlParams = {{PlxEndPoints::GuestId, request.AdvertisingId},
                      {PlxEndPoints::ServerUrl, general.ServerUrl},
                      {PlxEndPoints::AppID, general.AppId}};
  } else {
    call.UrlTemplate = PlxEndPoints::RegisterGuest;
    call.UrlParams = {{PlxEndPoints::ServerUrl, general.ServerUrl},
                      {PlxEndPoints::AppID, general.AppId}};
  }
  auto body = std::make_shared<GuestDataBody>();
  body->Language = request.Language;
  body->Country = request.Country;
  call.Body = body;
  call.Reply = PlxReplyKind::Text;
  // Callbacks, telemetry and advertising id are copied into the lambda. Callers run these commands
  // as temporaries, so capturing this would leave a dangling pointer if the reply came later.
  PlxWebCall::Send(
      request, call, telemetry_,
      [telemetry = telemetry_, onSuccess = onSuccess_, onError = onError_,
       advertisingId = request.AdvertisingId](const PlxReply& reply) {
        // The reply text is the guest id itself, so an empty one is treated as a failure;
        // otherwise login would go on to associate and save an empty id.
        if (reply.text.empty()) {
          PlxWebCall::Fail(telemetry, onError, "The platform answered no guest id");
          return;
        }
        telemetry.Response(reply.text);
        if (onSuccess) {
          // The guest id is taken from the reply even when an advertising id was sent. Reply "g7"
          // with advertising id "a1" gives the pair "g7", "a1"; without one it gives "g7", "g7".
          onSuccess(GuestRegisteredResponse{reply.text,
                                            advertisingId.empty() ? reply.text : advertisingId});
        }
      },
      onError_);
}

void AssociateGuestIdToAppIdCommand::Execute(const AssociateGuestIdToAppIdRequest& request) {
  const PlxGeneralConfiguration& general = General(request);
  PlxCall call;
  call.Method = RequestData::MethodTypes::Post;
  // Guest id and advertising id are both segments of the path, so neither should be empty. The
  // fallback in the registration reply ensures an advertising id for a guest without one.
  call.UrlTemplate = PlxEndPoints::AssociateGuestIdToAppId;
  call.UrlParams = {{PlxEndPoints::ServerUrl, general.ServerUrl},
                    {PlxEndPoints::GuestId, request.GuestId},
                    {PlxEndPoints::AdvertisingId, request.AdvertisingId},
                    {PlxEndPoints::AppID, general.AppId}};
  auto body = std::make_shared<AssociateGuestBody>();
  body->EnablePushNotifications = request.EnablePushNotifications;
  body->PushNotificationHandler = request.PushNotificationHandler;
  body->Type = EPlatformTypesName(general.PlatformType);
  body->PlatformVersion = general.AppVersion;
  call.Body = body;
  call.Reply = PlxReplyKind::Text;
  PlxWebCall::Send(
      request, call, telemetry_,
      [telemetry = telemetry_, onSuccess = onSuccess_](const PlxReply& reply) {
        telemetry.Response(reply.text);
        if (onSuccess) onSuccess(AssociateGuestIdToAppIdResponse{});
      },
      onError_);
}

void UpdateUserDataCommand::Execute(const UpdateUserDataRequest& request) {
  const PlxGeneralConfiguration& general = General(request);
  PlxCall call;
  // Sends the same body type as registration, but with Put on the guest's own address, so the
  // guest must be registered first.
  call.Method = RequestData::MethodTypes::Put;
  call.UrlTemplate = PlxEndPoints::UpdateUserData;
  call.UrlParams = {{PlxEndPoints::ServerUrl, general.ServerUrl},
                    {PlxEndPoints::AppID, general.AppId},
                    {PlxEndPoints::GuestId, request.GuestId}};
  auto body = std::make_shared<GuestDataBody>();
  body->Language = request.Language;
  body->Country = request.Country;
  call.Body = body;
  call.Reply = PlxReplyKind::Text;
  PlxWebCall::Send(
      request, call, telemetry_,
      [telemetry = telemetry_, onSuccess = onSuccess_](const PlxReply& reply) {
        telemetry.Response(reply.text);
        if (onSuccess) onSuccess(UpdateUserDataResponse{});
      },
      onError_);
}

}  // namespace zq
