// The privacy-policy commands of the consent platform: the guest's last accepted version, the
// latest version, one version's document in one language, and recording an acceptance.
//
// A "null" reply to the last-accepted call means the guest accepted no policy; a "null" reply to
// the document call means there is no document in that language. The document comes as Base64
// of its UTF-8 HTML; text that is not Base64 is an error.
#pragma once

#include "account/plx/async_command.h"
#include "account/plx/plx_records.h"
#include "account/plx/telemetry_helper.h"

namespace zq {

class GetUserLastLegalConditionAcceptedCommand final
    : public plx::AsyncCommand<GetUserLastLegalConditionAcceptedRequest,
                               GetUserLastLegalConditionAcceptedResponse> {
 public:
  GetUserLastLegalConditionAcceptedCommand(SuccessCallback onSuccess, ErrorCallback onError)
      : AsyncCommand(std::move(onSuccess), std::move(onError)),
        telemetry_("GetUserLastLegalConditionAcceptedCommand") {}
  void Execute(const GetUserLastLegalConditionAcceptedRequest& request) override;

 private:
  TelemetryHelper telemetry_;
};

class GetVersionOfLastLegalConditionCommand final
    : public plx::AsyncCommand<GetVersionOfLastLegalConditionRequest,
                               GetVersionOfLastLegalConditionResponse> {
 public:
  GetVersionOfLastLegalConditionCommand(SuccessCallback onSuccess, ErrorCallback onError)
      : AsyncCommand(std::move(onSuccess), std::move(onError)),
        telemetry_("GetVersionOfLastLegalConditionCommand") {}
  void Execute(const GetVersionOfLastLegalConditionRequest& request) override;

 private:
  TelemetryHelper telemetry_;
};

class GetLegalConditionCommand final
    : public plx::AsyncCommand<GetLegalConditionRequest, GetLegalConditionResponse> {
 public:
  GetLegalConditionCommand(SuccessCallback onSuccess, ErrorCallback onError)
      : AsyncCommand(std::move(onSuccess), std::move(onError)),
        telemetry_("GetLegalConditionCommand") {}
  void Execute(const GetLegalConditionRequest& request) override;

 private:
  TelemetryHelper telemetry_;
};

class AcceptLegalConditionCommand final
    : public plx::AsyncCommand<AcceptLegalConditionRequest, AcceptLegalConditionResponse> {
 public:
  AcceptLegalConditionCommand(SuccessCallback onSuccess, ErrorCallback onError)
      : AsyncCommand(std::move(onSuccess), std::move(onError)),
        telemetry_("AcceptLegalConditionCommand") {}
  void Execute(const AcceptLegalConditionRequest& request) override;

 private:
  TelemetryHelper telemetry_;
};

}  // namespace zq
