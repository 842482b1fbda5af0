// The guest commands of the consent platform: registering a guest, associating it with this
// application and updating its language and country.
//
//   RegisterGuestCommand(onRegistered, onError).Execute(request);
//
// A registration with an advertising id names it as the guest's id ("idGuest"); without one the
// platform picks the id, and the id it answers stands as the advertising id too.
#pragma once

#include "account/plx/async_command.h"
#include "account/plx/plx_records.h"
#include "account/plx/telemetry_helper.h"

namespace zq {

class RegisterGuestCommand final
    : public plx::AsyncCommand<RegisterGuestRequest, GuestRegisteredResponse> {
 public:
  RegisterGuestCommand(SuccessCallback onSuccess, ErrorCallback onError)
      : AsyncCommand(std::move(onSuccess), std::move(onError)),
        telemetry_("RegisterGuestCommand") {}
  void Execute(const RegisterGuestRequest& request) override;

 private:
  TelemetryHelper telemetry_;
};

class AssociateGuestIdToAppIdCommand final
    : public plx::AsyncCommand<AssociateGuestIdToAppIdRequest, AssociateGuestIdToAppIdResponse> {
 public:
  AssociateGuestIdToAppIdCommand(SuccessCallback onSuccess, ErrorCallback onError)
      : AsyncCommand(std::move(onSuccess), std::move(onError)),
        telemetry_("AssociateGuestIdToAppIdCommand") {}
  void Execute(const AssociateGuestIdToAppIdRequest& request) override;

 private:
  TelemetryHelper telemetry_;
};

class UpdateUserDataCommand final
    : public plx::AsyncCommand<UpdateUserDataRequest, UpdateUserDataResponse> {
 public:
  UpdateUserDataCommand(SuccessCallback onSuccess, ErrorCallback onError)
      : AsyncCommand(std::move(onSuccess), std::move(onError)),
        telemetry_("UpdateUserDataCommand") {}
  void Execute(const UpdateUserDataRequest& request) override;

 private:
  TelemetryHelper telemetry_;
};

}  // namespace zq
